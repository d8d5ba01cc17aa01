#include "game/popups/CoinShopDetour.h"

#include "core/BaseScene.h"
#include "core/Popup.h"
#include "engine/Handle.h"
#include "game/popups/BuyCoinsPopup.h"
#include "game/popups/PopupPaths.h"

namespace Tavrel::Game::Popups {

void OpenCoinShopAndComeBack(Core::BaseScene& scene, std::function<void(Core::BaseScene&)> comeBack) {
    Engine::Handle<Core::BaseScene> sceneHandle(&scene);
    scene.OpenPopup<Core::Popup>(kBuyCoinsPopupPath, [sceneHandle, comeBack](Core::Popup& shop) {
        // The link lives on this one coin shop: it goes with it.
        shop.onClose.AddListener([sceneHandle, comeBack] {
            if (Core::BaseScene* back = sceneHandle.Get()) comeBack(*back);
        });
    });
}

} // namespace Tavrel::Game::Popups
