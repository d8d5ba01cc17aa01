#pragma once

#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "game/ui/Fwd.h"

namespace Tavrel::Game::UI {

// The score bar: fills towards the third star's score and lights each star once per attempt,
// cheering the player's character as it does.
class ProgressBar : public Engine::Behaviour {
public:
    // A horizontally filled image; its pivot's local position is where star positions start.
    Engine::Handle<Engine::Image> progressBarImage;
    Engine::Handle<ProgressStar> star1Image;
    Engine::Handle<ProgressStar> star2Image;
    Engine::Handle<ProgressStar> star3Image;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    Engine::Handle<Engine::GameObject> girl;
    Engine::Handle<Engine::GameObject> boy;
    bool star1Achieved = false;
    bool star2Achieved = false;
    bool star3Achieved = false;
    Engine::Handle<Engine::Animator> anim;

    void Start() override;

    // A new attempt: empty bar, the level's thresholds, dull stars.
    void Fill(int score1, int score2, int score3);
    void UpdateProgressBar(int score);
    // Percent of the third star's score, truncated (0 while there are no thresholds).
    int GetProgressValue(int value) const;
    void CharacterHappy();
    // The animator of whichever character is shown: the girl's when she is, else the boy's.
    void PickCharacter();

private:
    void PlaceStars();
};

} // namespace Tavrel::Game::UI
