#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Tavrel::Engine {

// Writes `bytes` to `target` so that the target is either the complete new file or, when
// anything fails (a full disk, a read-only folder), exactly what it was before: the bytes go
// to a temporary file beside it, are flushed to the disk, and only then renamed over it.
// On failure returns false and sets `error` to the path and the reason
// ("shots/a.png: No space left on device"); the temporary file is removed.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error);

} // namespace Tavrel::Engine
