#pragma once

#include <string>
#include <string_view>

#include "core/Multicast.h"

namespace Tavrel::Core {

// Why the second network could not load or show an advertisement.
enum class AdError {
    Internal,
    Internet,
    TooManyConnections,
    WrongOrientation,
    FirstSessionInterstitialsDisabled,
    NetworkFailure,
    NoAdFound,
    SessionNotStarted,
    ImpressionAlreadyVisible,
    UserCancellation,
    NoLocationFound,
    PrefetchingIncomplete,
};
// Why a click on an advertisement could not be recorded.
enum class ClickError { UriInvalid, UriUnrecognized, AgeGateFailure, Internal };

// The name of an error as the debug log prints it ("NoAdFound").
std::string_view AdErrorName(AdError error);
std::string_view ClickErrorName(ClickError error);

// Every event of the second network. Locations are the network's names for the places an
// advertisement shows ("Default"). The should-display events ask their listeners whether
// the advertisement may show: each listener may clear `answer`, which starts true.
struct SecondAdNetworkEvents {
    using Location = const std::string&;

    Multicast<bool> didInitialize;

    Multicast<Location, AdError> didFailToLoadInterstitial;
    Multicast<Location> didDismissInterstitial, didCloseInterstitial, didClickInterstitial, didCacheInterstitial,
        didDisplayInterstitial;
    Multicast<Location, bool&> shouldDisplayInterstitial;

    Multicast<Location, AdError> didFailToLoadMoreApps;
    Multicast<Location> didDismissMoreApps, didCloseMoreApps, didClickMoreApps, didCacheMoreApps, didDisplayMoreApps;
    Multicast<Location, bool&> shouldDisplayMoreApps;

    Multicast<Location, ClickError> didFailToRecordClick;

    Multicast<Location, AdError> didFailToLoadRewardedVideo;
    Multicast<Location> didDismissRewardedVideo, didCloseRewardedVideo, didClickRewardedVideo, didCacheRewardedVideo,
        didDisplayRewardedVideo;
    Multicast<Location, bool&> shouldDisplayRewardedVideo;
    Multicast<Location, int> didCompleteRewardedVideo;

    Multicast<Location> didCacheInPlay;
    Multicast<Location, AdError> didFailToLoadInPlay;
    Multicast<> didPauseClickForConfirmation;
    Multicast<Location> willDisplayVideo;
};

// The second ad network, with its rewarded video at a location. This base is the build
// without one: it never has a video and its events never fire.
class ISecondAdNetwork {
public:
    static constexpr const char* kDefaultLocation = "Default";

    virtual ~ISecondAdNetwork() = default;

    virtual bool HasRewardedVideo(const std::string& /*location*/) const { return false; }
    virtual void ShowRewardedVideo(const std::string& /*location*/) {}
    // Fetches one, so that a later HasRewardedVideo may say yes.
    virtual void CacheRewardedVideo(const std::string& /*location*/) {}
    // The network's store-tracking call for an in-app purchase.
    virtual void TrackInAppPurchaseEvent(const std::string& /*title*/, const std::string& /*description*/,
                                         const std::string& /*price*/, const std::string& /*currency*/,
                                         const std::string& /*productId*/, const std::string& /*purchaseData*/,
                                         const std::string& /*purchaseSignature*/) {}

    SecondAdNetworkEvents& Events() { return events; }

private:
    SecondAdNetworkEvents events;
};

} // namespace Tavrel::Core
