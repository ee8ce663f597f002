#pragma once
// One live particle, as the renderer reads it from ParticleSystem::Particles(): draw
// `sprite` centred at `position`, `size` world units high (its width follows the sprite's
// aspect ratio; a square without a sprite), turned by `rotation` degrees counter-clockwise
// and tinted by `color`. Position and rotation are in world space whatever the system's
// simulation space.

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
    Vec3 simPosition;          // in the simulation space (local: relative to the emitter)
    Vec3 velocity;             // in the simulation space, units per second
    float simRotation = 0.0f;  // own turn; local space adds the emitter's for `rotation`
    float rotationSpeed = 0.0f;
    float startSize = 0.0f;
    Color startColor;
    float age = 0.0f;
    float lifetime = 0.0f;
};

}  // namespace platform
