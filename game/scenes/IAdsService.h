#pragma once

#include <string>

namespace Tavrel::Game::Scenes {

// What the game scene asks of the ads service. This base is the build without an ads
// network: no video is ever ready and showing one does nothing.
class IAdsService {
public:
    virtual ~IAdsService() = default;

    // A video of `placement` ("video", "rewardedVideo") can be shown at once.
    virtual bool IsReady(const std::string& /*placement*/) const { return false; }
    // Plays it; the game does not wait for it.
    virtual void Show(const std::string& /*placement*/) {}

    // The one that does nothing, for scenes that were given no service.
    static IAdsService& None();
};

inline IAdsService& IAdsService::None() {
    static IAdsService none;
    return none;
}

} // namespace Tavrel::Game::Scenes
