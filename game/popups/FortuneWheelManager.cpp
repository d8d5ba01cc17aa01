/*
 * Takes a spin from its price label to its reward. OnEnable resets the wheel and reads the
 * player's coins, SetPrice writes the label, and TurnWheel reads that label back to decide what to
 * charge. StartSpin counts the spin and draws the final angle up front; Update animates towards it
 * and then starts the delayed award. Award is reached from that delay or from FinishEarly, which
 * onClose calls, and the awarded flag lets just one of them pay.
 */
#include "game/popups/FortuneWheelManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/AnimatedButton.h"
#include "core/BaseScene.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/CoinsSystem.h"
#include "game/common/PlayerProfile.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/common/SceneNames.h"
#include "game/popups/PopupHelpers.h"
#include "game/popups/PopupPaths.h"
#include "game/popups/RewardedPopup.h"

namespace Tavrel::Game::Popups {

namespace {

Core::BaseScene* LevelScene(Engine::World& world) {
    Engine::GameObject* object = world.Find(Common::kLevelScene);
    return object ? object->GetComponent<Core::BaseScene>() : nullptr;
}

} // namespace

// Angles are positive here and negated in StartSpin, so 45 reaches SectorAt as -45. Spin 1 can
// therefore land on sectors 7, 6, 5 and 4, spins 2 to 4 on 5, 4, 3, 2 and 0, and later spins on 3,
// 2, 1 and 0.
std::vector<float> FortuneWheelManager::LandingAngles(int n) {
    if (n <= 1) return {45.0f, 90.0f, 135.0f, 180.0f};
    if (n <= 4) return {135.0f, 180.0f, 225.0f, 270.0f, 360.0f};
    return {225.0f, 270.0f, 315.0f, 360.0f};
}

// Exact cases work because the landing angles are whole multiples of 45, which a float holds
// exactly. Zero and unlisted angles give sector 0, so the result is always a valid index into
// rewardWheels.
int FortuneWheelManager::SectorAt(float restingAngle) {
    switch (static_cast<int>(restingAngle)) {
        case -315: return 1;
        case -270: return 2;
        case -225: return 3;
        case -180: return 4;
        case -135: return 5;
        case -90: return 6;
        case -45: return 7;
        default: return 0;
    }
}

float FortuneWheelManager::Smootherstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * t * (t * (6.0f * t - 15.0f) + 10.0f);
}

void FortuneWheelManager::OnEnable() {
    // Closing the wheel some other way than through its reward (the back key, the close button)
    // still pays a spin that was started.
    if (onClose.ListenerCount() == 0) {
        Engine::Handle<FortuneWheelManager> self = this;
        onClose.AddListener([self] {
            if (FortuneWheelManager* w = self.Get()) w->FinishEarly();
        });
    }
    // 1.
    if (Engine::GameObject* w = wheel.Get()) w->transform.localRotation = 0.0f;
    numOfCoins = GetWorld().HasPreferences() ? Common::PlayerProfile(GetWorld()).Coins() : 0;
    priceButtonLocked = false;
    if (Core::AnimatedButton* b = priceButton.Get()) b->interactable = true;
    // 2.
    SetPrice();
}

// The spins already made index the price list and stick at its last entry: with three prices and
// five spins, s is 2. Entry 0 is not charged, since s below 1 means free, and an empty list is
// free too.
void FortuneWheelManager::SetPrice() {
    const int spins = GetWorld().HasPreferences() ? Common::PlayerProfile(GetWorld()).Spinned() : 0;
    const int last = static_cast<int>(spinPrice.size()) - 1;
    const int s = last < 0 ? 0 : std::clamp(spins, 0, last);
    const bool free = s < 1 || last < 0;
    if (Engine::Text* label = priceButtonText.Get()) {
        label->text = free ? "Free" : std::to_string(spinPrice[s]);
        // Beside the coin for a price, centred on the button when free.
        if (!labelOffset) labelOffset = label->gameObject->transform.localPosition.x;
        // The label's first offset is remembered before it is moved, so a priced label can return
        // to it after a free one.
        label->gameObject->transform.localPosition.x = free ? 0.0f : *labelOffset;
    }
    SetShown(coins, !free);
}

void FortuneWheelManager::TurnWheel() {
    if (priceButtonLocked || _isStarted || awarding) return;  // the price button no longer reacts
    const Engine::Text* label = priceButtonText.Get();
    const std::string text = label ? label->text : "Free";
    // 1.
    if (text == "Free") {
        priceButtonLocked = true;
        StartSpin();
        return;
    }
    // 2.
    int price = 0;
    // The whole label must parse as a number; other text makes the press do nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    if (error != std::errc() || end != text.data() + text.size()) return;
    if (numOfCoins < price) {
        if (Core::BaseScene* scene = LevelScene(GetWorld())) scene->OpenPopup(kBuyCoinsPopupPath, {}, false);
        Close();
        return;
    }
    priceButtonLocked = true;
    numOfCoins -= price;
    if (auto* manager = Common::PuzzleMatchManager::Instance(GetWorld()); manager && manager->coinsSystem) {
        manager->coinsSystem->SpendCoins(price);
    }
    StartSpin();
}

void FortuneWheelManager::StartSpin() {
    Engine::World& world = GetWorld();
    // 1.
    _currentLerpRotationTime = 0.0f;
    // 2.
    int n = 1;
    if (world.HasPreferences()) {
        Common::PlayerProfile profile(world);
        // The spin is stored before the wheel turns, so closing halfway does not give it back.
        // Without preferences n stays 1.
        n = profile.Spinned() + 1;
        profile.SetSpinned(n);
    }
    // 3. and 4.
    _sectorsAngles = LandingAngles(n);
    const float a = _sectorsAngles[static_cast<std::size_t>(world.random.Range(0, static_cast<int>(_sectorsAngles.size())))];
    // 5.
    _isStarted = true;
    _finalAngle = -(a + kFullTurns);
    // Asks for a frame just past the end of the turn, because Update finishes the spin only once
    // the time exceeds kSpinSeconds.
    world.RequestFrameAt(world.clock.time + kSpinSeconds + 1e-3);
    PlayPopupSound(world, Core::Sounds::Button);
    // 6.
    OnSpinned.Invoke();
}

void FortuneWheelManager::Update() {
    Engine::World& world = GetWorld();
    // 1.
    if (Core::AnimatedButton* turn = TurnButton.Get()) {
        const bool usable = !_isStarted && CurrentCoinsAmount >= TurnCost;
        turn->interactable = usable;
        if (auto* image = turn->gameObject->GetComponent<Engine::Image>()) image->color.a = usable ? 1.0f : 0.5f;
    }
    // 2.
    if (!_isStarted) return;
    // 3.
    _currentLerpRotationTime += world.clock.deltaTime;
    if (_currentLerpRotationTime > kSpinSeconds) {
        _isStarted = false;
        _currentLerpRotationTime = kSpinSeconds;
        // For a drawn angle of 45, _finalAngle is -1845 and the remainder is -45, the form
        // SectorAt expects. As t is 1 on this frame, z below still comes out as -1845, the same
        // orientation.
        _startAngle = std::fmod(_finalAngle, 360.0f);
        awarding = true;
        awardRoutine = StartCoroutine(AwardRoutine());
    }
    // 4.
    const float t = std::clamp(_currentLerpRotationTime / kSpinSeconds, 0.0f, 1.0f);
    const float z = _startAngle + (_finalAngle - _startAngle) * Smootherstep(t);
    if (Engine::GameObject* w = wheel.Get()) w->transform.localRotation = z;
}

Engine::Routine FortuneWheelManager::AwardRoutine() {
    co_await Engine::WaitForSeconds{kAwardDelay};
    Award();
}

// Nothing is owed before a spin starts or after it is paid. A wheel still turning takes the
// resting angle it had already drawn, so closing early does not change the prize.
void FortuneWheelManager::FinishEarly() {
    if (awarded || (!_isStarted && !awarding)) return;
    if (_isStarted) {
        _isStarted = false;
        _startAngle = std::fmod(_finalAngle, 360.0f);
    }
    if (awardRoutine) StopCoroutine(awardRoutine);
    Award();
}

void FortuneWheelManager::Award() {
    if (awarded) return;
    // Set before Close, because closing leads through onClose to FinishEarly, which must find the
    // reward already dealt with.
    awarded = true;
    awarding = false;
    const int index = SectorAt(_startAngle);
    const RewardWheel* sector = rewardWheels[static_cast<std::size_t>(index)].Get();
    const RewardWheel::Reward reward = sector ? sector->GetReward() : RewardWheel::Reward{};
    Engine::World& world = GetWorld();
    if (!IsClosing()) Close();
    if (Core::BaseScene* scene = LevelScene(world)) {
        scene->OpenPopup<RewardedPopup>(kRewardedPopupPath, [reward](RewardedPopup& popup) { popup.Set(reward); }, false);
    }
}

void FortuneWheelManager::OnCloseButtonPressed() { Close(); }

} // namespace Tavrel::Game::Popups
