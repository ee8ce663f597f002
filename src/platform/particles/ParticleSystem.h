#pragma once
// Emits and moves simple particles (petals behind the cat, sparks of a hit). It draws
// nothing itself: the renderer reads Particles() each frame and draws them at
// SortingOrder().
//
// The step (OnLateUpdate, so it emits where the emitter is after this frame's moves), with
// the delta of its time mode (scaled by default: frozen while the game is):
//   1. every live particle ages by the delta and is dropped once its age reaches its
//      lifetime; the others move: velocity += gravity x delta, then position += velocity x
//      delta, rotation += rotation speed x delta; size and colour follow their curves over
//      the fraction of life lived, when set;
//   2. while emitting, rate x delta particles are due (fractions carry over to later
//      steps) and are born at age 0 (they first move in the next step);
//   3. in local space, every particle's world position is recomputed from the emitter's
//      transform, so they follow it; in world space they stay where they were born.
// A new particle starts at a random point of the emitter's box (width x height, centred
// on the object and turned with it) and flies along the emitter's up direction turned by
// a random angle within +/- spread / 2, at the start speed; lifetime, speed, size,
// rotation, rotation speed and colour are drawn from their ranges. All draws come from the
// system's own generator, so a system seeded the same way emits the same particles.
//
// Live particles never exceed MaxParticles(): emission into a full system is dropped. The
// storage is reserved by SetMaxParticles, so steps and bursts allocate nothing. Particles
// keep their birth order (oldest first, drawn first). Disabling the system (or
// deactivating its object) clears its particles, so a reused object starts clean.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/FloatCurve.h"
#include "platform/math/Vec2.h"
#include "platform/object/Component.h"
#include "platform/particles/ColorGradient.h"
#include "platform/particles/FloatRange.h"
#include "platform/particles/Particle.h"
#include "platform/random/Random.h"
#include "platform/render/Sprite.h"
#include "platform/time/TimeMode.h"

namespace platform {

enum class SimulationSpace { World, Local };

class ParticleSystem : public Component {
public:
    static constexpr std::size_t kMaxParticlesLimit = 100000;

    // Seeds its generator with one draw from Random::Global().
    ParticleSystem();
    ~ParticleSystem() override;

    // The systems enabled on active objects, in the order they were enabled: what the
    // renderer walks each frame.
    static std::span<ParticleSystem* const> EnabledSystems() { return Enabled(); }

    // Live particles in birth order; valid until the next step, burst or setting change.
    std::span<const Particle> Particles() const { return particles_; }
    std::size_t ParticleCount() const { return particles_.size(); }

    // Rate emission on or off; live particles always run out their lives.
    void SetEmitting(bool emitting);
    bool IsEmitting() const { return emitting_; }
    // Particles per second while emitting; negative or non-finite: 0.
    void SetEmissionRate(float perSecond);
    float EmissionRate() const { return rate_; }
    // Emits up to count particles at once (emitting or not, enabled or not), as many as
    // there is room for; returns how many were born.
    std::size_t Emit(std::size_t count);
    // Removes every live particle.
    void Clear();

    // Clamped to kMaxParticlesLimit; reserves the storage. Lowering it below the live count
    // drops the youngest particles.
    void SetMaxParticles(std::size_t count);
    std::size_t MaxParticles() const { return max_; }

    // Start values, drawn for each particle. Non-finite bounds become 0; lifetimes and sizes
    // are kept at 0 or more (a lifetime of 0 lives for one frame).
    void SetStartLifetime(FloatRange seconds);
    FloatRange StartLifetime() const { return lifetime_; }
    void SetStartSpeed(FloatRange unitsPerSecond);
    FloatRange StartSpeed() const { return speed_; }
    void SetStartSize(FloatRange units);
    FloatRange StartSize() const { return size_; }
    void SetStartRotation(FloatRange degrees);
    void SetRotationSpeed(FloatRange degreesPerSecond);
    // The start colour is a random blend between two colours (one colour: always it).
    void SetStartColor(Color color) { SetStartColor(color, color); }
    void SetStartColor(Color a, Color b);

    // Over the fraction of life lived (0..1): the size is the start size times the curve,
    // the colour the start colour times the gradient. Empty: constant.
    void SetSizeOverLifetime(FloatCurve curve) { sizeOverLife_ = std::move(curve); }
    void SetColorOverLifetime(ColorGradient gradient) { colorOverLife_ = std::move(gradient); }

    // Acceleration in the simulation space, units per second squared.
    void SetGravity(Vec2 gravity);
    // The emitter's box and the spread of directions in degrees (0: straight up the
    // emitter's y axis, 360: every direction). Negative or non-finite values: 0.
    void SetShape(Vec2 boxSize, float spreadDegrees);

    // Local space moves the particles with the emitter; changing it clears the particles.
    void SetSimulationSpace(SimulationSpace space);
    SimulationSpace GetSimulationSpace() const { return space_; }
    TimeMode GetTimeMode() const { return timeMode_; }
    void SetTimeMode(TimeMode mode) { timeMode_ = mode; }

    // The pictures particles pick from at random at birth; none: no sprite (the renderer
    // draws a plain square).
    void SetSprites(std::vector<SpritePtr> sprites) { sprites_ = std::move(sprites); }
    void SetSprite(SpritePtr sprite) { sprites_.assign(1, std::move(sprite)); }

    // Where the renderer puts the particles among sprites (see SpriteRenderer).
    std::int32_t SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(std::int32_t order) { sortingOrder_ = order; }
    // Creation order among everything drawn in sorting order (see DrawSerial).
    std::uint64_t Serial() const { return serial_; }

    // Restarts the generator: the same seed and settings give the same particles.
    void SetRandomSeed(std::uint64_t seed) { random_.Seed(seed); }

    // One step of the given length (see the top); OnLateUpdate calls it with the frame's
    // delta. Tools and previews may call it directly.
    void Advance(float seconds);

protected:
    void OnLateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<ParticleSystem*>& Enabled();
    void Unlist();
    void Spawn();
    void PlaceInWorld();

    std::vector<Particle> particles_;
    std::size_t max_ = 1000;
    bool emitting_ = true;
    float rate_ = 10.0f;
    double due_ = 0.0;  // fraction of a particle carried to the next step

    FloatRange lifetime_{2.0f};
    FloatRange speed_{1.0f};
    FloatRange size_{0.1f};
    FloatRange rotation_{0.0f};
    FloatRange rotationSpeed_{0.0f};
    Color colorA_ = Color::White();
    Color colorB_ = Color::White();
    FloatCurve sizeOverLife_;
    ColorGradient colorOverLife_;
    Vec2 gravity_{};
    Vec2 box_{};
    float spread_ = 0.0f;
    SimulationSpace space_ = SimulationSpace::World;
    TimeMode timeMode_ = TimeMode::Scaled;
    std::vector<SpritePtr> sprites_;
    std::int32_t sortingOrder_ = 0;
    Random random_;
    std::uint64_t serial_ = 0;
};

}  // namespace platform
