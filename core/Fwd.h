#pragma once

// The application framework's types by name, for headers that only pass them around.
namespace Tavrel::Core {

class AnimatedButton;
class BackgroundMusic;
class BaseScene;
class IAdsService;
class IGameServicesPlatform;
class ILoadingBar;
class IPurchaseService;
class ISecondAdNetwork;
class JsonFamily;
class JsonReader;
template <class Base>
class JsonSubtypes;
class ObjectPool;
class PooledObject;
class Popup;
class ServiceRegistry;
class SoundManager;
class Theme;

} // namespace Tavrel::Core
