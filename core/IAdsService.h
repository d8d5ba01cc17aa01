#pragma once

#include <functional>
#include <string>

namespace Tavrel::Core {

// How a video of the ads service ended: only Finished (watched to the end) earns a reward.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
    // Runs once the video has closed, on the game thread.
    std::function<void(ShowResult)> resultCallback;
};

// The ads service as the game calls it: one initialisation from the home scene, then
// readiness and showing by placement. This base is the build without an ads network: it
// is never initialised, nothing is ever ready and a video with a callback fails at once.
class IAdsService {
public:
    // The interstitial after a level and the rewarded video of the map.
    static constexpr const char* kInterstitialPlacement = "video";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    virtual ~IAdsService() = default;

    // True once initialisation was asked for.
    virtual bool IsInitialized() const { return false; }
    virtual void Initialize(const std::string& /*gameId*/, bool /*testMode*/) {}
    // A video of `placement` can be shown at once.
    virtual bool IsReady(const std::string& /*placement*/) const { return false; }
    // Plays it; the game does not wait for it.
    virtual void Show(const std::string& /*placement*/) {}
    // Plays it and reports how it ended through the options' callback.
    virtual void Show(const std::string& /*placement*/, ShowOptions options) {
        if (options.resultCallback) options.resultCallback(ShowResult::Failed);
    }
};

} // namespace Tavrel::Core
