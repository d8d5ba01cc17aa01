/*
 * Lists the configured coin packs as rows and keeps the displayed balance in step with the coins
 * system. Start subscribes to balance changes, builds the rows and then has StackRows lay them
 * out; OnDestroy cancels the subscription. Buying does not write the balance text directly: the
 * new amount arrives through OnCoinsUpdated.
 */
#include "game/popups/BuyCoinsPopup.h"

#include <vector>

#include "core/PlaySound.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/CoinsSystem.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/popups/IapRow.h"
#include "game/popups/NoMovesOrTimePopup.h"
#include "game/popups/PopupHelpers.h"

namespace Tavrel::Game::Popups {

void BuyCoinsPopup::Start() {
    Popup::Start();
    Engine::World& world = GetWorld();
    auto* manager = Common::PuzzleMatchManager::Instance(world);
    Common::CoinsSystem* coins = manager ? manager->coinsSystem : nullptr;
    if (Engine::Text* text = numCoinsText.Get()) text->text = NoMovesOrTimePopup::FormatCoins(coins ? coins->Coins() : 0);
    if (coins) {
        // The listener holds a handle and checks it on each call, so a notification that comes
        // after the popup is gone does nothing.
        Engine::Handle<BuyCoinsPopup> self(this);
        coinsListener = coins->Subscribe([self](int balance) {
            if (BuyCoinsPopup* p = self.Get()) p->OnCoinsUpdated(balance);
        });
    }
    SetShown(noItemsText, !manager || manager->gameConfig.iapItems.empty());
    Engine::GameObject* parent = iapItemsParent.Get();
    // Only the rows are given up here; the balance and its listener are already set up.
    if (!manager || !parent || !iapRowPrefab) return;
    Engine::Handle<BuyCoinsPopup> self(this);
    for (const Common::IapItem& item : manager->gameConfig.iapItems) {
        Engine::GameObject* rowObject = world.Instantiate(iapRowPrefab, "IapRow", parent);
        if (!rowObject) continue;
        if (auto* row = rowObject->GetComponent<IapRow>()) {
            row->Fill(item);
            row->buyCoinsPopup = self;
        }
    }
    // Comes after the loop because the layout needs the total height of all the rows.
    StackRows();
}

// Top to bottom in the configuration's order. The parent grows to hold them all, its top edge
// staying where it was (a scroll area then scrolls it).
void BuyCoinsPopup::StackRows() {
    auto* parentRect = iapItemsParent ? iapItemsParent->GetComponent<Engine::RectTransform>() : nullptr;
    if (!parentRect) return;
    std::vector<Engine::Transform*> rows;
    float height = 0.0f;
    for (Engine::Transform* child : iapItemsParent->transform.Children()) {
        const auto* rect = child->gameObject->GetComponent<Engine::RectTransform>();
        // Any child with a rectangle is stacked, not just the rows made in Start; one without is
        // neither counted nor moved.
        if (!rect) continue;
        // The gap goes before each row except the first: three rows of 100 with a spacing of 16
        // make 332.
        height += rect->size.y + (rows.empty() ? 0.0f : rowSpacing);
        rows.push_back(child);
    }
    const float above = 1.0f - parentRect->pivot.y;  // share of the height above the pivot
    if (height > parentRect->size.y) {
        // Growth spreads around the pivot, so the parent moves down by the share that would go
        // upwards. Growing from 200 to 332 with a pivot of 0.5 moves it down 66. A parent already
        // tall enough keeps its size.
        iapItemsParent->transform.localPosition.y -= (height - parentRect->size.y) * above;
        parentRect->size.y = height;
    }
    // The top edge as seen from the parent's pivot: a height of 332 and a pivot of 0.5 give 166.
    // This needs the final height, hence the second pass.
    float y = parentRect->size.y * above;
    for (Engine::Transform* child : rows) {
        const auto* rect = child->gameObject->GetComponent<Engine::RectTransform>();
        // A position refers to the row's pivot, so the part of the row above it is subtracted.
        // Starting at 166, rows of 100 with a pivot of 0.5 land at 116, 0 and -116.
        child->localPosition.y = y - rect->size.y * (1.0f - rect->pivot.y);
        y -= rect->size.y + rowSpacing;
    }
}

void BuyCoinsPopup::OnDestroy() {
    if (!coinsListener) return;
    if (auto* manager = Common::PuzzleMatchManager::Instance(GetWorld()); manager && manager->coinsSystem) {
        manager->coinsSystem->Unsubscribe(coinsListener);
    }
    coinsListener = {};
}

void BuyCoinsPopup::OnCoinsUpdated(int balance) {
    if (Engine::Text* text = numCoinsText.Get()) text->text = NoMovesOrTimePopup::FormatCoins(balance);
    if (Engine::ParticleSystem* particles = coinsParticles.Get()) {
        particles->gameObject->SetActive(true);
        particles->Play();
    }
    // The popup's own sound player has priority; the shared helper is used only when there is
    // none, so the sound is not requested twice.
    if (const auto* player = GetComponent<Core::PlaySound>()) {
        player->Play(Core::Sounds::CoinsPopButton);
    } else {
        PlayPopupSound(GetWorld(), Core::Sounds::CoinsPopButton);
    }
}

void BuyCoinsPopup::OnCloseButtonPressed() { Close(); }

void BuyCoinsPopup::OnBuyButtonPressed(int numCoins) {
    if (auto* manager = Common::PuzzleMatchManager::Instance(GetWorld()); manager && manager->coinsSystem) {
        manager->coinsSystem->BuyCoins(numCoins);
    }
}

} // namespace Tavrel::Game::Popups
