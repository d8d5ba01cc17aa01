/*
 * Sets up the level map and places the avatar on it. Start locks scrolling, brings the player's
 * next level into view, reveals the map segments that reach the view, and then stands the avatar
 * above that level or walks it there from the level just won. Each path through Start must end by
 * unlocking the scroll; the walk does so in its final callback. The remaining methods open popups
 * or leave for the home scene.
 */
#include "game/scenes/LevelScene.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "core/IAdsService.h"
#include "core/ILoadingBar.h"
#include "core/ServiceRegistry.h"
#include "core/Transition.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/UIRectTransform.h"
#include "engine/UIScrollRect.h"
#include "engine/World.h"
#include "game/common/PlayerProfile.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/common/SceneNames.h"
#include "game/popups/AlertPopup.h"
#include "game/popups/PopupPaths.h"
#include "game/popups/StartGamePopup.h"
#include "game/ui/LevelAvatar.h"
#include "game/ui/LevelButton.h"
#include "game/ui/NextMapEcript.h"

namespace Tavrel::Game::Scenes {

using Engine::GameObject;
using Engine::Vec2;

// Returns the highest valid level number rather than a count, so gaps go unnoticed: "1", "2" and
// "12" give 12. The result is capped at kMaxLevels and is 0 when no name qualifies.
int LevelScene::ShippedLevelCount(const Engine::Resources& resources) {
    int highest = 0;
    for (const std::string& name : resources.ListTexts("Levels")) {
        int number = 0;
        // Parsing must consume the whole name: "7b" stops early and is skipped, and a number too
        // large for int comes back as an error.
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
        // Only plain numbers name levels ("7", never "07" or "7b").
        if (error != std::errc() || end != name.data() + name.size() || number < 1) continue;
        if (name.front() == '0' || std::to_string(number) != name) continue;
        highest = std::max(highest, std::min(number, kMaxLevels));
    }
    return highest;
}

Core::IAdsService& LevelScene::Ads() const { return Core::ServiceRegistry::Of(GetWorld()).Ads(); }

void LevelScene::SetScrollable(bool on) {
    if (Engine::ScrollRect* scroll = scrollRect.Get()) {
        scroll->vertical = on;
        // Turning off the axis alone could leave the content gliding from an earlier drag.
        if (!on) scroll->StopMovement();
    }
}

bool LevelScene::IsScrollable() const {
    const Engine::ScrollRect* scroll = scrollRect.Get();
    return scroll && scroll->vertical;
}

// Returns null when the map has no such level, which Start takes to mean that the player has
// passed the last one. Hidden buttons must be searched too, because Start calls this before the
// segments are revealed.
UI::LevelButton* LevelScene::FindLevelButton(int numLevel) const {
    GameObject* content = scrollView.Get();
    if (!content) return nullptr;
    // Child order, the hidden segments' buttons included.
    for (UI::LevelButton* button : content->GetComponentsInChildren<UI::LevelButton>(true)) {
        if (button->numLevel == numLevel) return button;
    }
    return nullptr;
}

UI::LevelButton* LevelScene::LastLevelButton() const {
    GameObject* content = scrollView.Get();
    if (!content) return nullptr;
    UI::LevelButton* last = nullptr;
    for (UI::LevelButton* button : content->GetComponentsInChildren<UI::LevelButton>(true)) {
        // Compares level numbers, so the result does not depend on child order.
        if (!last || button->numLevel > last->numLevel) last = button;
    }
    return last;
}

void LevelScene::RefreshRewardedAdButton() {
    // The button reflects readiness at the moment of this call; a video that arrives later needs
    // another call to show it.
    if (GameObject* button = rewardedAdButton.Get()) button->SetActive(Ads().IsReady(kRewardedPlacement));
}

void LevelScene::Start() {
    SetScrollable(false);
    RefreshRewardedAdButton();

    Engine::World& world = GetWorld();
    GameObject* content = scrollView.Get();
    if (content && avatarPrefab) {
        GameObject* made = world.Instantiate(avatarPrefab, "LevelAvatar", content);
        avatar = made->GetComponent<UI::LevelAvatar>();
    }

    // Without stored preferences the player is treated as new and starts at level 1.
    const int next = world.HasPreferences() ? Common::PlayerProfile(world.Prefs()).NextLevel() : 1;
    UI::LevelButton* current = FindLevelButton(next);
    if (!current) {
        // Every level on the map is played: the avatar waits above the last one (rather than
        // where the template put it, at the foot of the map) until new levels come.
        UI::LevelButton* last = LastLevelButton();
        // A map without buttons has no last level either; the scroll and the avatar are then left
        // alone, but scrolling is still unlocked below.
        if (last) ScrollTo(*last);
        RevealSegments();
        if (UI::LevelAvatar* marker = avatar.Get(); marker && last) {
            marker->gameObject->transform.localPosition = AvatarPlaceAbove(*last);
            marker->StartFloatingAnimation();
        }
        SetScrollable(true);
        return;
    }
    // The scroll comes first because RevealSegments compares world heights, which move with the
    // content.
    ScrollTo(*current);
    RevealSegments();

    UI::LevelAvatar* marker = avatar.Get();
    if (!marker) {
        SetScrollable(true);
        return;
    }
    const Vec2 target = AvatarPlaceAbove(*current);
    const Common::PuzzleMatchManager* manager = Common::PuzzleMatchManager::Instance(world);
    // The walk needs a win that unlocked a level and a button for the level played. After winning
    // 7, for example, the avatar starts above 7 and walks to 8; in other cases it is put straight
    // at its target.
    UI::LevelButton* won = manager && manager->unlockedNextLevel ? FindLevelButton(manager->lastSelectedLevel) : nullptr;
    if (won) {
        GameObject* avatarObject = marker->gameObject;
        avatarObject->transform.localPosition = AvatarPlaceAbove(*won);
        // The callback runs after the delay and the walk, when the scene or the avatar may be
        // gone, so it holds handles and checks each one separately.
        Engine::Handle<LevelScene> self(this);
        Engine::Handle<UI::LevelAvatar> walker(marker);
        auto sequence = world.tweens.Sequence(avatarObject);
        sequence.AppendDelay(kWalkDelay)
            .Append(world.tweens.MoveLocal(avatarObject, target, kWalkSeconds))
            .AppendCallback([self, walker] {
                if (UI::LevelAvatar* a = walker.Get()) a->StartFloatingAnimation();
                if (LevelScene* scene = self.Get()) {
                    scene->SetScrollable(true);
                    scene->walkSequenceId = 0;
                }
            });
        walkSequenceId = sequence.Id();
    } else {
        marker->gameObject->transform.localPosition = target;
        marker->StartFloatingAnimation();
        SetScrollable(true);
    }
}

// The avatar lives in the content's space: one map unit above the button's centre.
Vec2 LevelScene::AvatarPlaceAbove(const UI::LevelButton& button) const {
    // The avatar is a child of the content, so its place must be in content space to scroll along
    // with the map. Without content the world point is returned unchanged.
    const GameObject* content = scrollView.Get();
    const Vec2 world = button.GetTransform().Position() + Vec2{0.0f, UI::kMapUnit};
    return content ? content->transform.InverseTransformPoint(world) : world;
}

// Brings the button to the middle of the view, only ever scrolling up the map, and never
// past the map's ends (no spring on entry).
void LevelScene::ScrollTo(const UI::LevelButton& button) {
    Engine::ScrollRect* scroll = scrollRect.Get();
    GameObject* content = scrollView.Get();
    if (!scroll || !content) return;
    auto* view = scroll->viewport ? scroll->viewport.Get() : scroll->GetComponent<Engine::RectTransform>();
    auto* contentRect = content->GetComponent<Engine::RectTransform>();
    if (!view || !contentRect) return;
    // The button's height in the view's own space, so 0 is the view's origin and a positive value
    // lies above it.
    const float buttonY = view->GetTransform().InverseTransformPoint(button.GetTransform().Position()).y;
    Vec2& position = content->transform.localPosition;
    float y = position.y - buttonY;
    // A button at or below the origin would need the content to move up, so the map stays put.
    if (y >= position.y) return;
    const Engine::Rect viewRect = view->LocalRect();
    const Engine::Rect rect = contentRect->LocalRect();
    const float lowest = viewRect.max.y - rect.max.y;   // the content's top at the view's top
    const float highest = viewRect.min.y - rect.min.y;  // its bottom at the view's bottom
    // With a view from -400 to 400 and content from 0 to 3000, y may run from -2600 to -400, so a
    // wanted -2900 becomes -2600. A map shorter than the view gives lowest > highest, which
    // std::clamp does not allow, so the limit is skipped.
    if (lowest <= highest) y = std::clamp(y, lowest, highest);
    position.y = y;
    scroll->StopMovement();
}

void LevelScene::RevealSegments() {
    GameObject* content = scrollView.Get();
    const GameObject* sensor = scrollSensor.Get();
    if (!content || !sensor) return;
    const float sensorY = sensor->transform.Position().y;
    // Starts true so that the first segment is shown wherever the sensor is. After that, each
    // segment whose bottom edge is at or below the sensor also reveals the one after it. With
    // bottoms at 0, 10, 20 and 30 and the sensor at 12, the first three are shown and the fourth
    // is left as it was.
    bool showNext = true;
    for (UI::NextMapEcript* segment : content->GetComponentsInChildren<UI::NextMapEcript>(true)) {
        const auto* area = segment->GetComponent<Engine::Collider2D>();
        const bool below = area && area->WorldBounds().min.y <= sensorY;
        if (below || showNext) segment->gameObject->SetActive(true);
        showNext = below;
    }
}

void LevelScene::OnBackKeyWithoutPopup() {
    // A second press during the transition must not start another one.
    if (leaving) return;
    leaving = true;
    if (Core::ILoadingBar* bar = Core::Transition::FindLoadingBar(GetWorld())) {
        bar->StartLoadingBar(Common::kHomeScene, kBackToHomeSeconds);
    } else {
        Core::Transition::LoadLevel(Common::kHomeScene, kBackToHomeSeconds, Engine::Color::Black());
    }
}

void LevelScene::OpenBuyLivesPopup() { OpenPopup(Popups::kBuyLivesPopupPath); }

void LevelScene::OpenStartGamePopup(int numLevel) {
    OpenPopup<Popups::StartGamePopup>(Popups::kStartGamePopupPath,
                                      [numLevel](Popups::StartGamePopup& popup) { popup.LoadLevelData(numLevel); });
}

// Sets only the text, so the popup keeps the title it was made with.
void LevelScene::OpenAlert(const std::string& text) {
    OpenPopup<Popups::AlertPopup>(Popups::kAlertPopupPath, [text](Popups::AlertPopup& alert) { alert.SetText(text); });
}

} // namespace Tavrel::Game::Scenes
