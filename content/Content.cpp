/*
 * Holds one ordered table of set-up steps that fills a world with the theme, art, templates and
 * scene builders. RegisterAll walks the whole table in one call, while ContentParts hands the same
 * table to a caller that runs the steps itself, so both ways keep one order.
 */
#include "content/Content.h"

#include "engine/World.h"
#include "game/scenes/ProfileSaveNotice.h"

#include "content/BoardArt.h"
#include "core/Theme.h"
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

namespace {

using Engine::World;

// The order matters: a part goes after those it draws on. The lambdas capture nothing, so they
// convert to the plain function pointer in ContentPart and the table can be constexpr.
constexpr ContentPart kParts[] = {
    // The look first: labels take their fonts from the theme.
    {"theme", [](World& world) { Core::Theme::Of(world).Load(); }},
    {"board art", [](World& world) { RegisterBoardArt(world); }},
    {"board templates", [](World& world) { RegisterBoardTemplates(world.resources); }},
    {"popup templates", [](World& world) { RegisterPopupTemplates(world.resources); }},
    {"game popup templates", [](World& world) { RegisterGamePopupTemplates(world.resources); }},
    {"shop templates", [](World& world) { RegisterShopTemplates(world.resources); }},
    {"wheel templates", [](World& world) { RegisterWheelTemplates(world.resources); }},
    {"service screens", [](World& world) { RegisterServiceScreenTemplates(world.resources); }},
    {"purchases",
     [](World& world) {
         // Installs a factory only; an IapManager is made when the factory is called, one for the
         // manager passed in.
         Game::Common::PuzzleMatchManager::SetDefaultIapManagerFactory(world, [](Game::Common::PuzzleMatchManager& manager) {
             return std::make_unique<Game::Popups::IapManager>(manager);
         });
     }},
    {"hud", [](World& world) { RegisterHudContent(world); }},
    {"demo scene", [](World& world) { world.RegisterScene("DemoScene", BuildDemoScene); }},
    {"home scene", [](World& world) { RegisterHomeContent(world); }},
    {"level scene", [](World& world) { RegisterLevelScene(world); }},
    {"game scene", [](World& world) { RegisterGameScene(world); }},
    // A profile that cannot be written is shown to the player on whatever scene is open.
    {"save notice", [](World& world) { world.System<Game::Scenes::ProfileSaveNotice>(); }},
};

} // namespace

// The span views a static table, so it stays valid for as long as the program runs.
std::span<const ContentPart> ContentParts() { return kParts; }

void RegisterAll(Engine::World& world) {
    for (const ContentPart& part : kParts) part.add(world);
}

} // namespace Tavrel::Content
