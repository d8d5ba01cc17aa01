#include "content/Content.h"

#include "content/BoardArt.h"
#include "content/BoardTemplates.h"
#include "content/DemoScene.h"

namespace Tavrel::Content {

void RegisterAll(Engine::World& world) {
    RegisterBoardArt(world.resources);
    RegisterBoardTemplates(world.resources);
    world.RegisterScene("DemoScene", BuildDemoScene);
}

} // namespace Tavrel::Content
