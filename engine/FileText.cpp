/*
 * Reads a file whole in binary mode, so line endings and zero bytes arrive unchanged.
 */
#include "engine/FileText.h"

#include <fstream>
#include <sstream>

namespace Tavrel::Engine {

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace Tavrel::Engine
