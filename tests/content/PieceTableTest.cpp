#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "content/BoardTemplates.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "game/common/CellTokens.h"
#include "game/common/LevelTile.h"
#include "game/common/PieceKinds.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::Common;
namespace fs = std::filesystem;

bool HasPictureFile(const std::string& name) {
    const fs::path game = fs::path(M3_SOURCE_ASSETS) / "Game";
    return fs::exists(game / (name + ".svg")) || fs::exists(game / (name + ".png"));
}

// A new kind of piece is one row of the table plus its picture: the row alone must bring its
// template, and the row must name a picture file, a token of the board pictures and a
// level record, or this fails.
TEST(PieceTable, EveryRowHasItsTemplatePictureTokenAndLevelRecord) {
    Engine::World world;
    Engine::World::Scope scope(world);
    Content::RegisterBoardTemplates(world.resources);
    std::set<std::string> names;
    std::set<std::string> tokens;
    std::set<std::string> paths;
    std::set<std::pair<TileKind, int>> kinds;
    for (const TileRow& row : kTileRows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "a name of two rows";
        EXPECT_TRUE(paths.insert(row.templatePath).second) << "a template of two rows";
        EXPECT_TRUE(kinds.insert({row.kind, row.value}).second) << "a kind and value of two rows";
        EXPECT_EQ(FindTileRow(row.kind, row.value), &row);

        Engine::GameObject* made = world.Instantiate(row.templatePath);
        ASSERT_NE(made, nullptr) << "no template at " << row.templatePath;
        const auto* sprite = made->GetComponent<Engine::Sprite>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->sortingOrder, row.order);
        if (row.kind == TileKind::Background) {
            // Drawn flat in the theme's shades unless a file ships.
            EXPECT_STREQ(row.token, "");
            continue;
        }
        EXPECT_TRUE(HasPictureFile(row.name)) << "no picture file Game/" << row.name;
        ASSERT_STRNE(row.token, "") << "no token in the board pictures";
        EXPECT_TRUE(tokens.insert(row.token).second) << "a token of two rows";
        EXPECT_EQ(FindTileRowByToken(row.token), &row);
        if (row.kind == TileKind::Element) {
            EXPECT_EQ(ElementFromToken(row.token), static_cast<ElementType>(row.value));
            EXPECT_EQ(ElementToken(static_cast<ElementType>(row.value)), row.token);
            continue;
        }
        EXPECT_EQ(TileRowOf(*made), &row) << "its template makes a piece of another row";
        EXPECT_EQ(made->tag, "Tile");
        // The level files name it as the row does.
        const auto record = CellFromToken(row.token);
        ASSERT_NE(record, nullptr) << "level files have no " << LevelRecordType(row) << " named " << row.name;
        EXPECT_EQ(CellToken(record.get()), row.token);
    }
    for (const EffectRow& row : kEffectRows) {
        if (row.kind == EffectKind::Hud) continue;
        EXPECT_TRUE(world.resources.HasTemplate(EffectTemplatePath(row))) << row.name;
    }
}

} // namespace
} // namespace Tavrel::Tests
