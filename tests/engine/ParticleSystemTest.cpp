/*
 * Checks a particle effect's whole life: emission counts, ageing, stopping, pooling, seeding and
 * what it finally draws. Most tests build settings with BurstOf, attach a ParticleSystem to an
 * object and step the world in eighths of a second. The first step plays the effect's time 0, so
 * particles born in it have age 0 and n steps bring them to (n - 1) / 8 s. Drawing is checked by
 * handing a RecordingPainter to Draw, which collects the quads in place of a screen.
 */
#include "engine/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ParticlePresets.h"
#include "engine/World.h"

namespace Tavrel::Engine {
namespace {

// Records what an effect draws.
class RecordingPainter : public Painter {
public:
    struct Quad {
        const Texture* texture;
        Vec2 center, size;
        float degrees;
        Color tint;
    };
    std::vector<Quad> quads;
    void DrawQuad(const Texture* texture, Vec2 center, Vec2 size, float degrees, Color tint) override {
        quads.push_back({texture, center, size, degrees, tint});
    }
};

// One burst of `count` particles living `lifetime` seconds, nothing over time.
ParticleSettings BurstOf(int count, float lifetime = 0.5f) {
    ParticleSettings s;
    s.duration = 1.0f;
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, count}};
    s.startLifetime = lifetime;
    s.startSpeed = {1.0f, 3.0f};
    return s;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() : scope(world) { object = world.CreateObject("Effect"); }

    ParticleSystem* Add(ParticleSettings s) { return object->AddComponent<ParticleSystem>(std::move(s)); }
    // An eighth of a second is exact in binary, so repeated steps add up without rounding and the
    // tests can expect something to happen on an exact frame.
    void Run(int frames, float dt = 0.125f) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }

    World world;
    // Declared after `world` because members are built in that order and the scope needs a
    // finished world. It also ends first.
    World::Scope scope;
    GameObject* object;
};

TEST_F(ParticleSystemTest, EmitsItsBurstsAndItsRateExactly) {
    struct Case {
        const char* name;
        ParticleSettings settings;
        int frames;  // of 1/8 s
        std::size_t expected;
    };
    ParticleSettings rate = BurstOf(0, 10.0f);
    rate.rateOverTime = 8.0f;  // one particle a frame
    ParticleSettings twoBursts = BurstOf(5, 10.0f);
    twoBursts.bursts.push_back({0.5f, 3});
    ParticleSettings looping = twoBursts;
    looping.loop = true;
    ParticleSettings capped = BurstOf(50, 10.0f);
    capped.maxParticles = 10;
    // With time starting at 0, the fifth frame plays 0.5 s and fires the second burst: 5 + 3 = 8.
    // The ninth plays 1.0 s, where a loop starts over: 8 + 5 = 13. The rate gives 8 particles in
    // the 1 s cycle and then stops, so 12 frames still show 8.
    const std::vector<Case> cases = {
        {"burst at the start", BurstOf(7, 10.0f), 1, 7},
        {"burst only once per cycle", BurstOf(7, 10.0f), 12, 7},
        {"rate over the whole cycle", rate, 12, 8},
        {"second burst not yet due", twoBursts, 4, 5},
        {"second burst once due", twoBursts, 5, 8},
        {"a loop repeats its bursts", looping, 9, 13},
        {"capacity caps a burst", capped, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = world.CreateObject(c.name);
        auto* ps = o->AddComponent<ParticleSystem>(c.settings);
        Run(c.frames);
        EXPECT_EQ(ps->ParticleCount(), c.expected);
        world.Destroy(o);
    }
}

TEST_F(ParticleSystemTest, ABurstPresetSprays12To20ShardsThatAreGoneWithinASecond) {
    auto* ps = Add(ParticlePresets::Burst(Color::Hex(0x3a7bff)));
    world.Step(1.0f / 60.0f);
    EXPECT_GE(ps->ParticleCount(), 12u);
    EXPECT_LE(ps->ParticleCount(), 20u);
    for (int i = 0; i < 60 && ps->IsAlive(); ++i) world.Step(1.0f / 60.0f);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    auto* ps = Add(BurstOf(6, 0.5f));
    Run(1);  // born, age 0
    Run(3);  // age 0.375
    EXPECT_EQ(ps->ParticleCount(), 6u);
    Run(1);  // age 0.5
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_TRUE(ps->IsEmitting());  // the cycle (1 s) is not over yet
    EXPECT_NEAR(*world.NextFrameTime(), world.clock.time, 1e-9) << "a playing effect keeps the window drawing";
    // Five frames have played up to 0.5 s; four more reach 1.0 s, the end of the cycle. With no
    // particles left either, the effect is no longer alive.
    Run(4);
    EXPECT_FALSE(ps->IsAlive());
    Run(1);
    EXPECT_FALSE(world.NextFrameTime().has_value()) << "a finished one lets it sleep";
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishAndClearRemovesThem) {
    ParticleSettings s = BurstOf(0, 0.5f);
    s.loop = true;
    s.rateOverTime = 16.0f;
    auto* ps = Add(s);
    // At 16 a second about two particles are born each frame, so their ages are staggered. That is
    // why one frame after Stop some have reached 0.5 s and died while younger ones remain.
    Run(4);
    const std::size_t live = ps->ParticleCount();
    ASSERT_GT(live, 0u);
    ps->Stop();
    Run(1);
    EXPECT_LT(ps->ParticleCount(), live);
    EXPECT_GT(ps->ParticleCount(), 0u);
    EXPECT_TRUE(ps->IsAlive());
    Run(4);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    Run(2);
    ASSERT_GT(ps->ParticleCount(), 0u);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0u);
    // Clear removes particles but does not end the emission, unlike Stop, which does the opposite.
    EXPECT_TRUE(ps->IsAlive());  // still emitting
}

TEST_F(ParticleSystemTest, APooledEffectShownAgainRestartsClean) {
    auto* ps = Add(BurstOf(9, 10.0f));
    Run(2);
    ps->Emit(3);
    ASSERT_EQ(ps->ParticleCount(), 12u);
    // Hiding drops all 12 particles at once. When shown again the effect starts from time 0 with
    // its burst of 9, and the 3 emitted by hand do not return.
    object->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_FALSE(ps->IsAlive());

    object->transform.localPosition = {5.0f, 5.0f};  // taken from the pool and moved
    object->SetActive(true);
    Run(1);
    ASSERT_EQ(ps->ParticleCount(), 9u);
    for (const auto& p : ps->Particles()) EXPECT_EQ(p.position, Vec2(5.0f, 5.0f));  // born here, age 0

    // Without playOnEnable it comes back silent until played.
    ps->settings.playOnEnable = false;
    // The setting is read when the object is shown, so it takes hiding and showing again for the
    // change to matter.
    object->SetActive(false);
    object->SetActive(true);
    Run(3);
    EXPECT_FALSE(ps->IsAlive());
}

// Runs in a world of its own with a manual clock, so the seed is the one thing that differs
// between calls. The colours and the steps are the same each time.
std::vector<Vec2> PositionsAfterAFewFrames(std::uint64_t worldSeed) {
    World w({Clock::Mode::Manual, worldSeed});
    World::Scope scope(w);
    GameObject* o = w.CreateObject("Effect");
    auto* ps = o->AddComponent<ParticleSystem>(ParticlePresets::Confetti({Color::Hex(0xff0000), Color::Hex(0x00ff00), Color::Hex(0x0000ff)}));
    for (int i = 0; i < 20; ++i) w.Step(1.0f / 30.0f);
    std::vector<Vec2> out;
    for (const auto& p : ps->Particles()) out.push_back(p.position);
    return out;
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    const auto a = PositionsAfterAFewFrames(42);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, PositionsAfterAFewFrames(42));
    EXPECT_NE(a, PositionsAfterAFewFrames(43));
}

TEST_F(ParticleSystemTest, EffectsLeaveTheWorldsRandomDrawsAlone) {
    World plain;
    Add(ParticlePresets::Confetti({Color::Hex(0xff0000), Color::Hex(0x00ff00), Color::Hex(0x0000ff)}));
    Run(10);
    // Both worlds are built with the same defaults, so their first draws match only if neither
    // creating nor running the effect took a number from world.random.
    EXPECT_EQ(world.random.NextUInt(), plain.random.NextUInt());
}

TEST_F(ParticleSystemTest, StorageIsMadeOnceAndNeverOverfilled) {
    ParticleSettings s = BurstOf(30, 10.0f);
    s.maxParticles = 16;
    s.loop = true;
    s.rateOverTime = 100.0f;
    auto* ps = Add(s);
    Run(20);
    // The burst of 30, the rate and this Emit each ask for more than the 16 slots hold; the
    // surplus is dropped and the storage does not grow.
    ps->Emit(100);
    EXPECT_EQ(ps->ParticleCount(), 16u);
    EXPECT_EQ(ps->Capacity(), 16u);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAndLocalOnesFollowTheEmitter) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        SCOPED_TRACE(space == SimulationSpace::World ? "world" : "local");
        GameObject* o = world.CreateObject("Emitter");
        ParticleSettings s = BurstOf(1, 10.0f);
        s.startSpeed = 0.0f;
        s.simulationSpace = space;
        auto* ps = o->AddComponent<ParticleSystem>(s);
        o->transform.localPosition = {1.0f, 2.0f};
        Run(1);
        // The emitter moves after the birth and no step follows. A local particle must therefore
        // pick up the emitter's position when drawn, while a world one keeps the place it was born
        // at.
        o->transform.localPosition = {4.0f, 6.0f};
        RecordingPainter painter;
        ps->Draw(painter);
        ASSERT_EQ(painter.quads.size(), 1u);
        EXPECT_EQ(painter.quads[0].center, space == SimulationSpace::World ? Vec2(1.0f, 2.0f) : Vec2(4.0f, 6.0f));
        world.Destroy(o);
    }
}

TEST_F(ParticleSystemTest, ParticlesFallSlowDownAndFadeOverTheirLife) {
    ParticleSettings s = BurstOf(1, 1.0f);
    s.startSpeed = 0.0f;
    s.startSize = 0.5f;
    s.gravity = {0.0f, -8.0f};
    s.alphaOverLifetime = ParticleCurve::Lerp(1.0f, 0.0f);
    s.sizeOverLifetime = ParticleCurve::Lerp(1.0f, 2.0f);
    s.startColor = Color::Hex(0xff0000);
    auto* ps = Add(s);
    ps->color = Color(1.0f, 1.0f, 1.0f, 0.5f);  // the renderer's own tint multiplies in
    Run(1);
    // Four steps take the particle to half of its 1 s life. Adding gravity to the speed before
    // moving gives speeds of -1, -2, -3 and -4, so it falls 0.125 * 10 = 1.25.
    Run(4);  // half a second old
    RecordingPainter painter;
    ps->Draw(painter);
    ASSERT_EQ(painter.quads.size(), 1u);
    const auto& q = painter.quads[0];
    EXPECT_EQ(q.texture, nullptr);
    EXPECT_LT(q.center.y, -0.5f);  // fell (semi-implicit: a little over g t^2 / 2 = 1)
    // Halfway along its curve the size factor is 1.5, and 0.5 * 1.5 = 0.75. The alpha curve gives
    // 0.5, which the renderer's tint of 0.5 halves again to 0.25.
    EXPECT_NEAR(q.size.x, 0.75f, 1e-5f);
    EXPECT_NEAR(q.tint.a, 0.25f, 1e-5f);
    EXPECT_EQ(q.tint.r, 1.0f);
    EXPECT_EQ(q.tint.g, 0.0f);
    EXPECT_TRUE(ps->WorldBounds().Contains(q.center));

    // The particle is still alive here, so an empty list shows that `visible` alone holds back the
    // drawing.
    ps->visible = false;
    painter.quads.clear();
    ps->Draw(painter);
    EXPECT_TRUE(painter.quads.empty());
}

} // namespace
} // namespace Tavrel::Engine
