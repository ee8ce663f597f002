/*
 * Checks how particle systems emit, age, move, colour and clear their particles. Some tests call
 * Advance with a chosen step for exact control, others run whole frames through a driver whose
 * clock steps 0.1 s, which also brings in time scale and placement. Make seeds a system and gives
 * it a 100 s lifetime, so a count reflects births alone unless a test shortens the lifetime. Tests
 * that count hand-emitted particles switch continuous emission off before any time passes.
 */
#include "platform/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/app/FrameDriver.h"
#include "platform/object/Scene.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    // Some tests leave the time scale at zero, and Time outlives the fixture, so it is reset
    // afterwards as well as before.
    void TearDown() override { Time::Reset(); }

    // A system that lives long enough for counting, seeded for repeatable draws.
    ParticleSystem& Make(GameObject& object, std::uint64_t seed = 7) {
        auto& ps = object.AddComponent<ParticleSystem>();
        ps.SetRandomSeed(seed);
        ps.SetStartLifetime(100.0f);
        return ps;
    }

    Scene scene;
    GameObject& emitter = scene.CreateObject("flowers");
    FixedStepClock clock{0.1};
    FrameDriver driver{scene, clock};
};

TEST_F(ParticleSystemTest, TheRateDecidesHowManyAreBornOverTime) {
    // The expected count is rate x step x steps, rounded down. Rates of 0.5/s at 0.1 s give 0.05
    // births a step, so fractions must carry over: 30 steps make 1.5 and one birth, 19 steps make
    // 0.95 and none. The steps of 1/60 and 1/3 check that rounding in the running sum does not
    // lose the last particle.
    const struct {
        float rate;
        float step;
        int steps;
        std::size_t born;
    } cases[] = {
        {10.0f, 0.1f, 10, 10},     {60.0f, 1.0f / 60.0f, 60, 60}, {7.0f, 0.25f, 8, 14},
        {0.5f, 0.1f, 30, 1},       {0.5f, 0.1f, 19, 0},           {1000.0f, 0.001f, 1000, 1000},
        {3.0f, 1.0f / 3.0f, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rate << "/s, " << c.steps << " steps of " << c.step);
        ParticleSystem& ps = Make(scene.CreateObject("e"));
        // Well above the largest expected count of 1000, so the maximum cannot hide an error in
        // the rate.
        ps.SetMaxParticles(5000);
        ps.SetEmissionRate(c.rate);
        for (int i = 0; i < c.steps; ++i)
            ps.Advance(c.step);
        EXPECT_EQ(ps.ParticleCount(), c.born);
    }
}

TEST_F(ParticleSystemTest, FrameStepsEmitThroughTheFrameDriver) {
    ParticleSystem& ps = Make(emitter);
    ps.SetEmissionRate(20.0f);
    driver.RunFrames(5);
    // 20/s x 0.1 s x 5 frames. Nothing here calls Advance, so the births come from the frame
    // itself.
    EXPECT_EQ(ps.ParticleCount(), 10u);
}

TEST_F(ParticleSystemTest, BurstsAndRatesStopAtTheMaximum) {
    ParticleSystem& ps = Make(emitter);
    ps.SetEmitting(false);
    ps.SetMaxParticles(8);
    EXPECT_EQ(ps.Emit(5), 5u);
    // Emit returns how many were really born: of the maximum of 8, five places are taken and three
    // are left.
    EXPECT_EQ(ps.Emit(5), 3u);
    EXPECT_EQ(ps.ParticleCount(), 8u);

    ps.Clear();
    ps.SetEmitting(true);
    ps.SetEmissionRate(1000.0f);
    // One second at this rate owes 1000 births, far more than the 8 places.
    ps.Advance(1.0f);
    EXPECT_EQ(ps.ParticleCount(), 8u);

    // Lowering the maximum drops the surplus live particles at once, without waiting for them to
    // die.
    ps.SetMaxParticles(3);
    EXPECT_EQ(ps.ParticleCount(), 3u);
    ps.SetMaxParticles(1u << 30);
    EXPECT_EQ(ps.MaxParticles(), ParticleSystem::kMaxParticlesLimit);
}

TEST_F(ParticleSystemTest, ParticlesDieWhenTheirLifetimeIsUp) {
    ParticleSystem& ps = Make(emitter);
    ps.SetEmitting(false);
    ps.SetStartLifetime(1.0f);
    ps.Emit(3);
    // Steps of 0.25 add up without rounding, so the age is exactly 0.75 after three and exactly
    // 1.0 after the fourth. A particle dies when its age reaches its lifetime, not when it passes
    // it.
    for (int i = 0; i < 3; ++i)
        ps.Advance(0.25f);
    EXPECT_EQ(ps.ParticleCount(), 3u);
    EXPECT_FLOAT_EQ(ps.Particles()[0].age, 0.75f);
    ps.Advance(0.25f);
    EXPECT_EQ(ps.ParticleCount(), 0u);

    // Drawn lifetimes: each one goes at its own time, the rest keep their birth order.
    ps.SetStartLifetime({0.5f, 1.5f});
    ps.Emit(40);
    std::size_t previous = ps.ParticleCount();
    // Sixteen steps cover 1.6 s, just beyond the longest drawn lifetime of 1.5 s. With emission
    // off the count can only stay or fall.
    for (int i = 0; i < 16; ++i) {
        ps.Advance(0.1f);
        for (std::size_t k = 0; k < ps.ParticleCount(); ++k) {
            const Particle& p = ps.Particles()[k];
            ASSERT_LT(p.age, p.lifetime);
            ASSERT_GE(p.lifetime, 0.5f);
        }
        EXPECT_LE(ps.ParticleCount(), previous);
        previous = ps.ParticleCount();
    }
    EXPECT_EQ(ps.ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, SwitchingEmissionOffLetsTheLiveOnesFinish) {
    ParticleSystem& ps = Make(emitter);
    ps.SetStartLifetime(1.0f);
    ps.SetEmissionRate(10.0f);
    driver.RunFrames(5);
    ASSERT_EQ(ps.ParticleCount(), 5u);
    ps.SetEmitting(false);
    driver.RunFrame();
    EXPECT_EQ(ps.ParticleCount(), 5u) << "no new ones; the oldest is 0.5 s old";
    // The newest particle was born in the fifth frame with age 0. Ten frames without emission
    // bring it to 1.0 s, its full lifetime.
    driver.RunFrames(9);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    ps.SetEmitting(true);
    // Two frames at one birth each. The ten frames spent switched off must not have built up a
    // backlog, which would appear here as extra particles.
    driver.RunFrames(2);
    EXPECT_EQ(ps.ParticleCount(), 2u);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    const auto run = [this](std::uint64_t seed) {
        ParticleSystem& ps = Make(scene.CreateObject("e"), seed);
        ps.SetStartLifetime({2.5f, 3.0f});  // all still alive at the end
        ps.SetStartSpeed({0.5f, 2.0f});
        ps.SetStartSize({0.1f, 0.4f});
        ps.SetStartRotation({0.0f, 360.0f});
        ps.SetStartColor(Color::White(), Color(1, 0, 0, 1));
        ps.SetShape({2.0f, 0.5f}, 90.0f);
        ps.SetEmissionRate(30.0f);
        // Twenty steps of 0.1 s at 30/s give 60 births. The 2.0 s simulated stays below the
        // shortest lifetime of 2.5 s, so no death shifts the indices that the comparison relies
        // on.
        for (int i = 0; i < 20; ++i)
            ps.Advance(0.1f);
        return std::vector<Particle>(ps.Particles().begin(), ps.Particles().end());
    };
    // Each run adds a new object to the same scene, so equal results also show that the draws
    // depend on the seed and not on which system makes them.
    const auto a = run(42), b = run(42), c = run(43);
    ASSERT_EQ(a.size(), 60u);
    ASSERT_EQ(a.size(), b.size());
    bool anyDifferent = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].size, b[i].size);
        EXPECT_EQ(a[i].rotation, b[i].rotation);
        EXPECT_EQ(a[i].color, b[i].color);
        EXPECT_EQ(a[i].lifetime, b[i].lifetime);
        anyDifferent = anyDifferent || !(a[i].position == c[i].position);
    }
    EXPECT_TRUE(anyDifferent) << "another seed, other particles";

    // Unseeded systems draw their seed from the global generator.
    const auto unseeded = [this] {
        // Replaces the global generator for the length of this call. Both calls below thus draw
        // the same seed although SetRandomSeed is not used.
        Random::Override scope(5);
        ParticleSystem& ps = scene.CreateObject("e").AddComponent<ParticleSystem>();
        ps.SetShape({1.0f, 1.0f}, 360.0f);
        ps.Emit(3);
        return ps.Particles()[2].velocity;
    };
    EXPECT_EQ(unseeded(), unseeded());
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongTheEmitterAndFallWithGravity) {
    emitter.transform().SetPosition({1.0f, 2.0f, 0.0f});
    ParticleSystem& ps = Make(emitter);
    ps.SetEmitting(false);
    ps.SetStartSpeed(2.0f);
    ps.SetGravity({0.0f, -1.0f});
    ps.Emit(1);
    for (int i = 0; i < 10; ++i)
        ps.Advance(0.1f);
    const Particle& p = ps.Particles()[0];
    // velocity += g dt, then position += v dt: 2 + sum over k of (2 - 0.1 k) x 0.1
    EXPECT_NEAR(p.velocity.y, 1.0f, 1e-5f);
    // With k from 1 to 10 the sum is 1.45. Moving before applying gravity would use k from 0 to 9
    // and end at 3.55, well outside the tolerance.
    EXPECT_NEAR(p.position.y, 3.45f, 1e-4f);
    EXPECT_NEAR(p.position.x, 1.0f, 1e-5f);

    ps.Clear();
    ps.SetGravity({});
    emitter.transform().SetRotation(90.0f);  // up turns to -x
    ps.Emit(1);
    ps.Advance(0.5f);
    // Half a second at speed 2 covers 1 unit along -x, from x = 1 to 0, while y stays at the
    // emitter's 2.
    EXPECT_NEAR(ps.Particles()[0].position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ps.Particles()[0].position.y, 2.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterWorldOnesStayBehind) {
    GameObject& other = scene.CreateObject("trail");
    ParticleSystem& world = Make(emitter);
    ParticleSystem& local = Make(other);
    local.SetSimulationSpace(SimulationSpace::Local);
    for (ParticleSystem* ps : {&world, &local}) {
        ps->SetEmitting(false);
        // At zero speed the particles do not move by themselves, so any change of position below
        // comes from the emitter.
        ps->SetStartSpeed(0.0f);
        ps->Emit(1);
    }
    emitter.transform().SetPosition({0.0f, -3.0f, 0.0f});
    other.transform().SetPosition({0.0f, -3.0f, 0.0f});
    world.Advance(0.1f);
    local.Advance(0.1f);
    EXPECT_EQ(world.Particles()[0].position, Vec3(0, 0, 0));
    EXPECT_EQ(local.Particles()[0].position, Vec3(0, -3, 0));

    // The frame now advances by zero scaled time, yet local particles must still be placed again
    // from the emitter's new position and rotation.
    Time::SetTimeScale(0.0f);
    other.transform().SetPosition({2.0f, -3.0f, 0.0f});
    other.transform().SetRotation(30.0f);
    emitter.transform().SetRotation(30.0f);
    driver.RunFrame();
    EXPECT_EQ(local.Particles()[0].position, Vec3(2, -3, 0)) << "placed even while frozen";
    EXPECT_FLOAT_EQ(local.Particles()[0].rotation, 30.0f) << "turns with the emitter";
    EXPECT_FLOAT_EQ(world.Particles()[0].rotation, 0.0f);
}

TEST_F(ParticleSystemTest, TheRendererFindsEveryEnabledSystem) {
    const auto listed = [](const ParticleSystem& ps) {
        const auto all = ParticleSystem::EnabledSystems();
        return std::find(all.begin(), all.end(), &ps) != all.end();
    };
    // The list is shared by all scenes, so the test compares with the count at its start instead
    // of assuming zero.
    const std::size_t before = ParticleSystem::EnabledSystems().size();
    ParticleSystem& a = Make(emitter);
    ParticleSystem& b = Make(scene.CreateObject("sparks"));
    EXPECT_TRUE(listed(a));
    EXPECT_TRUE(listed(b));
    a.SetEnabled(false);
    EXPECT_FALSE(listed(a));
    scene.Destroy(b);
    // Carries out the pending destruction without running a frame. With "a" disabled and "b" gone,
    // the count is back where it began.
    scene.FlushDestroyed();
    EXPECT_EQ(ParticleSystem::EnabledSystems().size(), before);
    a.SetEnabled(true);
    EXPECT_TRUE(listed(a));
}

TEST_F(ParticleSystemTest, FrozenTimeHoldsScaledSystemsAndUnscaledOnesRun) {
    GameObject& menu = scene.CreateObject("menuSparks");
    ParticleSystem& scaled = Make(emitter);
    ParticleSystem& unscaled = Make(menu);
    unscaled.SetTimeMode(TimeMode::Unscaled);
    scaled.SetEmissionRate(10.0f);
    unscaled.SetEmissionRate(10.0f);
    // Gives the frozen system a particle whose age can be checked, since it gains none from its
    // rate.
    scaled.Emit(1);
    Time::SetTimeScale(0.0f);
    driver.RunFrames(4);
    EXPECT_EQ(scaled.ParticleCount(), 1u);
    EXPECT_EQ(scaled.Particles()[0].age, 0.0f);
    // Four frames of 0.1 s at 10/s: unscaled time runs on at a scale of zero.
    EXPECT_EQ(unscaled.ParticleCount(), 4u);
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirCurvesOverLife) {
    ParticleSystem& ps = Make(emitter);
    ps.SetEmitting(false);
    ps.SetStartLifetime(2.0f);
    ps.SetStartSize(0.4f);
    ps.SetStartColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    ps.SetSizeOverLifetime(FloatCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    ps.SetColorOverLifetime(ColorGradient::Between(Color::White(), Color(1, 1, 1, 0)));
    ps.Emit(1);
    EXPECT_FLOAT_EQ(ps.Particles()[0].size, 0.4f);
    ps.Advance(0.5f);
    ps.Advance(0.5f);
    const Particle& p = ps.Particles()[0];
    // One second is half of the 2 s lifetime, where the curve gives 0.5, hence 0.4 x 0.5. The
    // factor applies to the start size; scaling the current size in each of the two steps would
    // compound to 0.4 x 0.75 x 0.5 = 0.15.
    EXPECT_NEAR(p.size, 0.2f, 1e-5f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-5f) << "the start colour times the gradient";
}

TEST_F(ParticleSystemTest, DisablingClearsTheParticles) {
    ParticleSystem& ps = Make(emitter);
    ps.SetEmissionRate(10.0f);
    driver.RunFrames(3);
    ASSERT_EQ(ps.ParticleCount(), 3u);
    emitter.SetActive(false);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    emitter.SetActive(true);
    driver.RunFrame();
    // One frame's birth alone: the three cleared particles do not return when the object does.
    EXPECT_EQ(ps.ParticleCount(), 1u);
}

TEST_F(ParticleSystemTest, BadSettingsAreTamed) {
    ParticleSystem& ps = Make(emitter);
    ps.SetEmissionRate(-5.0f);
    EXPECT_EQ(ps.EmissionRate(), 0.0f);
    ps.SetStartLifetime({-1.0f, std::numeric_limits<float>::quiet_NaN()});
    EXPECT_EQ(ps.StartLifetime(), FloatRange(0.0f, 0.0f));
    ps.SetStartSize(-2.0f);
    EXPECT_EQ(ps.StartSize(), FloatRange(0.0f));
    // The rate is zero by now, and zero times infinity is NaN. Neither that nor a negative step
    // may turn into births.
    ps.Advance(std::numeric_limits<float>::infinity());
    ps.Advance(-1.0f);
    EXPECT_EQ(ps.ParticleCount(), 0u);
}

}  // namespace
}  // namespace platform
