#pragma once

#include <string>

#include "core/Fwd.h"
#include "core/Popup.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Tavrel::Game::Popups {

// The game's message box: a title, a text and an OK button. Two titles change its look:
// "Reward" shows the coins just earned, "Quit" asks before the game ends.
class AlertPopup : public Core::Popup {
public:

    Engine::Handle<Engine::Text> titleText;
    Engine::Handle<Engine::Text> bodyText;
    // Played for a reward; may be missing.
    Engine::Handle<Engine::ParticleSystem> coinsParticles;
    Engine::Handle<Core::AnimatedButton> okBtn;
    // Hidden unless the title is "Quit".
    Engine::Handle<Engine::GameObject> noButton;
    // The label of the main button.
    Engine::Handle<Engine::Text> btnText;
    Engine::Handle<Engine::Text> rewardedCountText;
    // What shows the reward (the coin and its count); hidden unless the title is "Reward".
    Engine::Handle<Engine::GameObject> rewardGroup;

    void SetTitle(const std::string& text);
    void SetText(const std::string& text);

    // Both close the alert.
    void OnButtonPressed();
    void OnCloseButtonPressed();
    // Ends the game.
    void QuitBtn();

private:
    // A reward without a text shows its coins larger, in the text's place.
    void PlaceReward();
    Engine::Vec2 rewardHome{};
    bool rewardHomeKnown = false;
};

} // namespace Tavrel::Game::Popups
