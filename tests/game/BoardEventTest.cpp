#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/common/BoardEvent.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;

// The trace table of docs/sim.md: each event's word and the keys its entries carry beside
// t, score and event (keys nested in parentheses belong to the entries of a list).
std::map<std::string, std::set<std::string>> DocumentedEvents() {
    std::ifstream in(std::string(M3_TEST_DATA) + "/../../docs/sim.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const auto start = doc.find("### Trace entries");
    std::map<std::string, std::set<std::string>> events;
    if (start == std::string::npos) return events;
    std::istringstream lines(doc.substr(start));
    std::string line;
    const std::regex row(R"(^\| `(\w+)` \| ([^|]*)\|)");
    const std::regex word("`(\\w+)`");
    std::getline(lines, line);  // the heading
    while (std::getline(lines, line) && line.rfind("#", 0) != 0) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        std::string keys = m[2];
        keys = std::regex_replace(keys, std::regex(R"(\([^)]*\))"), "");
        std::set<std::string>& set = events[m[1]];
        for (std::sregex_iterator it(keys.begin(), keys.end(), word), end; it != end; ++it) set.insert((*it)[1]);
    }
    return events;
}

// Every record's JSON form carries the keys the doc lists for its word, no more and no
// fewer, and every word the doc lists is a record: the trace cannot drift from its doc.
TEST(BoardEvent, EachKindIsWrittenWithTheKeysTheDocumentationLists) {
    const auto documented = DocumentedEvents();
    ASSERT_FALSE(documented.empty()) << "no trace table in docs/sim.md";
    std::set<std::string> written;
    for (const BoardEventKind kind : kAllBoardEventKinds) {
        BoardEvent event;
        event.kind = kind;
        const nlohmann::ordered_json json = ToJson(event);
        const std::string name = BoardEventName(kind);
        SCOPED_TRACE(name);
        written.insert(name);
        ASSERT_GE(json.size(), 3u);
        auto it = json.begin();
        EXPECT_EQ(it.key(), "t");
        EXPECT_EQ((++it).key(), "score");
        EXPECT_EQ((++it).key(), "event");
        EXPECT_EQ(json["event"], name);
        std::set<std::string> keys;
        for (++it; it != json.end(); ++it) keys.insert(it.key());
        const auto doc = documented.find(name);
        ASSERT_NE(doc, documented.end()) << "not in the trace table";
        EXPECT_EQ(keys, doc->second);
    }
    for (const auto& [name, keys] : documented) EXPECT_TRUE(written.count(name)) << name << " is documented but no record";
}

TEST(BoardEvent, APassIsWrittenWithItsMatchesAndTheSpecialPiecesItMade) {
    BoardEvent event;
    event.kind = BoardEventKind::Pass;
    event.t = 1.23456;
    event.score = 120;
    event.pass.player = true;
    event.pass.matches.push_back({MatchType::Vertical, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}});
    event.pass.created.push_back({SpecialPieceKind::HorizontalStriped, CandyColor::Red, 0, 2});
    event.pass.created.push_back({SpecialPieceKind::ColorBomb, std::nullopt, 4, 4});
    EXPECT_EQ(ToJson(event).dump(),
              R"({"t":1.235,"score":120,"event":"pass","player":true,)"
              R"("matches":[{"type":"Vertical","cells":[[0,0],[0,1],[0,2],[0,3]]}],)"
              R"("created":[{"kind":"HorizontalStriped","color":"Red","x":0,"y":2},)"
              R"({"kind":"ColorBomb","color":null,"x":4,"y":4}]})");
}

} // namespace
} // namespace Tavrel::Tests
