#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Tavrel::Core {

// Parses strict JSON (RFC 8259: no comments, no trailing text) into `out`, refusing what the
// JSON grammar allows but a data file must not hold: duplicate keys in an object and nesting
// deeper than JsonReader::kMaxDepth. Throws JsonLoadError naming `resource` and, where there
// is one, the place of the fault (line and column, or the path of a duplicate key).
void ParseJsonDocument(std::string_view text, const std::string& resource, nlohmann::json& out);

// Makes text quoted from a file safe to print: valid UTF-8 passes, other bytes become \xNN.
std::string SanitizeForMessage(std::string_view text);

} // namespace Tavrel::Core
