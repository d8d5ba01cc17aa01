/*
 * Builds the one-line message of a load error and keeps its three parts for callers to query.
 */
#include "core/JsonLoadError.h"

#include <utility>

namespace Tavrel::Core {

namespace {

std::string Compose(const std::string& resource, const std::string& jsonPath, const std::string& detail) {
    std::string message = resource.empty() ? std::string("<text>") : resource;
    message += ": ";
    if (!jsonPath.empty()) {
        message += jsonPath;
        message += ": ";
    }
    message += detail;
    return message;
}

} // namespace

// The base comes first, so Compose reads the three parameters before the members move them away.
JsonLoadError::JsonLoadError(std::string resource_, std::string jsonPath_, std::string detail_)
    : std::runtime_error(Compose(resource_, jsonPath_, detail_)),
      resource(std::move(resource_)),
      jsonPath(std::move(jsonPath_)),
      detail(std::move(detail_)) {}

} // namespace Tavrel::Core
