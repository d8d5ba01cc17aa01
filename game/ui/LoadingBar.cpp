#include "game/ui/LoadingBar.h"

#include <algorithm>
#include <utility>

#include "core/BackgroundMusic.h"
#include "core/SingleInstance.h"
#include "core/SoundTable.h"
#include "engine/UICanvasGroup.h"
#include "engine/UIImage.h"
#include "engine/World.h"
#include "game/common/SceneNames.h"

namespace Tavrel::Game::UI {

using Core::SingleInstance;

namespace {

using Core::Sounds;
// The share of the bar the wait fills; the load fills the rest.
constexpr float kWaitShare = 0.5f;

} // namespace

LoadingBar* LoadingBar::Instance() { return SingleInstance<LoadingBar>::OfCurrentWorld(); }

LoadingBar* LoadingBar::Instance(const Engine::World& world) { return SingleInstance<LoadingBar>::Of(&world); }

int LoadingBar::MusicIndexFor(std::string_view sceneName) {
    if (sceneName == Common::kHomeScene) return Sounds::MusicIndex(Sounds::MusicHome);
    if (sceneName == Common::kLevelScene) return Sounds::MusicIndex(Sounds::MusicMap);
    return Sounds::MusicIndex(Sounds::MusicGame);
}

void LoadingBar::Awake() {
    if (!SingleInstance<LoadingBar>::Claim(this)) {
        // The bar of the first scene carries on; this scene's copy goes.
        duplicate = true;
        Core::RemoveDuplicate(*gameObject);
        return;
    }
    Engine::Transform* root = &gameObject->transform;
    while (root->Parent()) root = root->Parent();
    GetWorld().DontDestroyOnLoad(root->gameObject);
    if (Engine::GameObject* overlay = Overlay()) overlay->SetActive(false);
}

void LoadingBar::OnDestroy() {
    if (!duplicate) SingleInstance<LoadingBar>::Release(this);
}

Engine::GameObject* LoadingBar::Overlay() const {
    if (gameObject->transform.ChildCount() == 0) return nullptr;
    return gameObject->transform.GetChild(0)->gameObject;
}

void LoadingBar::StartLoadingBar(std::string level, float duration) {
    if (duplicate || switching || !GetWorld().HasScene(level)) return;
    switching = true;  // at once, so a second tap in the same frame is turned away too
    StartCoroutine(SwitchScene(std::move(level), duration));
}

Engine::Routine LoadingBar::SwitchScene(std::string level, float duration) {
    switching = true;
    Engine::World& world = GetWorld();
    SetProgress(0.0f);
    SetOverlayAlpha(0.0f);
    if (Engine::GameObject* overlay = Overlay()) overlay->SetActive(true);

    // The wait: the overlay fades in at its start and the bar fills its first half.
    const float fade = std::min(kFadeSeconds, duration);
    float waited = 0.0f;
    while (waited < duration) {
        SetOverlayAlpha(fade > 0.0f ? std::min(1.0f, waited / fade) : 1.0f);
        SetProgress(kWaitShare * waited / duration);
        co_await Engine::NextFrame{};
        waited += world.clock.deltaTime;
    }
    SetOverlayAlpha(1.0f);
    SetProgress(kWaitShare);

    const std::shared_ptr<Engine::SceneLoad> load = world.LoadSceneAsync(level);
    load->allowSceneActivation = false;
    while (!load->isDone) {
        if (load->progress >= kActivationProgress) load->allowSceneActivation = true;
        SetProgress(kWaitShare + (1.0f - kWaitShare) * std::min(1.0f, load->progress / kActivationProgress));
        co_await Engine::NextFrame{};
    }
    SetProgress(1.0f);

    if (Core::BackgroundMusic* music = Core::BackgroundMusic::Instance(world)) music->ChangeMusic(MusicIndexFor(level));
    // The hold ends with the overlay fading out, gone exactly kHoldSeconds after the load.
    co_await Engine::WaitForSeconds{kHoldSeconds - kFadeSeconds};
    co_await Fade(1.0f, 0.0f);
    if (Engine::GameObject* overlay = Overlay()) overlay->SetActive(false);
    switching = false;
}

Engine::Routine LoadingBar::Fade(float from, float to) {
    const double start = GetWorld().clock.time;
    const double end = start + kFadeSeconds;
    while (GetWorld().clock.time + 1e-6 < end) {
        const float t = static_cast<float>((GetWorld().clock.time - start) / kFadeSeconds);
        SetOverlayAlpha(from + (to - from) * t);
        // A wake-up at the end, so a clock that jumps lands on it.
        co_await Engine::WaitForSeconds{std::min(1.0f / 60.0f, static_cast<float>(end - GetWorld().clock.time))};
    }
    SetOverlayAlpha(to);
}

void LoadingBar::SetProgress(float value) {
    progress = std::clamp(value, 0.0f, 1.0f);
    if (Engine::Image* fill = progressFill.Get()) fill->fillAmount = progress;
}

void LoadingBar::SetOverlayAlpha(float alpha) const {
    if (Engine::CanvasGroup* group = overlayGroup.Get()) group->alpha = alpha;
}

} // namespace Tavrel::Game::UI
