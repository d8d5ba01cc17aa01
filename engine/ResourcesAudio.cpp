/*
 * Loads sound clips by path through Resources::Find and caches them under the full path, where
 * clips set from code also live and so win over files.
 */
#include <string>

#include "engine/AudioClip.h"
#include "engine/Resources.h"

namespace Tavrel::Engine {

std::shared_ptr<AudioClip> Resources::LoadClip(std::string_view path) {
    if (auto it = clips.find(std::string(path)); it != clips.end()) return it->second;
    auto file = Find(path, {".wav", ".ogg"});
    if (!file) return nullptr;  // not cached: a clip generated later is still found
    // "Sounds/Error" is the clip "Error".
    const std::size_t slash = path.find_last_of("/\\");
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    auto clip = AudioClip::Load(*file, std::move(name));
    // A failed load is not cached either, so the next call tries the file again.
    if (clip) clips.emplace(std::string(path), clip);
    return clip;
}

void Resources::SetClip(std::string path, std::shared_ptr<AudioClip> clip) {
    if (clip) {
        clips[std::move(path)] = std::move(clip);
    } else {
        // A null clip removes the entry, and the next LoadClip looks for a file again.
        clips.erase(path);
    }
}

} // namespace Tavrel::Engine
