/*
 * Turns the second network's two error enumerations into fixed text, with one switch for each. The
 * returned views point at string literals, so they stay valid for the whole run and a caller need
 * not copy them.
 */
#include "core/ISecondAdNetwork.h"

namespace Tavrel::Core {

std::string_view AdErrorName(AdError error) {
    switch (error) {
        case AdError::Internal: return "Internal";
        case AdError::Internet: return "Internet";
        case AdError::TooManyConnections: return "TooManyConnections";
        case AdError::WrongOrientation: return "WrongOrientation";
        case AdError::FirstSessionInterstitialsDisabled: return "FirstSessionInterstitialsDisabled";
        case AdError::NetworkFailure: return "NetworkFailure";
        case AdError::NoAdFound: return "NoAdFound";
        case AdError::SessionNotStarted: return "SessionNotStarted";
        case AdError::ImpressionAlreadyVisible: return "ImpressionAlreadyVisible";
        case AdError::UserCancellation: return "UserCancellation";
        case AdError::NoLocationFound: return "NoLocationFound";
        case AdError::PrefetchingIncomplete: return "PrefetchingIncomplete";
    }
    // Only a value outside the enumeration gets here, such as a stray integer cast to AdError.
    // With no default in the switch, a compiler can still warn about an enumerator that has no
    // case.
    return "Unknown";
}

std::string_view ClickErrorName(ClickError error) {
    switch (error) {
        case ClickError::UriInvalid: return "UriInvalid";
        case ClickError::UriUnrecognized: return "UriUnrecognized";
        case ClickError::AgeGateFailure: return "AgeGateFailure";
        case ClickError::Internal: return "Internal";
    }
    return "Unknown";
}

} // namespace Tavrel::Core
