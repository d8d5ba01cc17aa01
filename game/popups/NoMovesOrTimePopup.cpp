/*
 * Sells more moves or seconds for coins once a level's limit has run out. SetGameScene stores the
 * scene and fills in the texts from the game configuration. The play button then weighs the
 * balance against ContinueCost and either pays and resumes the scene, or goes to the coin shop,
 * whose closing opens a new offer for the same scene. SetGameScene has to come before the buttons
 * are used: with no stored scene, play does nothing and exit merely closes.
 */
#include "game/popups/NoMovesOrTimePopup.h"

#include <cstdlib>

#include "core/BaseScene.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/CoinsSystem.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/popups/IGameScenePopups.h"
#include "game/popups/PopupHelpers.h"
#include "game/popups/PopupPaths.h"

namespace Tavrel::Game::Popups {

namespace {

const Common::GameConfiguration* Config(const Engine::World& world) {
    const auto* manager = Common::PuzzleMatchManager::Instance(world);
    return manager ? &manager->gameConfig : nullptr;
}

Common::CoinsSystem* Coins(const Engine::World& world) {
    auto* manager = Common::PuzzleMatchManager::Instance(world);
    return manager ? manager->coinsSystem : nullptr;
}

// Replaces the first {0} only; a pattern without one comes back unchanged. With 5, "Add +{0}
// extra" becomes "Add +5 extra".
std::string Fill(std::string pattern, int value) {
    const auto at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, std::to_string(value));
    return pattern;
}

void SetText(const Engine::Handle<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* t = label.Get()) t->text = text;
}

} // namespace

std::string NoMovesOrTimePopup::FormatCoins(long long amount) {
    const std::string digits = std::to_string(std::llabs(amount));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, this one included, are a multiple of
        // three: in 12345 that is at i = 2, giving 12,345. The i > 0 test keeps 123 from starting
        // with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    // The sign is added after the grouping, so it is not counted as a digit: -123 stays -123.
    return amount < 0 ? "-" + out : out;
}

void NoMovesOrTimePopup::Start() {
    Popup::Start();
    const Common::CoinsSystem* coins = Coins(GetWorld());
    SetText(numCoinsText, FormatCoins(coins ? coins->Coins() : 0));
    ShowSelectedAvatar(GetWorld(), avatars);
}

IGameScenePopups* NoMovesOrTimePopup::Scene() const { return dynamic_cast<IGameScenePopups*>(gameScene.Get()); }

void NoMovesOrTimePopup::SetGameScene(IGameScenePopups& scene) {
    // The handle holds a behaviour, not the interface, hence the cast across; Scene() casts it
    // back at each use and gives null when there is nothing behind the handle.
    gameScene = dynamic_cast<Engine::Behaviour*>(&scene);
    const Common::GameConfiguration* config = Config(GetWorld());
    if (scene.LevelLimitType() == Common::LimitType::Moves) {
        const int extra = config ? config->numExtraMoves : 0;
        SetShown(timeGroup, false);
        SetShown(movesGroup, true);
        SetText(title1Text, "Out of moves!");
        SetText(title2Text, Fill("Add +{0} extra moves to continue.", extra));
        SetText(numExtraMovesText, "+" + std::to_string(extra));
        SetText(costText, std::to_string(config ? config->extraMovesCost : 0));
    } else {
        const int extra = config ? config->numExtraTime : 0;
        SetShown(movesGroup, false);
        SetShown(timeGroup, true);
        SetText(title1Text, "Out of time!");
        SetText(title2Text, Fill("Add +{0} extra seconds to continue.", extra));
        SetText(numExtraMovesText, "+" + std::to_string(extra));
        SetText(costText, std::to_string(config ? config->extraTimeCost : 0));
    }
}

int NoMovesOrTimePopup::ContinueCost() const {
    const Common::GameConfiguration* config = Config(GetWorld());
    const IGameScenePopups* scene = Scene();
    // OnPlayButtonPressed does not get as far as this 0: it has already returned without a scene,
    // and its coins system comes from the same manager as the configuration.
    if (!config || !scene) return 0;
    return scene->LevelLimitType() == Common::LimitType::Moves ? config->extraMovesCost : config->extraTimeCost;
}

void NoMovesOrTimePopup::OnPlayButtonPressed() {
    IGameScenePopups* scene = Scene();
    Common::CoinsSystem* coins = Coins(GetWorld());
    if (!scene || !coins) return;
    const int cost = ContinueCost();
    // A balance equal to the price is enough.
    if (coins->Coins() >= cost) {
        coins->SpendCoins(cost);
        if (Engine::ParticleSystem* particles = coinParticles.Get()) {
            particles->gameObject->SetActive(true);
            particles->Play();
        }
        PlayPopupSound(GetWorld(), Core::Sounds::CoinsPopButton);
        Close();
        scene->Continue();
    } else {
        PlayPopupSound(GetWorld(), Core::Sounds::Button);
        OpenCoinsPopup();
    }
}

void NoMovesOrTimePopup::OnExitButtonPressed() {
    IGameScenePopups* scene = Scene();
    Close();
    if (scene) scene->OpenLosePopup();
}

void NoMovesOrTimePopup::OpenCoinsPopup() {
    Core::BaseScene* base = parentScene.Get();
    if (!base || !GameSceneOf(*this)) return;
    // Without the coin shop there is nowhere to go: the offer stays, with the same balance.
    if (!GetWorld().resources.FindTemplate(kBuyCoinsPopupPath)) return;
    // Handles are copied for the callbacks instead of capturing `this`, because this popup is
    // closed before the shop opens and the callbacks run later.
    Engine::Handle<Core::BaseScene> sceneBase = base;
    Engine::Handle<Engine::Behaviour> game = gameScene;
    base->CloseCurrentPopup();
    base->OpenPopup<Core::Popup>(kBuyCoinsPopupPath, [sceneBase, game](Core::Popup& shop) {
        shop.onClose.AddListener([sceneBase, game] {
            Core::BaseScene* reopenOn = sceneBase.Get();
            if (!reopenOn) return;
            // The new offer reads the balance afresh in its own Start, while SetGameScene gives it
            // back the scene and the prices.
            reopenOn->OpenPopup<NoMovesOrTimePopup>(kNoMovesOrTimePopupPath, [game](NoMovesOrTimePopup& offer) {
                if (auto* scene = dynamic_cast<IGameScenePopups*>(game.Get())) offer.SetGameScene(*scene);
            });
        });
    });
}

} // namespace Tavrel::Game::Popups
