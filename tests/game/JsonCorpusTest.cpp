#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/JsonReader.h"
#include "game/common/GameConfiguration.h"
#include "game/common/Level.h"

namespace {

using namespace Tavrel::Game::Common;
namespace fs = std::filesystem;

template <class T>
void ExpectRefused(const std::string& name, const std::string& text, const char* loader) {
    try {
        Tavrel::Core::JsonReader reader;
        (void)reader.Deserialize<T>(name, text);
        ADD_FAILURE() << loader << " loaded " << name;
    } catch (const Tavrel::Core::JsonLoadError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind(name + ": ", 0), 0u) << message;
        EXPECT_GT(e.Detail().size(), 10u) << message;
    }
}

// None of the parser test files is a level or a configuration, valid JSON or not: each is
// refused with a message, and none may crash the loaders (deep nesting, broken UTF-8, ...).
TEST(JsonCorpus, LevelAndConfigurationLoadersRefuseEveryFile) {
    const fs::path folder = fs::path(M3_CORPUS_DIR) / "json-test-suite";
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string name = entry.path().filename().string();
        ExpectRefused<Level>(name, text.str(), "the level loader");
        ExpectRefused<GameConfiguration>(name, text.str(), "the configuration loader");
        ++files;
    }
    EXPECT_GT(files, 300);
}

} // namespace
