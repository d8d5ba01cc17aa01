#pragma once

#include <memory>
#include <string>

#include "core/Popup.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "game/ui/ILevelMapScene.h"

namespace Tavrel::Game::Popups {

// Opened from a level button on the map: the level's number, the stars earned on it and its
// goals, with Play (into the game scene) and Close. The score target shows beside the other
// goals, or alone when it is the only goal; the play button sits lower when the score row
// is there.
class StartGamePopup : public Core::Popup, public UI::ILevelStartPopup {
public:

    // Set with the template
    Engine::Handle<Engine::Text> levelText;
    std::shared_ptr<Engine::Texture> enabledStarSprite;
    Engine::Handle<Engine::Image> star1Image;
    Engine::Handle<Engine::Image> star2Image;
    Engine::Handle<Engine::Image> star3Image;
    Engine::TemplateBuilder goalPrefab;  // one goal display (an object with a GoalUiElement)
    Engine::Handle<Engine::GameObject> goalGroup;
    Engine::Handle<Engine::GameObject> scoreGoalGroup;
    Engine::Handle<Engine::Text> scoreGoalAmountText;
    Engine::Handle<Engine::GameObject> scoreGoalOnlyItem;
    Engine::Handle<Engine::Text> scoreGoalOnlyItemText;
    Engine::Handle<Engine::GameObject> playButton;
    Engine::Handle<Engine::GameObject> playButtonPositionScore;
    Engine::Handle<Engine::GameObject> playButtonPositionNoScore;
    // Shown instead of the goals when the level file cannot be read; may be missing.
    Engine::Handle<Engine::Text> errorText;
    // The frame is tall enough for the score row under the goals; without that row the short
    // background shows instead (same top, the strip for Play just under the goals) and the
    // frame moves down by `shortFrameDrop` to stay centred. Either may be missing.
    Engine::Handle<Engine::GameObject> frame;
    Engine::Handle<Engine::GameObject> tallBackground;
    Engine::Handle<Engine::GameObject> shortBackground;
    Engine::Vec2 tallFramePosition;
    float shortFrameDrop = 0.0f;

    // State
    int numLevel = 0;

    // Fills the popup from "Levels/<numLevel>". A file that cannot be read shows what is
    // wrong with it and hides Play.
    void LoadLevelData(int numLevel) override;

    // Remembers the level for the game scene and leaves through the popup's scene transition.
    void OnPlayButtonPressed();
    void OnCloseButtonPressed() { Close(); }

private:
    void MovePlayButtonTo(const Engine::Handle<Engine::GameObject>& marker);
    void UseShortFrame(bool isShort);
};

} // namespace Tavrel::Game::Popups
