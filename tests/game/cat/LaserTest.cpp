/*
 * Drives the cat's laser, its trail and the body that turns after it through fixed 0.1 s frames,
 * and compares the resulting angles, lengths and alphas with hand-worked values. The fixture
 * builds a cat with a laser child and a dot below that, and a test then sets preferences or
 * curves, steers and runs frames. Settings travel through the installed preference store, so they
 * must be stored before the frames that use them. Global time and preferences are replaced for
 * each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "cat/CatController.h"
#include "cat/LaserFollower.h"
#include "cat/LaserLineController.h"
#include "cat/LaserTrail.h"
#include "core/GameController.h"
#include "platform/app/FrameDriver.h"
#include "platform/object/Scene.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

namespace game {
namespace {

using platform::Preferences;

// Answers yes to "catRun" whatever integer is asked with it, so the follower sees a running cat
// without any real animation state.
struct RunningAnimator : platform::Component, IUnitAnimator {
    void SetInteger(std::string_view, int) override {}
    bool IsInState(int, std::string_view name) const override { return name == "catRun"; }
};

class LaserTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Time::Reset();
        previous = Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        platform::GameObject& o = scene.CreateObject("GameController");
        o.SetTag("GameController");
        gc = &o.AddComponent<GameController>();
        gc->speedup = platform::FloatCurve::Constant(0, 1000, 1);
        gc->SetInternalMultiplier(1.0f);

        platform::GameObject& c = scene.CreateObject("Cat");
        // The cat stays inactive while its children are built and the references are set, so
        // nothing below it runs half wired; it is switched on once cat and sprite are assigned.
        c.SetActive(false);
        cat = &c.AddComponent<CatController>();
        platform::GameObject& laserObject = scene.CreateObject("laser", &c);
        // This offset of 0.5 is the full length that the tests below measure the dot's distance
        // against.
        laserObject.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        dot = &scene.CreateObject("dot", &laserObject);
        dot->AddComponent<platform::SpriteRenderer>();
        laser = &laserObject.AddComponent<LaserLineController>();
        laser->cat = cat;
        laser->sprite = dot;
        c.SetActive(true);
        laser->SetActive(true);
    }
    void TearDown() override { Preferences::Install(std::move(previous)); }

    // Sets the direction once and then runs the frames, so every frame of a call steers the same
    // way. A call does not reset the laser: angles carry over from the call before.
    void Steer(CatDirection d, std::size_t frames) {
        cat->catDirection = d;
        cat->movementSpeed = 0.0f;  // the cat itself stays put
        driver.RunFrames(frames);
    }

    std::unique_ptr<platform::PreferencesStore> previous;
    platform::Scene scene;
    platform::FixedStepClock clock{0.1};
    // Holds references to the scene and the clock, so it has to be declared after both.
    platform::FrameDriver driver{scene, clock};
    GameController* gc = nullptr;
    CatController* cat = nullptr;
    platform::GameObject* dot = nullptr;
    LaserLineController* laser = nullptr;
};

TEST_F(LaserTest, SwingsTowardTheSteeringUpToTheStoredAngle) {
    struct Case {
        CatDirection direction;
        // Zero is a marker of the table, not a stored value: the key is then left out and the
        // expected limit is 13 degrees. A stored zero is a different case with its own test.
        float stored;  // "angleDelta"; 0: nothing stored
        float speed;   // "rotationNominalSpeed"
        std::size_t frames;
        float angle;
    };
    for (const Case& k : {
             Case{CatDirection::RIGHT, 0.0f, 1000.0f, 1, 13.0f},  // one big step stops at 13
             Case{CatDirection::RIGHT, 0.0f, 1000.0f, 5, 13.0f},
             Case{CatDirection::LEFT, 0.0f, 1000.0f, 1, -13.0f},
             Case{CatDirection::RIGHT, 20.0f, 1000.0f, 3, 20.0f},
             Case{CatDirection::RIGHT, 0.0f, 72.0f, 1, 3.6f},  // 72 x 0.1 x 0.5
             Case{CatDirection::STRAIGHT, 0.0f, 1000.0f, 1, 0.0f},
         }) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(k.direction) << " " << k.stored);
        // Without this the 20 degrees stored by the fourth case would still limit the later ones.
        Preferences::DeleteAll();
        if (k.stored != 0.0f)
            Preferences::SetFloat("angleDelta", k.stored);
        Preferences::SetFloat("rotationNominalSpeed", k.speed);
        laser->Reset();
        Steer(CatDirection::LEFT, 1);  // start from the other side for STRAIGHT
        // The second reset has to bring the angle back to zero. At speed 72 the left frame gives
        // -3.6, and a right frame on top of it would end at 0 instead of the expected 3.6.
        laser->Reset();
        Steer(k.direction, k.frames);
        EXPECT_NEAR(laser->Angle(), k.angle, 1e-3f);
        // Swinging turns the dot about the laser's origin, so its distance must stay 0.5 at each
        // angle.
        EXPECT_NEAR(laser->transform().LocalPosition().Length(), 0.5f, 1e-5f);
    }
}

TEST_F(LaserTest, AFrozenGameDoesNotSwing) {
    Preferences::SetFloat("rotationNominalSpeed", 1000.0f);
    gc->SetInternalMultiplier(0.0f);
    Steer(CatDirection::RIGHT, 3);
    EXPECT_EQ(laser->Angle(), 0.0f);
}

TEST_F(LaserTest, AZeroStoredAngleKeepsTheDotStraightAndFinite) {
    // Here the limit itself is zero, so a ratio taken against it could become NaN or infinite; the
    // finite checks would catch that in the position and in debugAngle.
    Preferences::SetFloat("angleDelta", 0.0f);
    laser->accelerationCurve = platform::FloatCurve::Constant(0, 2, 1);
    Steer(CatDirection::RIGHT, 3);
    EXPECT_TRUE(std::isfinite(laser->transform().LocalPosition().x));
    EXPECT_NEAR(laser->Angle(), 0.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(laser->debugAngle));
}

TEST_F(LaserTest, ASteepCurveNeverSwingsPastTheLimit) {
    // The step (3.6 degrees) fits in what is left, but the curve triples it.
    laser->accelerationCurve = platform::FloatCurve::Constant(0, 2, 3);
    // Tripled, one frame's swing is 10.8 degrees. The first frame stays below 13, but a second
    // equal step would reach 21.6, so three frames are enough to meet the limit.
    Steer(CatDirection::RIGHT, 3);
    EXPECT_NEAR(laser->Angle(), 13.0f, 1e-3f);
}

TEST_F(LaserTest, TheDotStaysInsideTheRoomAlsoAfterATurn) {
    Preferences::SetFloat("rotationNominalSpeed", 1000.0f);
    // Sideways reach of the dot at full length and full swing: 0.5 x sin 13° is about 0.1125.
    const float side = 0.5f * std::sin(13.0f * 3.14159265f / 180.0f);
    struct Case {
        float roomX;  // the room's middle
        float catX;
        CatDirection direction;
    };
    for (const Case& k :
         {Case{0.0f, 0.7f, CatDirection::RIGHT}, Case{0.0f, -0.7f, CatDirection::LEFT},
          Case{3.0f, 2.3f, CatDirection::LEFT}, Case{3.0f, 3.7f, CatDirection::RIGHT}}) {
        SCOPED_TRACE(::testing::Message() << k.roomX << " " << k.catX);
        cat->FollowRoom(k.roomX);
        cat->transform().SetPosition({k.catX, 0.0f, 0.0f});
        laser->Reset();
        Steer(k.direction, 1);
        // For a cat at 0.7 the dot would reach 0.8125, and a limit 0.75 from the room's middle
        // leaves 0.0625 over. The expected length is therefore about 0.4375. The cases around 3.0
        // repeat this on both sides of a room that is not centred on zero.
        const float over = side - 0.05f;  // past the wall by this much at full length
        EXPECT_NEAR(laser->transform().LocalPosition().Length(), 0.5f - over, 1e-4f);
    }
}

TEST_F(LaserTest, TheTrailFollowsWithinOneFrameAndHidesWithTheDot) {
    platform::GameObject& a = scene.CreateObject("trail_0");
    // Added before its renderer, unlike the next two, so both orders of adding the components are
    // covered.
    auto& first = a.AddComponent<LaserTrail>();
    a.AddComponent<platform::SpriteRenderer>().SetColor({1, 1, 1, 0.6f});
    platform::GameObject& b = scene.CreateObject("trail_1");
    b.AddComponent<platform::SpriteRenderer>();
    auto& second = b.AddComponent<LaserTrail>();
    first.follow = dot;
    second.follow = &a;
    // Created after the renderer: it keeps the renderer's alpha.
    platform::GameObject& c = scene.CreateObject("trail_2");
    c.AddComponent<platform::SpriteRenderer>().SetColor({1, 1, 1, 0.4f});
    auto& third = c.AddComponent<LaserTrail>();
    third.follow = &b;

    clock.SetStep(1.0 / 3.0);  // a long frame: 20 per second would go six times the way
    driver.RunFrame();
    const float scroll = gc->ScrollSpeed().y;
    const float dt = platform::Time::UnscaledDeltaTime();
    // The follow factor, 20 x 1/3, is about 6.7 and has to count as 1. What remains between the
    // sprite and its target is half a frame of scrolling.
    EXPECT_NEAR(a.transform().Position().y, dot->transform().Position().y + scroll * dt / 2, 1e-4f)
        << "lands on its target, not past it";
    EXPECT_EQ(c.GetComponent<platform::SpriteRenderer>()->GetColor().a, 0.4f);

    laser->SetActive(false);
    driver.RunFrame();
    EXPECT_FALSE(first.Active());
    EXPECT_FALSE(second.Active()) << "the next sprite of the chain follows in the same frame";
    EXPECT_FALSE(third.Active());
    EXPECT_EQ(c.GetComponent<platform::SpriteRenderer>()->GetColor().a, 0.0f);
    laser->SetActive(true);
    driver.RunFrame();
    EXPECT_TRUE(third.Active());
    // The alpha was 0 while hidden, so the original 0.4 must have been remembered apart from the
    // renderer.
    EXPECT_EQ(c.GetComponent<platform::SpriteRenderer>()->GetColor().a, 0.4f);
}

TEST_F(LaserTest, TheBodyTurnsTowardTheDotAndALongFrameDoesNotSwingPast) {
    platform::GameObject& body = scene.CreateObject("bodyRotation", &cat->gameObject());
    auto& follower = body.AddComponent<LaserFollower>();
    follower.animator = &body.AddComponent<RunningAnimator>();
    follower.SetLaser(dot);
    follower.bodyAngle = 100.0f;  // x 0.1 s: ten times the way without the clamp
    Preferences::SetFloat("rotationNominalSpeed", 1000.0f);
    Steer(CatDirection::RIGHT, 2);
    // A dot swung 13 degrees to the right is a clockwise turn, hence the negative rotation.
    EXPECT_NEAR(body.transform().Rotation(), -13.0f, 0.05f);
    // From 350 to 10 the short way is +20, and half of it gives 360, which is not wrapped to 0.
    // Plain interpolation would give 180.
    EXPECT_NEAR(LaserFollower::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f) << "the short way";
}

}  // namespace
}  // namespace game
