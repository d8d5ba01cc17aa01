#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ParticleSettings.h"
#include "engine/Resources.h"
#include "game/common/FxLook.h"

namespace Tavrel::Content {

// How one picture of a board effect moves.
enum class FxMotion {
    Pop,     // the exploded piece itself: a short swell, then it shrinks and fades
    Sweep,   // a beam that runs from the effect to one end of the cue's line, then fades
    Reach,   // a beam from the cue's source (a colour bomb) to the effect, then fades
    Ring,    // a ring that widens over the cue's area and fades: a shock wave
    Flash,   // a bright glow over the cue's area that fades at once
    Rise,    // the points of a match, rising and fading
    Strike,  // the lollipop: swings down onto the cell, bounces off and fades
};

// One picture of an effect and its motion. `start` and `seconds` are from the moment the
// effect is shown; `span` is the beam's thickness or, without an area in the cue, the
// ring's or flash's size, in cells.
struct FxPart {
    Engine::Handle<Engine::Sprite> sprite;
    FxMotion motion = FxMotion::Pop;
    float start = 0.0f;
    float seconds = 0.3f;
    float span = 1.0f;
    // +1 sweeps towards the line's `lineTo` end, -1 towards `lineFrom`.
    float toward = 1.0f;
};

// Plays a board effect: each part moves by its motion from the moment the effect is shown,
// dressed from the explosion's cue; particles along a swept line are stretched to it. The
// pool takes the effect back (AutoKillPooled) once its longest part is over.
//
// A cue with a delay holds the whole effect back that long (its particles too, and its
// return to the pool); meanwhile a popped piece's picture stands still in its cell.
class BoardFxPlayer : public Game::Common::FxLook {
public:
    std::vector<FxPart> parts;
    // Stretched along a swept line when there is one.
    Engine::Handle<Engine::ParticleSystem> lineSparks;
    // Every particle system of the effect, started when the effect's delay is over.
    std::vector<Engine::Handle<Engine::ParticleSystem>> particles;
    // How long the effect lasts without a delay (the pool takes it back after this).
    float lifetime = 1.0f;

    void Dress(const Game::Common::FxCue& cue) override;
    void OnEnable() override;
    void Update() override;

    // Seconds into the effect (negative while it waits), and the look of every part at that
    // moment (Update does this).
    void Pose(float seconds);
    // Seconds the effect waits before it plays.
    float Delay() const { return cue.delay; }

private:
    void HoldParticles();
    void StartHeldParticles();

    Game::Common::FxCue cue;
    std::optional<Engine::Color> candyColour;  // the cue's candy colour, read from the theme
    Engine::Vec2 origin{};
    double shownAt = 0.0;
    bool particlesHeld = false;
};

// The colour of a candy's effects: the palette colour its explosion row names.
Engine::Color CandyFxColor(Engine::World& world, Game::Common::CandyColor color);

// The board effects' templates, each a BoardFxPlayer with its parts and particles.
Engine::TemplateBuilder CandyPopEffect(Game::Common::CandyColor color);
Engine::TemplateBuilder LineSweepEffect(bool horizontal);
Engine::TemplateBuilder WrappedBlastEffect();
Engine::TemplateBuilder ColorBombEffect();
Engine::TemplateBuilder BoosterBombEffect();
Engine::TemplateBuilder LollipopEffect();
Engine::TemplateBuilder ScoreTextEffect();
// A one-shot burst of particles that waits for its cue's delay and gives itself back to its
// pool `lifetime` seconds after it started.
Engine::TemplateBuilder BurstEffect(Engine::ParticleSettings settings, float lifetime);

// The effects' pictures: files under assets/Game/Fx/.
inline constexpr const char* kFxPictureFolder = "Game/Fx/";

} // namespace Tavrel::Content
