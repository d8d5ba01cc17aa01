#pragma once

// The application framework's types by name, for headers that only pass them around.
namespace Tavrel::Core {

class AnimatedButton;
class BaseScene;
class IAdsService;
class IGameServicesPlatform;
class IPurchaseService;
class ISecondAdNetwork;
class JsonReader;
class ObjectPool;
class PooledObject;
class Popup;
class ServiceRegistry;
class SoundManager;

} // namespace Tavrel::Core
