/*
 * Fills in particle settings for five ready effects. Each function starts from the defaults of
 * ParticleSettings, overrides what its look needs and returns a value the caller may change
 * further. Where bursts, rates or lifetimes are raised, maxParticles has to follow, as it limits
 * the storage.
 */
#include "engine/ParticlePresets.h"

#include <utility>

namespace Tavrel::Engine::ParticlePresets {

ParticleSettings Burst(Color color) {
    ParticleSettings s;
    s.duration = 0.6f;
    s.maxParticles = 20;
    // The default is 10 a second; zero leaves the burst as the only source, and its largest count,
    // 20, equals maxParticles.
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, 12, 20}};
    s.startLifetime = {0.4f, 0.6f};
    s.startSpeed = {2.5f, 5.0f};
    s.startSize = {0.12f, 0.22f};
    s.aspect = {1.0f, 0.6f};
    s.startRotation = {0.0f, 360.0f};
    s.angularVelocity = {-360.0f, 360.0f};
    s.startColor = {color, Color::Lerp(color, Color::White(), 0.4f)};
    s.shape.type = EmitterShape::Circle;
    s.shape.radius = 0.15f;
    s.gravity = {0.0f, -6.0f};
    // Drag alone leaves about 17% of the speed after 0.6 s, e^(-1.8).
    s.drag = 3.0f;
    s.sizeOverLifetime = ParticleCurve::Lerp(1.0f, 0.3f);
    s.alphaOverLifetime = {{{0.0f, 1.0f}, {0.6f, 1.0f}, {1.0f, 0.0f}}};
    return s;
}

ParticleSettings Sparkle(Color color, bool loop) {
    ParticleSettings s;
    s.duration = 1.0f;
    s.loop = loop;
    // About 17 are alive at most: 6 from the burst and 12 a second for up to 0.9 s.
    s.maxParticles = 30;
    s.rateOverTime = 12.0f;
    s.bursts = {{0.0f, 6, 6}};
    s.startLifetime = {0.5f, 0.9f};
    s.startSpeed = {0.2f, 0.6f};
    s.startSize = {0.15f, 0.3f};
    s.startRotation = {0.0f, 90.0f};
    s.angularVelocity = {90.0f, 180.0f};
    s.startColor = {color, Color::White()};
    s.shape.type = EmitterShape::Circle;
    s.shape.radius = 0.5f;
    // In, a dip, in again, out: a twinkle.
    s.sizeOverLifetime = {{{0.0f, 0.4f}, {0.3f, 1.0f}, {1.0f, 0.2f}}};
    s.alphaOverLifetime = {{{0.0f, 0.0f}, {0.3f, 1.0f}, {0.5f, 0.3f}, {0.7f, 1.0f}, {1.0f, 0.0f}}};
    return s;
}

ParticleSettings Confetti(std::vector<Color> palette) {
    ParticleSettings s;
    s.duration = 3.0f;
    // Room for the largest burst, 80, and 45 more over the 3 s at 15 a second.
    s.maxParticles = 150;
    s.rateOverTime = 15.0f;
    s.bursts = {{0.0f, 60, 80}};
    s.startLifetime = {2.5f, 3.5f};
    s.startSpeed = {6.0f, 10.0f};
    s.startSize = {0.18f, 0.28f};
    s.aspect = {1.0f, 0.5f};
    s.startRotation = {0.0f, 360.0f};
    s.angularVelocity = {-540.0f, 540.0f};
    // An empty palette leaves startColor in charge, which is white by default.
    s.palette = std::move(palette);
    s.shape.type = EmitterShape::Cone;
    s.shape.radius = 0.5f;
    // Around the default direction of 90 degrees this sprays between 55 and 125.
    s.shape.angle = 35.0f;
    s.gravity = {0.0f, -9.0f};
    s.drag = 1.5f;
    s.alphaOverLifetime = {{{0.0f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}}};
    return s;
}

ParticleSettings Rain(Color a, Color b) {
    ParticleSettings s;
    s.duration = 1.0f;
    s.loop = true;
    // 40 a second living up to 2.5 s makes about 100 at once.
    s.maxParticles = 120;
    s.rateOverTime = 40.0f;
    s.startLifetime = {2.0f, 2.5f};
    s.startSpeed = {8.0f, 11.0f};
    s.startSize = {0.05f, 0.07f};
    s.aspect = {1.0f, 6.0f};
    s.startColor = {a, b};
    s.shape.type = EmitterShape::Box;
    s.shape.boxSize = {12.0f, 0.2f};
    // Straight down. Gravity stays zero, so the start speed alone carries a streak 16 to 27.5
    // units.
    s.shape.direction = -90.0f;
    s.shape.angle = 3.0f;
    s.alphaOverLifetime = {{{0.0f, 0.0f}, {0.1f, 1.0f}, {0.85f, 1.0f}, {1.0f, 0.0f}}};
    return s;
}

ParticleSettings Smoke(Color color, Color fadeTo) {
    ParticleSettings s;
    s.duration = 0.8f;
    s.maxParticles = 20;
    s.rateOverTime = 6.0f;
    s.bursts = {{0.0f, 8, 12}};
    s.startLifetime = {0.8f, 1.2f};
    s.startSpeed = {0.3f, 0.8f};
    s.startSize = {0.4f, 0.7f};
    s.startRotation = {0.0f, 360.0f};
    s.angularVelocity = {-60.0f, 60.0f};
    // Each puff's blend is picked at birth, at most half way to `fadeTo`, and stays: endTint is
    // left white.
    s.startColor = {color, Color::Lerp(color, fadeTo, 0.5f)};
    s.shape.type = EmitterShape::Circle;
    s.shape.radius = 0.3f;
    s.gravity = {0.0f, 0.5f};  // it rises
    s.drag = 1.0f;
    s.sizeOverLifetime = ParticleCurve::Lerp(0.6f, 1.6f);
    s.alphaOverLifetime = {{{0.0f, 0.0f}, {0.15f, 0.7f}, {1.0f, 0.0f}}};
    return s;
}

} // namespace Tavrel::Engine::ParticlePresets
