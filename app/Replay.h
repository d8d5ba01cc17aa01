#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Fwd.h"

namespace Tavrel::App {

// How many recorded attempts the profile folder keeps; older ones are removed.
inline constexpr int kReplaysKept = 20;

// A short fingerprint of a file's text (FNV-1a, 16 hex digits): a replay names the level and
// configuration it was played on by theirs.
std::string TextHash(std::string_view text);

// Records every attempt the game scene plays in `world`: the level's and configuration's
// fingerprints, the attempt's seed, the window's size, the booster stock and coins at its
// start, and every frame from the moment play starts with its time step and the pointer and
// back-key input it saw. Each attempt is written to `folder` when it ends (a restart, leaving
// the scene, or `FlushReplays`), and the folder keeps the last kReplaysKept. docs/sim.md
// describes the file.
void InstallReplayRecorder(Engine::World& world, const std::filesystem::path& folder);
// Writes the attempt being recorded, if any (the window is closing).
void FlushReplays(Engine::World& world);
// The replays folder inside a profile folder.
std::filesystem::path ReplayFolder(const std::filesystem::path& profileDir);

// `match3 replay FILE [--trace]`: plays a recorded attempt headless and prints the same JSON as
// `sim`. Returns 0 when it ends as recorded, 1 when it ends elsewhere or never settles, 2 for
// bad arguments, an unreadable file, or a level or configuration changed since.
int RunReplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
std::string ReplayUsageText();

} // namespace Tavrel::App
