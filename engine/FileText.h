#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Tavrel::Engine {

// A whole file's bytes as text, or nothing when it cannot be opened.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

} // namespace Tavrel::Engine
