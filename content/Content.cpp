#include "content/Content.h"

#include "game/scenes/ProfileSaveNotice.h"

#include "content/BoardArt.h"
#include "content/BoardTemplates.h"
#include "content/DemoScene.h"
#include "content/GamePopupTemplates.h"
#include "content/GameSceneLayout.h"
#include "content/HomeSceneLayout.h"
#include "content/HudLayout.h"
#include "content/LevelSceneLayout.h"
#include "content/PopupTemplates.h"
#include "content/ShopTemplates.h"
#include "content/ServiceScreenTemplates.h"
#include "content/WheelTemplates.h"
#include "game/common/PuzzleMatchManager.h"
#include "game/popups/IapManager.h"

namespace Tavrel::Content {

void RegisterAll(Engine::World& world) {
    RegisterBoardArt(world.resources);
    RegisterBoardTemplates(world.resources);
    RegisterPopupTemplates(world.resources);
    RegisterGamePopupTemplates(world.resources);
    RegisterShopTemplates(world.resources);
    RegisterWheelTemplates(world.resources);
    RegisterServiceScreenTemplates(world.resources);
    Game::Common::PuzzleMatchManager::SetDefaultIapManagerFactory(world, [](Game::Common::PuzzleMatchManager& manager) {
        return std::make_unique<Game::Popups::IapManager>(manager);
    });
    RegisterHudContent(world);
    world.RegisterScene("DemoScene", BuildDemoScene);
    RegisterHomeContent(world);
    RegisterLevelScene(world);
    RegisterGameScene(world);
    // A profile that cannot be written is shown to the player on whatever scene is open.
    world.System<Game::Scenes::ProfileSaveNotice>();
}

} // namespace Tavrel::Content
