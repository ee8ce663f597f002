/*
 * Simulates particles held in one vector in birth order. Advance ages, moves and compacts the live
 * ones, then turns the emission rate into births through Emit, which calls Spawn while there is
 * room. Each particle carries simulation values beside the world-space values to draw; in local
 * space PlaceInWorld derives the world pose again at the end of every step. Enabling and disabling
 * maintain one static list shared by all systems.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/render/DrawSerial.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/object/Transform.h"

namespace platform {
namespace {

float Finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

// Non-finite bounds turn to 0 before the sign clamp, so (-1, infinity) with nonNegative set
// becomes (0, 0).
FloatRange Clean(FloatRange r, bool nonNegative) {
    r.min = Finite(r.min);
    r.max = Finite(r.max);
    if (nonNegative) {
        r.min = std::max(r.min, 0.0f);
        r.max = std::max(r.max, 0.0f);
    }
    return r;
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

ParticleSystem::ParticleSystem()
    : random_(Random::Global().NextUInt32()), serial_(DrawSerial::Next()) {
    particles_.reserve(max_);
}

void ParticleSystem::SetEmitting(bool emitting) {
    // A repeated call must not lose the fraction of a particle already due; only a real change
    // resets it.
    if (emitting_ == emitting)
        return;
    emitting_ = emitting;
    due_ = 0.0;
}

void ParticleSystem::SetEmissionRate(float perSecond) {
    rate_ = std::isfinite(perSecond) && perSecond > 0.0f ? perSecond : 0.0f;
}

void ParticleSystem::SetMaxParticles(std::size_t count) {
    max_ = std::min(count, kMaxParticlesLimit);
    if (particles_.size() > max_)
        particles_.erase(particles_.begin() + static_cast<std::ptrdiff_t>(max_), particles_.end());
    // Emit adds only while the count is below max_, so with this capacity push_back never
    // reallocates.
    particles_.reserve(max_);
}

void ParticleSystem::SetStartLifetime(FloatRange seconds) {
    lifetime_ = Clean(seconds, true);
}
void ParticleSystem::SetStartSpeed(FloatRange unitsPerSecond) {
    speed_ = Clean(unitsPerSecond, false);
}
void ParticleSystem::SetStartSize(FloatRange units) {
    size_ = Clean(units, true);
}
void ParticleSystem::SetStartRotation(FloatRange degrees) {
    rotation_ = Clean(degrees, false);
}
void ParticleSystem::SetRotationSpeed(FloatRange degreesPerSecond) {
    rotationSpeed_ = Clean(degreesPerSecond, false);
}
void ParticleSystem::SetStartColor(Color a, Color b) {
    colorA_ = a;
    colorB_ = b;
}
void ParticleSystem::SetGravity(Vec2 gravity) {
    gravity_ = {Finite(gravity.x), Finite(gravity.y)};
}
void ParticleSystem::SetShape(Vec2 boxSize, float spreadDegrees) {
    box_ = {std::max(Finite(boxSize.x), 0.0f), std::max(Finite(boxSize.y), 0.0f)};
    spread_ = std::max(Finite(spreadDegrees), 0.0f);
}

void ParticleSystem::SetSimulationSpace(SimulationSpace space) {
    // Setting the same space again keeps the particles. A real change cannot, because their stored
    // positions and velocities are expressed in the old space.
    if (space_ == space)
        return;
    space_ = space;
    Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

std::size_t ParticleSystem::Emit(std::size_t count) {
    std::size_t born = 0;
    while (born < count && particles_.size() < max_) {
        Spawn();
        ++born;
    }
    return born;
}

void ParticleSystem::Spawn() {
    // Always the same draws in the same order, so a seed replays exactly.
    Particle p;
    p.lifetime = random_.Range(lifetime_.min, lifetime_.max);
    const float speed = random_.Range(speed_.min, speed_.max);
    p.startSize = random_.Range(size_.min, size_.max);
    p.simRotation = random_.Range(rotation_.min, rotation_.max);
    p.rotationSpeed = random_.Range(rotationSpeed_.min, rotationSpeed_.max);
    p.startColor = Color::Lerp(colorA_, colorB_, random_.Value());
    // Drawn even without sprites, so the sequence of calls does not depend on them. The cap keeps
    // the size within int, and the result serves directly as an index, so the upper bound has to
    // be exclusive.
    const int pick =
        random_.Range(0, static_cast<int>(std::min<std::size_t>(sprites_.size(), 1u << 30)));
    const Vec3 offset{random_.Range(-0.5f, 0.5f) * box_.x, random_.Range(-0.5f, 0.5f) * box_.y,
                      0.0f};
    const float angle =
        random_.Range(-0.5f * spread_, 0.5f * spread_) * std::numbers::pi_v<float> / 180.0f;
    // Angle 0 gives (0, 1), the emitter's up, and positive angles turn counter-clockwise: 90
    // degrees gives (-1, 0).
    const Vec3 direction{-std::sin(angle), std::cos(angle), 0.0f};

    if (!sprites_.empty())
        p.sprite = sprites_[static_cast<std::size_t>(pick)];
    const Transform& t = transform();
    if (space_ == SimulationSpace::Local) {
        p.simPosition = offset;
        p.velocity = direction * speed;
        p.position = t.TransformPoint(offset);
        p.rotation = p.simRotation + t.Rotation();
    } else {
        // The emitter's transform is baked in once at birth, so later moves of the emitter leave
        // this particle alone. The local branch keeps untransformed values instead, to be placed
        // again each step.
        p.simPosition = t.TransformPoint(offset);
        p.velocity = t.TransformDirection(direction) * speed;
        p.position = p.simPosition;
        p.rotation = p.simRotation;
    }
    // Curves are sampled at 0 here because a newborn is drawn before its first step. With no curve
    // set, Advance leaves these values as they are.
    p.size = p.startSize * (sizeOverLife_.Empty() ? 1.0f : sizeOverLife_.Evaluate(0.0f));
    p.color = colorOverLife_.Empty() ? p.startColor
                                     : Multiply(p.startColor, colorOverLife_.Evaluate(0.0f));
    particles_.push_back(std::move(p));
}

void ParticleSystem::Advance(float seconds) {
    const float dt = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    if (dt > 0.0f) {
        const Vec3 gravityStep = Vec3(gravity_) * dt;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < particles_.size(); ++i) {
            Particle& p = particles_[i];
            p.age += dt;
            // Dead particles are skipped and survivors slide down into the gaps, which keeps birth
            // order in a single pass; the leftover tail is erased after the loop.
            if (p.age >= p.lifetime)
                continue;
            p.velocity += gravityStep;
            p.simPosition += p.velocity * dt;
            p.position = p.simPosition;
            p.simRotation += p.rotationSpeed * dt;
            p.rotation = p.simRotation;
            const float life = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
            if (!sizeOverLife_.Empty())
                p.size = p.startSize * sizeOverLife_.Evaluate(life);
            if (!colorOverLife_.Empty())
                p.color = Multiply(p.startColor, colorOverLife_.Evaluate(life));
            // Until the first death both indices are equal, and a particle must not be moved onto
            // itself.
            if (kept != i)
                particles_[kept] = std::move(p);
            ++kept;
        }
        particles_.erase(particles_.begin() + static_cast<std::ptrdiff_t>(kept), particles_.end());

        if (emitting_ && rate_ > 0.0f) {
            // At 10 per second, a step of 0.25 s makes 2.5 due: 2 are born and 0.5 stays. The next
            // such step reaches 3.0 and gives 3.
            due_ += static_cast<double>(rate_) * dt;
            // The slack keeps 60 steps of 1/60 s at 60 per second from giving 59.
            const double whole = std::floor(due_ + 1e-6);
            // The slack can round up past what was due, which would leave a tiny negative
            // remainder without the max.
            due_ = std::max(0.0, due_ - whole);
            // Capping at max_ before the cast keeps a huge rate or step from exceeding what size_t
            // can hold. Births beyond the free room are lost, not carried over.
            Emit(static_cast<std::size_t>(std::min(whole, static_cast<double>(max_))));
        }
    }
    // Outside the dt check, so particles follow a moving emitter even while their time stands
    // still. It also runs after emission and so covers newborns.
    if (space_ == SimulationSpace::Local)
        PlaceInWorld();
}

void ParticleSystem::PlaceInWorld() {
    const Transform& t = transform();
    const float turn = t.Rotation();
    for (Particle& p : particles_) {
        p.position = t.TransformPoint(p.simPosition);
        p.rotation = p.simRotation + turn;
    }
}

void ParticleSystem::OnLateUpdate() {
    Advance(FrameDelta(timeMode_));
}

void ParticleSystem::OnEnable() {
    Enabled().push_back(this);
}

void ParticleSystem::OnDisable() {
    Unlist();
    Clear();
    due_ = 0.0;
}

ParticleSystem::~ParticleSystem() {
    // Does nothing if OnDisable already removed the entry; otherwise it keeps a dangling pointer
    // out of the shared list.
    Unlist();
}

void ParticleSystem::Unlist() {
    auto& list = Enabled();
    // Erased in place rather than swapped with the last entry, because the list promises the order
    // of enabling.
    if (auto it = std::find(list.begin(), list.end(), this); it != list.end())
        list.erase(it);
}

std::vector<ParticleSystem*>& ParticleSystem::Enabled() {
    static std::vector<ParticleSystem*> list;
    return list;
}

}  // namespace platform
