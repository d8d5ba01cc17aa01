/*
 * Switches scenes from a coroutine that has to outlive the scene it replaces. The static entry
 * points create an object with a Transition on it and start one of two routines; Awake hangs that
 * object under an overlay canvas marked to survive the load. Each routine covers the screen or
 * shows the loading bar, loads the scene, undoes the cover and finally destroys the topmost
 * parent, which takes the canvas along. Objects that may vanish during a wait are held through
 * handles and checked again after it.
 */
#include "core/Transition.h"

#include <utility>

#include "core/ILoadingBar.h"
#include "engine/Canvas.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/World.h"

namespace Tavrel::Core {

using Engine::GameObject;
using Engine::Handle;
using Engine::Routine;

namespace {

// The overlay canvas of the transition running in a world: the game's one "static" slot,
// kept per world so worlds that follow each other never see each other's objects.
class TransitionOverlay : public Engine::WorldSystem {
public:
    explicit TransitionOverlay(Engine::World&) {}
    Handle<GameObject> canvasObject;
};

} // namespace

Transition* Transition::LoadLevel(std::string level, float duration, Engine::Color fadeColor) {
    Engine::World& world = Engine::World::Current();
    auto* transition = world.CreateObject("Transition")->AddComponent<Transition>();
    transition->StartFade(std::move(level), duration, fadeColor);
    return transition;
}

Transition* Transition::Loader(std::string level, float duration) {
    Engine::World& world = Engine::World::Current();
    auto* transition = world.CreateObject("Transition")->AddComponent<Transition>();
    transition->StartLoadingBar(std::move(level), duration);
    return transition;
}

GameObject* Transition::CanvasObject(Engine::World& world) {
    // The system may not exist yet in a world where no transition has run; that also counts as no
    // canvas.
    auto* overlay = world.FindSystem<TransitionOverlay>();
    return overlay ? overlay->canvasObject.Get() : nullptr;
}

ILoadingBar* Transition::FindLoadingBar(const Engine::World& world) { return world.FindObjectOfType<ILoadingBar>(); }

void Transition::Awake() {
    Engine::World& world = GetWorld();
    Engine::Canvas* canvas = Engine::UIFactory::CreateCanvas(world, "TransitionCanvas", kOverlaySortingOrder);
    // Without this the load would destroy the canvas, and with it this object and its running
    // coroutine.
    world.DontDestroyOnLoad(canvas->gameObject);
    world.System<TransitionOverlay>().canvasObject = canvas->gameObject;
    gameObject->transform.SetParent(&canvas->gameObject->transform, false);
    gameObject->transform.SetAsLastSibling();
}

// The routine takes its arguments by value: they live in the coroutine frame, since this call
// returns long before the scene name is used.
void Transition::StartFade(std::string level, float duration, Engine::Color fadeColor) {
    StartCoroutine(Fade(std::move(level), duration, fadeColor));
}

void Transition::StartLoadingBar(std::string level, float duration) {
    StartCoroutine(SwitchBehindLoadingBar(std::move(level), duration));
}

Routine Transition::Fade(std::string level, float duration, Engine::Color fadeColor) {
    // Larger than the canvas, so it covers the bars beside a letterboxed canvas too; it also
    // keeps touches away from the scenes while the switch runs.
    const Engine::Vec2 cover = Engine::Vec2{1080.0f, 1920.0f} * 4.0f;
    Engine::Image* picture =
        Engine::UIFactory::CreateImage(gameObject, "Fade", cover, {}, nullptr, fadeColor.WithAlpha(0.0f));
    const Handle<Engine::Image> image = picture;
    co_await FadeImage(image, fadeColor, 0.0f, 1.0f, duration * 0.5f);
    // Loaded only once the cover is fully opaque, so the change of scene is hidden.
    GetWorld().LoadScene(level);
    co_await Engine::NextFrame{};  // the new scene is in place from the next frame on
    co_await FadeImage(image, fadeColor, 1.0f, 0.0f, duration * 0.5f);
    Engine::Transform* root = &gameObject->transform;
    while (root->Parent()) root = root->Parent();
    GetWorld().Destroy(root->gameObject);
}

Routine Transition::SwitchBehindLoadingBar(std::string level, float duration) {
    Handle<GameObject> overlay;
    // The interface gives no way to its object, so the cast goes through Component; it yields null
    // when there is no bar.
    if (auto* bar = dynamic_cast<Engine::Component*>(FindLoadingBar(GetWorld()))) {
        // The bar's first child is the part shown and hidden. Without one the handle stays empty
        // and the switch still happens after the wait.
        if (bar->gameObject->transform.ChildCount() > 0) overlay = bar->gameObject->transform.GetChild(0)->gameObject;
    }
    if (GameObject* o = overlay.Get()) o->SetActive(true);
    co_await Engine::WaitForSeconds{duration};
    GetWorld().LoadScene(level);
    // The load may have destroyed the old scene's bar, so the handle is asked again.
    if (GameObject* o = overlay.Get()) o->SetActive(false);
    Engine::Transform* root = &gameObject->transform;
    while (root->Parent()) root = root->Parent();
    GetWorld().Destroy(root->gameObject);
}

Routine Transition::FadeImage(Handle<Engine::Image> image, Engine::Color colour, float from, float to,
                              float seconds) {
    float elapsed = 0.0f;
    // A duration of zero or less skips the loop and goes straight to the end value. Fading 0 to 1
    // over 0.5 s, an elapsed 0.125 s gives alpha 0.25.
    while (image && seconds > 0.0f && elapsed < seconds) {
        image->color = colour.WithAlpha(from + (to - from) * (elapsed / seconds));
        co_await Engine::NextFrame{};
        elapsed += GetWorld().clock.deltaTime;
    }
    // The last step can overshoot `seconds`, so the exact end value is set here.
    if (image) image->color = colour.WithAlpha(to);
}

} // namespace Tavrel::Core
