/*
 * Builds and plays the board's short pooled effects: popping candies, line beams, blasts, booster
 * strikes and rising points. Each effect function returns a builder that gives a root object one
 * BoardFxPlayer and registers sprites or particle systems with it. On showing, OnEnable clears the
 * last use, and Dress must follow it with the cue, since OnEnable empties that. Update then calls
 * Pose with the time since the start, and Pose works out each sprite from that time rather than
 * from the previous frame. A cue's delay moves sprites, particles and the return to the pool
 * together.
 */
#include "content/BoardFx.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/AutoKillPooled.h"
#include "core/Theme.h"
#include "engine/GameObject.h"
#include "engine/ParticlePresets.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Tween.h"
#include "engine/UIText.h"
#include "engine/UITextRaster.h"
#include "engine/World.h"
#include "game/common/PieceKinds.h"

namespace Tavrel::Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Sprite;
using Engine::Vec2;
using Game::Common::CandyColor;
using Game::Common::FxCue;

namespace {

// Over the pieces (0) and the ice on them (1); beams and rings over the bursts (5).
constexpr int kGhostOrder = 3;
constexpr int kBeamOrder = 6;
constexpr int kStrikeOrder = 7;
// The highest order used here, so the points stay readable over bursts, beams and the strike.
constexpr int kScoreOrder = 9;

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Counterclockwise from the x axis: (1, 0) gives 0 and (0, 2) gives 90. A zero vector gives 0, so
// a line of no length lies flat.
float Degrees(Vec2 d) { return std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>; }

float Length(Vec2 d) { return std::sqrt(d.x * d.x + d.y * d.y); }

// The candy's effect colour, paled toward white; white for a cue of no colour.
Color Tint(const std::optional<Color>& candy, float towardWhite) {
    if (!candy) return Color::White();
    return Color::Lerp(*candy, Color::White(), towardWhite);
}

// Packs the channels as 0xAARRGGBB. Clamping comes before rounding so that a value above 1 cannot
// spill into the next channel; 0.5 becomes 128.
std::uint32_t Argb(Color c) {
    const auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255.0f)); };
    return channel(c.a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// The nearest point of segment a-b to p.
Vec2 OnSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    const float len2 = d.x * d.x + d.y * d.y;
    // A segment of no length has only this point, and the division below would be by zero.
    if (len2 <= 0.0f) return a;
    // Projects p onto the line and clamps to the ends. For a = (0, 0), b = (8, 0) and p = (3, 1),
    // t = 24 / 64 = 0.375, which gives (3, 0).
    const float t = Clamp01(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2);
    return a + d * t;
}

// The points as fat digits in the candy's colour with a dark outline.
std::shared_ptr<Engine::Texture> PointsPicture(Engine::World& world, int points, const std::optional<Color>& candy) {
    Core::Theme& theme = Core::Theme::Of(world);
    Engine::TextRequest request;
    request.text = std::to_string(points);
    request.fontFile = Engine::Text::kDefaultBoldFont;
    request.pixelSize = 72;
    // Keeps the tint's red, green and blue but forces full alpha; fading is left to the sprite's
    // colour in Pose.
    request.color = 0xFF000000u | (Argb(Tint(candy, 0.25f)) & 0xFFFFFFu);
    request.outline = 7;
    request.outlineColor = Argb(theme.Colour("boardFxPointsOutline"));
    request.shadowY = 4;
    request.shadowColor = Argb(theme.Colour("boardFxPointsShadow"));
    return Engine::TextRasterCache::Shared().Get(request).texture;
}

} // namespace

Color CandyFxColor(Engine::World& world, CandyColor color) {
    const Game::Common::EffectRow* row = Game::Common::FindEffectRow(Game::Common::EffectKind::CandyExplosion, static_cast<int>(color));
    // A missing row or an empty colour name falls back to white.
    return row && *row->colour ? Core::Theme::Of(world).Colour(row->colour) : Color::White();
}

// The object is reused, so whatever an earlier cue changed and this use relies on has to be set
// back here.
void BoardFxPlayer::OnEnable() {
    shownAt = GetWorld().clock.time;
    cue = {};
    particlesHeld = false;
    origin = GetTransform().Position();
    // Dress may have lengthened the kill time by a delay, so it goes back to the plain lifetime.
    if (auto* kill = GetComponent<Core::AutoKillPooled>()) kill->time = lifetime;
    Pose(0.0f);
}

// Stops new particles and removes the ones already out, so that nothing shows during a delay. The
// flag lets StartHeldParticles know there is something to start.
void BoardFxPlayer::HoldParticles() {
    for (auto& handle : particles) {
        if (Engine::ParticleSystem* system = handle.Get()) {
            system->Stop();
            system->Clear();
        }
    }
    particlesHeld = true;
}

// Update calls this on every frame after the start; the flag makes Play run once per hold instead
// of once per frame.
void BoardFxPlayer::StartHeldParticles() {
    if (!particlesHeld) return;
    particlesHeld = false;
    for (auto& handle : particles) {
        if (Engine::ParticleSystem* system = handle.Get()) system->Play();
    }
}

// Call it once the object is enabled and in its place: it reads the root's position and measures
// the delay from shownAt.
void BoardFxPlayer::Dress(const FxCue& c) {
    cue = c;
    // Cleared first, so a cue without a colour does not inherit the one from the last use.
    candyColour.reset();
    if (cue.color) candyColour = CandyFxColor(GetWorld(), *cue.color);
    origin = GetTransform().Position();
    // Moves the beams' starting point onto the line when the object stands beside it.
    if (cue.lineFrom && cue.lineTo) origin = OnSegment(origin, *cue.lineFrom, *cue.lineTo);
    if (auto* sparks = lineSparks.Get()) {
        if (cue.lineFrom && cue.lineTo) {
            const Vec2 d = *cue.lineTo - *cue.lineFrom;
            // Centres the spark box on the line, turns it along the line and stretches it to the
            // full length: from (-4, 0) to (4, 0) it sits at (0, 0), unturned and 8 wide.
            sparks->GetTransform().SetPosition((*cue.lineFrom + *cue.lineTo) * 0.5f);
            sparks->GetTransform().localRotation = Degrees(d);
            sparks->settings.shape.boxSize.x = Length(d);
        }
        if (cue.color) sparks->settings.startColor = {Tint(candyColour, 0.2f), Color::White()};
    }
    // The digits are drawn once per number and colour (the text cache shares them).
    for (FxPart& part : parts) {
        if (part.motion != FxMotion::Rise) continue;
        // With no points the texture is cleared, so a reused object cannot show its previous
        // number.
        if (Sprite* sprite = part.sprite.Get()) sprite->texture = cue.points > 0 ? PointsPicture(GetWorld(), cue.points, candyColour) : nullptr;
    }
    if (cue.delay > 0.0f) {
        HoldParticles();
        // The pool takes it back as much later, and a fast-forwarded clock stops by then.
        if (auto* kill = GetComponent<Core::AutoKillPooled>()) {
            // A lifetime of 1 s with a delay of 0.3 s returns to the pool 1.3 s after showing.
            kill->time = lifetime + cue.delay;
            GetWorld().RequestFrameAt(shownAt + kill->time);
        }
        // A second stop at the moment the effect begins, so a fast-forwarded clock does not jump
        // over its start.
        GetWorld().RequestFrameAt(shownAt + cue.delay);
    }
    // Negative time puts the parts before their start: a ghost with a picture stands in its cell
    // and the rest stay hidden.
    Pose(-cue.delay);
}

void BoardFxPlayer::Update() {
    // Below zero while the delay runs: 0.1 s after showing with a delay of 0.3 s gives -0.2, and
    // the particles stay held.
    const float seconds = static_cast<float>(GetWorld().clock.time - shownAt) - cue.delay;
    if (seconds >= 0.0f) StartHeldParticles();
    Pose(seconds);
    // The pose changes with time alone, so the next frame has to be asked for while the effect is
    // enabled.
    GetWorld().RequestAnimationFrame();
}

// Takes seconds since the effect's start, delay already removed. Each part runs on its own clock,
// and p goes from 0 to 1 over its duration.
void BoardFxPlayer::Pose(float seconds) {
    const Vec2 here = GetTransform().Position();
    const float cell = 1.0f;
    for (const FxPart& part : parts) {
        Sprite* sprite = part.sprite.Get();
        if (!sprite) continue;
        Engine::Transform& t = sprite->GetTransform();
        const float local = seconds - part.start;
        // A part with no duration counts as over at once, which also avoids dividing by zero.
        const float p = part.seconds > 0.0f ? local / part.seconds : 1.0f;
        // Before its pop the piece stands still in its cell, as it stood on the board.
        if (local < 0.0f && part.motion == FxMotion::Pop && cue.picture) {
            // The sprite may still have the scale and alpha of its last pop, so all of them are
            // set again.
            sprite->texture = cue.picture;
            sprite->size = {cell, cell};
            t.SetPosition(here);
            t.localScale = {1.0f, 1.0f};
            t.localRotation = 0.0f;
            sprite->color = Color::White();
            continue;
        }
        // Not yet begun or over: nothing shows.
        if (local < 0.0f || p >= 1.0f) {
            // Hiding touches only the alpha; a motion sets the other values itself once its part
            // begins.
            sprite->color.a = 0.0f;
            continue;
        }
        switch (part.motion) {
        case FxMotion::Pop: {
            if (!cue.picture) {
                sprite->color.a = 0.0f;
                break;
            }
            sprite->texture = cue.picture;
            sprite->size = {cell, cell};
            t.SetPosition(here);
            // A quick swell, then it shrinks to nothing as it fades.
            const float grow = 0.25f;
            // Goes from 1 to 1.3 in the first quarter, then down to 0.3; both branches give 1.3 at
            // p = 0.25, so there is no jump. The alpha reaches 0 as the scale reaches 0.3, which
            // hides what is left.
            const float scale = p < grow ? 1.0f + 0.3f * Engine::EaseValue(Engine::Ease::OutQuad, p / grow)
                                         : 1.3f - 1.0f * Engine::EaseValue(Engine::Ease::InQuad, (p - grow) / (1.0f - grow));
            t.localScale = {scale, scale};
            sprite->color = Color::White();
            sprite->color.a = p < grow ? 1.0f : 1.0f - Engine::EaseValue(Engine::Ease::InQuad, (p - grow) / (1.0f - grow));
            break;
        }
        case FxMotion::Sweep: {
            if (!cue.lineFrom || !cue.lineTo) {
                sprite->color.a = 0.0f;
                break;
            }
            // The sign of toward picks the end of the line, so two parts with 1 and -1 cover both
            // directions from the origin.
            const Vec2 end = part.toward > 0.0f ? *cue.lineTo : *cue.lineFrom;
            const Vec2 d = end - origin;
            const float full = Length(d);
            // The beam runs out in the first 45 % of its time, then thins and fades.
            const float run = Clamp01(p / 0.45f);
            const float length = std::max(0.05f, full * Engine::EaseValue(Engine::Ease::OutCubic, run));
            // When the origin already lies on this end there is no direction to divide out, so the
            // beam points along x.
            const Vec2 dir = full > 0.0f ? d / full : Vec2{1.0f, 0.0f};
            // The position is the sprite's centre, so moving it by half the length keeps the near
            // end on the origin: a beam 4 long is centred 2 away.
            t.SetPosition(origin + dir * (length * 0.5f));
            t.localRotation = Degrees(dir);
            t.localScale = {1.0f, 1.0f};
            const float fade = p < 0.45f ? 0.0f : (p - 0.45f) / 0.55f;
            // At full fade 40 % of the width is left: a span of 0.6 narrows to 0.24.
            sprite->size = {length, part.span * cell * (1.0f - 0.6f * fade)};
            sprite->color = Tint(candyColour, 0.45f);
            sprite->color.a = 1.0f - Engine::EaseValue(Engine::Ease::InQuad, fade);
            break;
        }
        case FxMotion::Reach: {
            // Hides the beam when the source is in practically the same place, and so keeps full
            // above zero for the division below.
            if (!cue.source || Length(here - *cue.source) < 0.1f * cell) {
                sprite->color.a = 0.0f;
                break;
            }
            const Vec2 d = here - *cue.source;
            const float full = Length(d);
            const float run = Clamp01(p / 0.35f);
            // Starts at 0.05 so that the beam has some length on its first frame, then grows from
            // the source toward this cell.
            const float length = std::max(0.05f, full * Engine::EaseValue(Engine::Ease::OutQuad, run));
            const Vec2 dir = d / full;
            t.SetPosition(*cue.source + dir * (length * 0.5f));
            t.localRotation = Degrees(dir);
            t.localScale = {1.0f, 1.0f};
            sprite->size = {length, part.span * cell};
            sprite->color = Tint(candyColour, 0.55f);
            sprite->color.a = p < 0.35f ? 1.0f : 1.0f - Engine::EaseValue(Engine::Ease::InQuad, (p - 0.35f) / 0.65f);
            break;
        }
        case FxMotion::Ring:
        case FxMotion::Flash: {
            // An area in the cue replaces the square that the part's span would give.
            const Vec2 area = cue.area ? *cue.area : Vec2{part.span * cell, part.span * cell};
            t.SetPosition(here);
            t.localRotation = 0.0f;
            const bool ring = part.motion == FxMotion::Ring;
            // A ring grows from 0.25 to 1.1 of its size, a flash from 0.7 to 1.05. A ring with a
            // span of 3.6 thus ends 3.96 cells wide.
            const float scale = ring ? 0.25f + 0.85f * Engine::EaseValue(Engine::Ease::OutCubic, p)
                                     : 0.7f + 0.35f * Engine::EaseValue(Engine::Ease::OutQuad, p);
            t.localScale = {scale, scale};
            sprite->size = area;
            sprite->color = ring ? Color::White() : Tint(candyColour, 0.6f);
            // The ring holds its brightness longer than the flash: halfway through, their alphas
            // are 0.75 and 0.225.
            sprite->color.a = ring ? 1.0f - Engine::EaseValue(Engine::Ease::InQuad, p)
                                   : 0.9f * (1.0f - Engine::EaseValue(Engine::Ease::OutQuad, p));
            break;
        }
        case FxMotion::Rise: {
            if (cue.points <= 0) {
                sprite->color.a = 0.0f;
                break;
            }
            // Dress supplies this texture, so there may be none yet when OnEnable poses the parts.
            if (!sprite->texture) {
                sprite->color.a = 0.0f;
                break;
            }
            // As tall as 0.55 of a cell, keeping the digits' shape.
            const float h = 0.55f * cell;
            // The floor of 1 avoids dividing by a zero height. A picture of 200 x 100 gives an
            // aspect of 2 and a sprite of 1.1 x 0.55.
            const float aspect = static_cast<float>(sprite->texture->Width()) / std::max(1, sprite->texture->Height());
            sprite->size = {h * aspect, h};
            t.SetPosition(here + Vec2{0.0f, 0.9f * cell * Engine::EaseValue(Engine::Ease::OutQuad, p)});
            // Grows from 0.6 to 1.1 by 15 % of the time and settles at 1 by 25 %; the pieces agree
            // where they meet.
            const float pop = p < 0.15f ? 0.6f + 0.5f * (p / 0.15f) : (p < 0.25f ? 1.1f - (p - 0.15f) : 1.0f);
            t.localScale = {pop, pop};
            sprite->color = Color::White();
            sprite->color.a = p < 0.6f ? 1.0f : 1.0f - (p - 0.6f) / 0.4f;
            break;
        }
        case FxMotion::Strike: {
            // Swings in from the upper right, strikes the cell at 55 % of its time, bounces
            // back a little and fades.
            const float strike = 0.55f;
            Vec2 offset;
            float turn;
            // Both halves use offset (0.18, 0.3) and a turn of -12 degrees at the moment of the
            // strike, so the swing passes into the bounce without a jump. The first half speeds up
            // into the hit, the second slows down out of it.
            if (p < strike) {
                const float e = Engine::EaseValue(Engine::Ease::InQuad, p / strike);
                offset = Vec2{0.9f, 1.5f} * (1.0f - e) + Vec2{0.18f, 0.3f} * e;
                turn = 40.0f * (1.0f - e) - 12.0f * e;
            } else {
                const float e = Engine::EaseValue(Engine::Ease::OutQuad, (p - strike) / (1.0f - strike));
                offset = Vec2{0.18f, 0.3f} * (1.0f - e) + Vec2{0.35f, 0.6f} * e;
                turn = -12.0f * (1.0f - e) + 5.0f * e;
            }
            t.SetPosition(here + offset * cell);
            t.localRotation = turn;
            t.localScale = {1.0f, 1.0f};
            // The width is 0.62 of the height: a span of 1.5 gives 0.93 x 1.5 cells.
            sprite->size = {part.span * cell * 0.62f, part.span * cell};
            sprite->color = Color::White();
            sprite->color.a = p < 0.8f ? 1.0f : 1.0f - (p - 0.8f) / 0.2f;
            break;
        }
        }
    }
}

namespace {

// Adds a child sprite and registers it with the player. A null picture leaves the texture to be
// filled in from the cue.
Sprite* AddPart(GameObject& root, BoardFxPlayer& player, const char* name, const char* picture, FxMotion motion,
                int order, float start, float seconds, float span = 1.0f, float toward = 1.0f) {
    GameObject* child = root.GetWorld().CreateObject(name, &root);
    auto* sprite = child->AddComponent<Sprite>();
    if (picture) sprite->texture = root.GetWorld().resources.LoadTexture(std::string(kFxPictureFolder) + picture);
    sprite->sortingOrder = order;
    // Stays invisible until Pose first reaches the part.
    sprite->color.a = 0.0f;
    player.parts.push_back({Engine::Handle<Sprite>(sprite), motion, start, seconds, span, toward});
    return sprite;
}

Engine::ParticleSystem* AddParticles(GameObject& root, BoardFxPlayer& player, const Engine::ParticleSettings& settings,
                                     int order = 5, const char* name = nullptr) {
    // A name gives the system its own child object, which can be moved and turned without taking
    // the root along; otherwise it sits on the root.
    GameObject* host = name ? root.GetWorld().CreateObject(name, &root) : &root;
    auto* particles = host->AddComponent<Engine::ParticleSystem>(settings);
    particles->sortingOrder = order;
    player.particles.emplace_back(particles);
    return particles;
}

Color Palette(GameObject& root, const char* name) { return Core::Theme::Of(root.GetWorld()).Colour(name); }

// The player and the pool timer start with the same lifetime, and OnEnable later restores the
// timer from the player's copy. It has to last at least until the latest part ends.
BoardFxPlayer& Player(GameObject& root, float lifetime) {
    auto* player = root.AddComponent<BoardFxPlayer>();
    player->lifetime = lifetime;
    root.AddComponent<Core::AutoKillPooled>()->time = lifetime;
    return *player;
}

} // namespace

Engine::TemplateBuilder CandyPopEffect(CandyColor color) {
    return [color](GameObject& root) {
        BoardFxPlayer& player = Player(root, 1.0f);
        // No picture is named because the ghost shows the popped piece, which comes with the cue.
        AddPart(root, player, "Ghost", nullptr, FxMotion::Pop, kGhostOrder, 0.0f, 0.28f);
        AddPart(root, player, "Flash", "Glow", FxMotion::Flash, 4, 0.0f, 0.22f, 1.3f);
        AddParticles(root, player, Engine::ParticlePresets::Burst(CandyFxColor(root.GetWorld(), color)));
    };
}

Engine::TemplateBuilder LineSweepEffect(bool horizontal) {
    return [horizontal](GameObject& root) {
        BoardFxPlayer& player = Player(root, 1.0f);
        AddPart(root, player, "BeamOut", "Beam", FxMotion::Sweep, kBeamOrder, 0.0f, 0.45f, 0.6f, 1.0f);
        AddPart(root, player, "BeamBack", "Beam", FxMotion::Sweep, kBeamOrder, 0.0f, 0.45f, 0.6f, -1.0f);
        AddPart(root, player, "Flash", "Glow", FxMotion::Flash, 5, 0.0f, 0.3f, 1.8f);
        // Sparks all along the line, in a thin box that the cue stretches.
        Engine::ParticleSettings sparks = Engine::ParticlePresets::Burst(Palette(root, "stripedBurst"));
        // Leaves room for the largest burst below, 36 sparks.
        sparks.maxParticles = 40;
        sparks.bursts = {{0.0f, 28, 36}};
        sparks.startSpeed = {0.5f, 2.0f};
        sparks.gravity = {0.0f, 0.0f};
        sparks.shape.type = Engine::EmitterShape::Box;
        // Only a starting size: Dress replaces the width with the line's length when the cue gives
        // both ends.
        sparks.shape.boxSize = {9.0f, 0.35f};
        sparks.shape.angle = 180.0f;
        auto* line = AddParticles(root, player, sparks, 6, "Sparks");
        // This turn holds for a cue without a line; with one, Dress sets the angle from its ends.
        if (!horizontal) line->GetTransform().localRotation = 90.0f;
        // Dress finds the system to stretch through this handle.
        player.lineSparks = Engine::Handle<Engine::ParticleSystem>(line);
    };
}

Engine::TemplateBuilder WrappedBlastEffect() {
    return [](GameObject& root) {
        BoardFxPlayer& player = Player(root, 1.0f);
        // A span of 3 covers the candy's cell and its neighbours on each side, unless the cue
        // brings its own area.
        AddPart(root, player, "Blast", "Blast", FxMotion::Ring, kBeamOrder, 0.0f, 0.45f, 3.0f);
        AddPart(root, player, "Flash", "Glow", FxMotion::Flash, 5, 0.0f, 0.35f, 3.0f);
        AddParticles(root, player, Engine::ParticlePresets::Burst(Palette(root, "wrappedBurst")));
    };
}

Engine::TemplateBuilder ColorBombEffect() {
    return [](GameObject& root) {
        BoardFxPlayer& player = Player(root, 1.0f);
        // The beam takes 35 % of 0.5 s, or 0.175 s, to reach the cell. The ghost starts popping at
        // 0.12 s, when the beam has covered about 90 % of the way.
        AddPart(root, player, "Beam", "Beam", FxMotion::Reach, kBeamOrder, 0.0f, 0.5f, 0.28f);
        AddPart(root, player, "Ghost", nullptr, FxMotion::Pop, kGhostOrder, 0.12f, 0.3f);
        AddPart(root, player, "Flash", "Glow", FxMotion::Flash, 5, 0.12f, 0.3f, 1.4f);
        Engine::ParticleSettings sparkle = Engine::ParticlePresets::Sparkle(Palette(root, "colorBombSparkle"));
        // Turning off the steady rate leaves the single burst at 0.1 s, just before the pop.
        sparkle.rateOverTime = 0.0f;
        sparkle.bursts = {{0.1f, 6, 9}};
        sparkle.duration = 0.6f;
        AddParticles(root, player, sparkle);
    };
}

Engine::TemplateBuilder BoosterBombEffect() {
    return [](GameObject& root) {
        BoardFxPlayer& player = Player(root, 0.9f);
        // A white-hot flash over the square, then two shock rings widening past it.
        AddPart(root, player, "Flash", "Glow", FxMotion::Flash, 5, 0.0f, 0.4f, 3.4f);
        AddPart(root, player, "Ring", "Ring", FxMotion::Ring, kBeamOrder, 0.0f, 0.55f, 3.6f);
        // Starts 0.18 s after the first ring and grows wider, to 4.2 * 1.1 = 4.62 cells. It ends
        // at 0.68 s, within the 0.9 s lifetime.
        AddPart(root, player, "Ring2", "Ring", FxMotion::Ring, kBeamOrder, 0.18f, 0.5f, 4.2f);
        Engine::ParticleSettings sparks = Engine::ParticlePresets::Burst(Palette(root, "boardFxBombSparks"));
        sparks.maxParticles = 40;
        sparks.bursts = {{0.0f, 26, 34}};
        sparks.startSpeed = {4.0f, 8.0f};
        AddParticles(root, player, sparks, 6);
    };
}

Engine::TemplateBuilder LollipopEffect() {
    return [](GameObject& root) {
        BoardFxPlayer& player = Player(root, 0.85f);
        AddPart(root, player, "Lollipop", "Lollipop", FxMotion::Strike, kStrikeOrder, 0.0f, 0.8f, 1.5f);
        // 0.44 s is 55 % of the lollipop's 0.8 s, the moment Pose lands the strike. The burst
        // below uses the same time, so a change to the swing's duration has to be carried to both.
        AddPart(root, player, "Flash", "Glow", FxMotion::Flash, 5, 0.44f, 0.3f, 1.5f);
        Engine::ParticleSettings burst = Engine::ParticlePresets::Burst(Palette(root, "boardFxLollipopBurst"));
        burst.bursts = {{0.44f, 14, 20}};
        AddParticles(root, player, burst, 6);
    };
}

Engine::TemplateBuilder BurstEffect(Engine::ParticleSettings settings, float lifetime) {
    // The builder keeps its own settings and only reads them, so it can fill many pooled objects.
    return [settings = std::move(settings), lifetime](GameObject& root) {
        BoardFxPlayer& player = Player(root, lifetime);
        AddParticles(root, player, settings);
    };
}

Engine::TemplateBuilder ScoreTextEffect() {
    return [](GameObject& root) {
        BoardFxPlayer& player = Player(root, 0.95f);
        // Starts at 0.05 s and lasts 0.9 s, so the digits finish fading just as the 0.95 s
        // lifetime ends.
        AddPart(root, player, "Points", nullptr, FxMotion::Rise, kScoreOrder, 0.05f, 0.9f);
    };
}

} // namespace Tavrel::Content
