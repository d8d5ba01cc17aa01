#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "game/common/PiecePick.h"

using namespace Tavrel;
using Engine::GameObject;
using Engine::Vec2;

namespace {

struct Drawn : Engine::Renderer {};

// A board's worth of pieces under a few pools, as the game scene holds them: the pools under
// a scaled and moved root, one pool turned, pieces pressed (scaled), turned, mid-swap
// (between cells), overlapping with equal and with different drawing orders, hidden and
// disabled ones, a round one, and boxes with an offset.
struct Scene {
    Engine::World world;
    std::vector<GameObject*> pieces;

    explicit Scene(Vec2 rootAt, Vec2 rootScale, float cell) {
        GameObject* root = world.CreateObject("root");
        root->transform.localPosition = rootAt;
        root->transform.localScale = rootScale;
        std::vector<GameObject*> pools;
        for (int p = 0; p < 5; ++p) {
            GameObject* pool = world.CreateObject("pool" + std::to_string(p), root);
            pool->transform.localPosition = {0.25f * static_cast<float>(p), -0.5f * static_cast<float>(p)};
            if (p == 3) pool->transform.localRotation = 30.0f;
            if (p == 4) pool->transform.localScale = {1.5f, -0.75f};
            pools.push_back(pool);
        }
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const int k = x + y * 9;
                GameObject* piece = world.CreateObject("piece" + std::to_string(k), pools[static_cast<std::size_t>(k % 5)]);
                piece->transform.localPosition = {static_cast<float>(x) * cell - 4.0f * cell,
                                                  4.0f * cell - static_cast<float>(y) * cell};
                if (k % 7 == 0) piece->transform.localScale = {1.1f, 1.1f};
                if (k % 11 == 0) piece->transform.localRotation = 12.0f;
                if (k % 13 == 0) piece->transform.localPosition.x += 0.5f * cell;  // mid-swap
                piece->AddComponent<Drawn>()->sortingOrder = k % 17 == 0 ? 1 : 0;
                if (k % 19 == 0) {
                    piece->AddComponent<Engine::CircleCollider2D>()->radius = 0.5f * cell;
                } else {
                    auto* box = piece->AddComponent<Engine::BoxCollider2D>();
                    box->size = {cell, cell};
                    // Turned pieces with an offset: the turn moves the box.
                    if (k % 23 == 0 || k % 22 == 0) box->offset = {0.3f * cell, -0.2f * cell};
                }
                pieces.push_back(piece);
            }
        }
        pieces[5]->SetActive(false);
        pieces[6]->GetComponent<Engine::Collider2D>()->SetEnabled(false);
        // Enabled again later than the pieces made after them: ties now go their way.
        for (int k : {13, 26, 40, 41}) {
            auto* c = pieces[static_cast<std::size_t>(k)]->GetComponent<Engine::Collider2D>();
            c->SetEnabled(false);
            c->SetEnabled(true);
        }
        // A piece moved to another pool where it stands, one hung under another piece, and
        // one at the top of the world with no parent at all.
        pieces[30]->transform.SetParent(&pools[3]->transform);
        pieces[31]->transform.SetParent(&pieces[32]->transform);
        pieces[31]->transform.localPosition = {0.4f * cell, 0.3f * cell};
        pieces[33]->transform.SetParent(nullptr);
        // A pool moved and turned after its pieces were enabled.
        pools[2]->transform.localPosition += Vec2{0.3f * cell, 0.1f * cell};
        pools[2]->transform.localRotation = -7.0f;
    }

    // Every point asked: each cell's centre and corners, the edges between cells to the bit,
    // and points strewn over the board and around it.
    std::vector<Vec2> Points() {
        std::vector<Vec2> points;
        for (GameObject* piece : pieces) {
            const Engine::Collider2D* c = piece->GetComponent<Engine::Collider2D>();
            const Engine::Rect r = c->WorldBounds();
            for (Vec2 p : {r.Center(), r.min, r.max, Vec2{r.min.x, r.max.y}, Vec2{r.max.x, r.Center().y}}) {
                points.push_back(p);
                points.push_back({std::nextafter(p.x, -1e30f), std::nextafter(p.y, 1e30f)});
                points.push_back({std::nextafter(p.x, 1e30f), std::nextafter(p.y, -1e30f)});
            }
        }
        Engine::Random random(5);
        const Engine::Rect all = pieces.front()->GetComponent<Engine::Collider2D>()->WorldBounds();
        const float spread = 12.0f * (all.max.x - all.min.x);
        for (int i = 0; i < 4000; ++i) {
            points.push_back(all.Center() + Vec2{random.Range(-spread, spread), random.Range(-spread, spread)});
        }
        return points;
    }
};

TEST(PiecePickTest, PicksTheColliderTheFullWalkPicksEverywhere) {
    struct Case {
        const char* name;
        Vec2 rootAt;
        Vec2 rootScale;
        float cell;
    };
    const Case cases[] = {
        {"game-sized", {0.0f, -0.4f}, {1.0f, 1.0f}, 1.0f},
        {"fitted to a small screen", {0.3f, 1.7f}, {0.62f, 0.62f}, 1.28f},
        {"pixel units", {540.0f, 960.0f}, {1.0f, 1.0f}, 120.0f},
        // Far from the origin, with the offsets cancelling out: the rounding of the walk is
        // that of the large numbers, not of the small result.
        {"far parents", {1.0e6f, -1.0e6f}, {1.0f, 1.0f}, 1.0f},
        {"mirrored", {2.0f, 0.0f}, {-1.0f, 1.0f}, 0.5f},
        // Far parents and large cells: the axes worked out through a far parent carry that
        // parent's rounding, times every unit a piece stands away from the pool.
        {"far parents, large cells", {1.0e6f + 0.3f, -1.0e6f}, {1.3f, 1.3f}, 10000.0f},
    };
    for (const Case& c : cases) {
        Scene scene(c.rootAt, c.rootScale, c.cell);
        if (std::string(c.name).starts_with("far parents")) {
            // A pool moved back near the origin under the far root.
            scene.pieces[1]->transform.Parent()->localPosition = {-1.0e6f, 1.0e6f};
        }
        int hits = 0;
        for (Vec2 p : scene.Points()) {
            Engine::Collider2D* expected = scene.world.physics.OverlapPoint(p);
            Engine::Collider2D* picked = Game::Common::PickCollider(scene.world.physics, p);
            ASSERT_EQ(picked, expected) << c.name << " at (" << p.x << ", " << p.y << ")";
            hits += expected != nullptr;
        }
        EXPECT_GT(hits, 300) << c.name << ": the points reach the pieces";
    }
}

} // namespace
