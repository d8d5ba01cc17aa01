/*
 * Turns the first press of Buy or Cancel into its callback and ignores later presses.
 */
#include "services/PurchaseSheet.h"

#include <utility>

#include "engine/UIText.h"

namespace Tavrel::Services {

void PurchaseSheet::Fill(const std::string& product, const std::string& price, const std::string& note) {
    if (Engine::Text* t = productText.Get()) t->text = product;
    if (Engine::Text* t = priceText.Get()) t->text = price;
    if (Engine::Text* t = noteText.Get()) t->text = note;
}

void PurchaseSheet::OnBuyButtonPressed() {
    if (answered) return;
    answered = true;
    // Moved out first, so the callback does not depend on the sheet after Dismiss, and runs with
    // the sheet already closed.
    auto buy = std::move(onBuy);
    Dismiss();
    if (buy) buy();
}

void PurchaseSheet::OnCancelButtonPressed() {
    if (answered) return;
    answered = true;
    auto cancel = std::move(onCancel);
    Dismiss();
    if (cancel) cancel();
}

} // namespace Tavrel::Services
