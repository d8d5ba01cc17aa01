#pragma once

#include <functional>

// The engine's types by name, for headers that only pass them around: include this and
// leave the full header to the .cpp that uses the type, so a change to one class rebuilds
// only what uses it.
namespace Tavrel::Engine {

// Scene objects and behaviours.
class Behaviour;
class Component;
class GameObject;
class Transform;
class World;
class WorldSystem;
struct ObjectId;
struct SceneLoad;
struct WorldOptions;

// What a world holds.
class Input;
class Physics2D;
class Platform;
class PreferenceStore;
class Random;
class Resources;
class Scheduler;
class Tweens;
struct Clock;

// Routines and tweens.
class Routine;
class SequenceRef;
class TweenRef;
struct RoutineHandle;
struct RoutineState;

// Drawing, sound and animation.
class Animator;
class AudioClip;
class AudioSource;
class AudioSystem;
class Camera;
class Collider2D;
class ParticleSystem;
class Renderer;
class Sprite;
class Texture;
class Tintable;
class WorldClip;
struct AnimationClip;
struct Color;
struct ParticleSettings;
struct Rect;
struct Vec2;

// The UI.
class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class ToggleGroup;

// Fills a new object copied from a template (components, children).
using TemplateBuilder = std::function<void(GameObject& root)>;

} // namespace Tavrel::Engine
