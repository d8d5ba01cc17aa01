#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"

namespace Tavrel::Game::UI {

// One level on the map: current (the shine, the blue number), played (the pink number and the
// stars earned) or locked (no number, no stars, no answer to a tap). Which one is decided once,
// when the map starts, from "next_level".
class LevelButton : public Engine::Behaviour {
public:
    enum class State { Current, Played, Locked };

    static constexpr const char* kNoSuchLevelText = "This level does not exist.";

    // Set with the map
    int numLevel = 1;
    std::shared_ptr<Engine::Texture> currentButtonSprite;
    std::shared_ptr<Engine::Texture> playedButtonSprite;
    std::shared_ptr<Engine::Texture> lockedButtonSprite;
    std::shared_ptr<Engine::Texture> yellowStarSprite;
    Engine::Handle<Engine::Image> buttonImage;
    Engine::Handle<Engine::Text> numLevelTextBlue;
    Engine::Handle<Engine::Text> numLevelTextPink;
    Engine::Handle<Engine::GameObject> star1;
    Engine::Handle<Engine::GameObject> star2;
    Engine::Handle<Engine::GameObject> star3;
    Engine::Handle<Engine::GameObject> shineAnimation;

    void Start() override;

    // Locked: nothing. No lives: the lives shop. A level without a file: the alert. Otherwise
    // the start popup of this level.
    void OnLevelButtonPressed();

    // The state shown, read from the button's picture as the press does.
    State ShownState() const;
    // Sets the pictures, numbers and stars for the player's next level `nextLevel` (0 read
    // as 1) and the stars stored for this level.
    void ShowFor(int nextLevel, int stars);
};

} // namespace Tavrel::Game::UI
