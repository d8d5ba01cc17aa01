#pragma once

#include <functional>
#include <string>

#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "services/PlatformScreen.h"

namespace Tavrel::Services {

// The local store's purchase sheet: what is bought, for how much, Buy or Cancel. The back
// key cancels.
class PurchaseSheet : public PlatformScreen {
public:
    static constexpr const char* kTemplatePath = "Services/PurchaseSheet";

    // Set by the template
    Engine::Handle<Engine::Text> productText;
    Engine::Handle<Engine::Text> priceText;
    Engine::Handle<Engine::Text> noteText;

    // Set by the store
    // Exactly one of them runs, once.
    std::function<void()> onBuy;
    std::function<void()> onCancel;

    void Fill(const std::string& product, const std::string& price, const std::string& note);

    void OnBuyButtonPressed();
    void OnCancelButtonPressed();
    void OnBackKey() override { OnCancelButtonPressed(); }

private:
    bool answered = false;
};

} // namespace Tavrel::Services
