#pragma once
// One live particle, as the renderer reads it from ParticleSystem::Particles(): draw
// `sprite` (a square of side `size` without one) centred at `position` in world units,
// rotated by `rotation` degrees counter-clockwise, tinted by `color`.

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/Sprite.h"

namespace platform {

struct Particle {
    // What the renderer draws.
    Vec3 position;  // world space, whatever the simulation space
    float size = 0.0f;
    float rotation = 0.0f;
    Color color;
    SpritePtr sprite;

    // Simulation state.
    Vec3 simPosition;  // in the simulation space (local: relative to the emitter)
    Vec3 velocity;     // in the simulation space, units per second
    float rotationSpeed = 0.0f;
    float startSize = 0.0f;
    Color startColor;
    float age = 0.0f;
    float lifetime = 0.0f;
};

}  // namespace platform
