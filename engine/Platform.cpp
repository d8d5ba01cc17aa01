/*
 * Lets an address through only by its scheme and its characters, records it and hands it to
 * `urlOpener` when one is set.
 */
#include "engine/Platform.h"

#include <algorithm>
#include <cctype>

namespace Tavrel::Engine {

bool Platform::OpenURL(std::string_view url) {
    auto startsWith = [url](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            // Only the address is lowercased, so prefixes must be given in lowercase.
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    // A store address must never become a command or a local file.
    const bool allowed = startsWith("https://") || startsWith("http://") || startsWith("market://");
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == ' ' || c == '"' || c == '\'' || c == '`';
    });
    if (!allowed || !clean) return false;
    std::string address(url);
    // Recorded before the opener runs, so an address stays listed even when opening it fails.
    openedUrls.push_back(address);
    return urlOpener ? urlOpener(address) : true;
}

} // namespace Tavrel::Engine
