/*
 * Turns a score into a bar fill, star positions and one-time star rewards. Fill stores the
 * thresholds for an attempt, and UpdateProgressBar then compares each new score with them, using
 * the achieved flags to avoid repeating a reward. Start picks the animator that receives the
 * cheers.
 */
#include "game/ui/ProgressBar.h"

#include <algorithm>
#include <cstdint>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "game/ui/HudSound.h"
#include "game/ui/ProgressStar.h"

namespace Tavrel::Game::UI {

void ProgressBar::Start() { PickCharacter(); }

void ProgressBar::PickCharacter() {
    // The choice is made at the time of the call, so a character swapped later needs another
    // PickCharacter.
    Engine::GameObject* shown = girl && girl->ActiveInHierarchy() ? girl.Get() : boy.Get();
    anim = shown ? shown->GetComponent<Engine::Animator>() : nullptr;
}

void ProgressBar::Fill(int score1, int score2, int score3) {
    if (progressBarImage) progressBarImage->fillAmount = 0.0f;
    star1 = score1;
    star2 = score2;
    star3 = score3;
    // A restart starts from dull stars again.
    for (ProgressStar* star : {star1Image.Get(), star2Image.Get(), star3Image.Get()}) {
        if (star) star->Deactivate();
    }
    // Needs the new thresholds already stored: it places the stars from them. With positive
    // thresholds a score of 0 lights nothing.
    UpdateProgressBar(0);
    star1Achieved = false;
    star2Achieved = false;
    star3Achieved = false;
}

int ProgressBar::GetProgressValue(int value) const {
    if (star3 <= 0) return 0;
    // The product is taken in 64 bits because a large score times 100 can overflow int. For
    // example, 1250 of 3000 gives 41.
    return static_cast<int>(std::int64_t{value} * 100 / star3);
}

void ProgressBar::UpdateProgressBar(int score) {
    if (progressBarImage) {
        progressBarImage->fillAmount = std::clamp(static_cast<float>(GetProgressValue(score)) / 100.0f, 0.0f, 1.0f);
    }
    struct Step {
        int threshold;
        bool& achieved;
        ProgressStar* star;
    };
    const Step steps[] = {{star1, star1Achieved, star1Image.Get()},
                          {star2, star2Achieved, star2Image.Get()},
                          {star3, star3Achieved, star3Image.Get()}};
    for (const Step& step : steps) {
        // A score that jumps past several thresholds lights all of those stars in this one call,
        // each with its own sound.
        if (score < step.threshold || step.achieved) continue;
        step.achieved = true;
        if (step.star) step.star->Activate();
        if (anim) anim->SetTrigger("Happy");
        PlayHudSound(GetWorld(), Core::Sounds::StarProgressBar);
    }
    PlaceStars();
}

void ProgressBar::PlaceStars() {
    if (!progressBarImage) return;
    const Engine::Vec2 origin = progressBarImage->gameObject->transform.localPosition;
    const float width = progressBarImage->GetRect().size.x;
    auto place = [&](ProgressStar* star, float offset) {
        if (star) star->gameObject->transform.localPosition = origin + Engine::Vec2{offset, 0.0f};
    };
    // Offsets use the same truncated percent as the fill: a threshold of 1000 out of 3000 on a bar
    // 300 wide lands at 99.
    place(star1Image.Get(), width * static_cast<float>(GetProgressValue(star1)) / 100.0f);
    place(star2Image.Get(), width * static_cast<float>(GetProgressValue(star2)) / 100.0f);
    place(star3Image.Get(), width);
}

void ProgressBar::CharacterHappy() {
    if (anim) anim->SetTrigger("HappyAlways");
}

} // namespace Tavrel::Game::UI
