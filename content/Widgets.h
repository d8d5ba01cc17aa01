#pragma once

#include <memory>
#include <string>

#include "core/Fwd.h"
#include "engine/Fwd.h"
#include "engine/Math.h"
#include "engine/UIClick.h"

// The small pieces the layouts, popups and templates build their UI from, over the engine's
// UI factory; the kit's styled widgets (UiKit.h) are made of them too. Buttons are wired
// with OnClick (engine/UIClick.h) and nothing else.
namespace Tavrel::Content::Widgets {

using Engine::OnClick;

// The UI's press sound, "Button".
void PlayButtonSound();

// A picture that lets touches through to what is under it, stretched over its rectangle;
// a fitted one keeps its proportions inside it.
Engine::Image* Picture(Engine::GameObject* parent, std::string name, Engine::Vec2 size, Engine::Vec2 position,
                       std::shared_ptr<Engine::Texture> texture = nullptr,
                       Engine::Color colour = Engine::Color::White());
Engine::Image* FittedPicture(Engine::GameObject* parent, std::string name, Engine::Vec2 size, Engine::Vec2 position,
                             std::shared_ptr<Engine::Texture> texture);

// How a label's letters are drawn: outlined, with a drop shadow (by default neither, as a
// label is made).
struct LetterStyle {
    Engine::Color outline = Engine::Color::Clear();
    float outlineWidth = 0.0f;
    Engine::Color shadow = Engine::Color::Clear();
    Engine::Vec2 shadowOffset{0.0f, -4.0f};
};

// Draws a label's letters in the style.
void SetLetters(Engine::Text* label, const LetterStyle& style);

// A label on one line in `colour` that shrinks to fit its rectangle.
Engine::Text* Label(Engine::GameObject* parent, std::string name, std::string text, float fontSize, Engine::Vec2 size,
                    Engine::Vec2 position, Engine::Color colour, const LetterStyle& style);

// Whether a button plays the press sound itself on every click (some handlers play their own).
enum class PressSound { On, Off };

// Makes a picture a button: an AnimatedButton drawn by it, pressed and released by the button
// animator.
Core::AnimatedButton* Pressable(Engine::Image* face, PressSound sound);

} // namespace Tavrel::Content::Widgets
