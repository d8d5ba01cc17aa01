/*
 * Forwards sign-in, achievements, scores and their screens to the game-services platform of the
 * current world, looked up afresh on each call. Awake registers the component and starts the
 * platform, OnDestroy removes it, and Instance searches that same list.
 */
#include "game/common/GameServicesScript.h"

#include <algorithm>
#include <vector>

#include "core/ServiceRegistry.h"
#include "engine/World.h"

namespace Tavrel::Game::Common {

namespace {

Core::IGameServicesPlatform& Platform() { return Core::ServiceRegistry::OfCurrentWorld().GameServices(); }

// The last one created wins, per world.
struct Created {
    const Engine::World* world;
    gameServicesScript* script;
};
// Each thread has its own list, so Instance finds only components whose Awake ran on the calling
// thread.
std::vector<Created>& Scripts() {
    thread_local std::vector<Created> scripts;
    return scripts;
}

} // namespace

gameServicesScript* gameServicesScript::Instance() {
    const Engine::World* world = Engine::World::CurrentOrNull();
    auto& all = Scripts();
    // Newest first: with A then B created in one world, B is returned, and A again once B is
    // destroyed.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->world == world) return it->script;
    }
    return nullptr;
}

void gameServicesScript::Awake() {
    Scripts().push_back({&GetWorld(), this});
    // Makes this component's world current, because Platform() and SignIn() find the service
    // through the current world.
    Engine::World::Scope scope(GetWorld());
    Core::IGameServicesPlatform& platform = Platform();
    platform.Initialize();
    platform.Activate();
    if (!platform.IsAuthenticated()) SignIn();
}

void gameServicesScript::OnDestroy() {
    auto& all = Scripts();
    all.erase(std::remove_if(all.begin(), all.end(), [this](const Created& c) { return c.script == this; }), all.end());
}

void gameServicesScript::SignIn() {
    Platform().Authenticate([](bool) {});
}

void gameServicesScript::UnlockAchievement(const std::string& id) {
    Platform().ReportProgress(id, 100.0, [](bool) {});
}

void gameServicesScript::AddScoreToLeaderboard(const std::string& id, std::int64_t score) {
    Platform().ReportScore(score, id, [](bool) {});
}

bool gameServicesScript::ShowAcheievemnt() { return Platform().ShowAchievementsUI(); }

bool gameServicesScript::ShowLeaderboard() { return Platform().ShowLeaderboardUI(); }

} // namespace Tavrel::Game::Common
