/*
 * Checks that collider components follow their transforms and deliver trigger contacts to the
 * components beside them. Each test places a moving cat and a static trigger, runs frames, and
 * reads the shared log of who heard of whom. A contact yields two lines, one from each side, and
 * no more until the overlap ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/FrameDriver.h"
#include "platform/object/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// Notes "<object> hit <other object>" for each contact it receives.
struct ContactLog : Component {
    explicit ContactLog(std::vector<std::string>& l) : log(l) {}
    std::vector<std::string>& log;
    void OnTriggerEnter(Collider& other) override {
        log.push_back(gameObject().Name() + " hit " + other.gameObject().Name());
    }
};

class ColliderComponentTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }

    // A solid moving circle. It reports contacts because what it meets is a trigger; the mover
    // itself does not have to be one.
    GameObject& Cat(Vec3 at) {
        GameObject& cat = scene.CreateObject("cat");
        cat.transform().SetLocalPosition(at);
        auto& body = cat.AddComponent<CircleCollider>(0.25f);
        body.SetMoving(true);
        cat.AddComponent<ContactLog>(log);
        return cat;
    }
    GameObject& Sofa(Vec3 at) {
        GameObject& sofa = scene.CreateObject("sofa");
        sofa.transform().SetLocalPosition(at);
        sofa.AddComponent<BoxCollider>(Vec2{1, 0.5f}).SetTrigger(true);
        sofa.AddComponent<ContactLog>(log);
        return sofa;
    }

    // Declared before the scene so that it outlives the components holding a reference to it.
    std::vector<std::string> log;
    Scene scene;
    FixedStepClock clock;
    FrameDriver driver{scene, clock};
};

TEST_F(ColliderComponentTest, BothSidesHearOfAContactOnceUntilItEnds) {
    GameObject& cat = Cat({0, -2, 0});
    Sofa({0, 0, 0});
    driver.RunFrame();
    EXPECT_TRUE(log.empty());
    // The box is 0.5 high and so reaches down to y = -0.25; the circle's top is at -0.4 + 0.25 =
    // -0.15. Three frames in contact still add just one line per side.
    cat.transform().SetLocalPosition({0, -0.4f, 0});  // touches the sofa's lower half
    driver.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"cat hit sofa", "sofa hit cat"}));
    cat.transform().SetLocalPosition({0, -2, 0});
    driver.RunFrame();
    cat.transform().SetLocalPosition({0.4f, 0, 0});
    driver.RunFrame();
    EXPECT_EQ(log.size(), 4u) << "a new overlap is a new contact";
}

TEST_F(ColliderComponentTest, CollidersAddedDuringTheFrameTakePartAtOnceAndDisabledOnesStop) {
    Cat({0, 0, 0});
    GameObject& sofa = Sofa({0, 0, 0});
    driver.RunFrame();
    EXPECT_EQ(log.size(), 2u) << "created overlapping: the first contact phase reports it";

    log.clear();
    // A second object from the same helper, so it too is named "sofa". The lines expected at the
    // end come from this one, as the first is inactive by then.
    GameObject& chair = Sofa({0, 0.1f, 0});
    chair.GetComponent<Collider>()->SetEnabled(false);
    sofa.SetActive(false);
    driver.RunFrame();
    EXPECT_TRUE(log.empty()) << "a disabled collider takes no part";
    chair.GetComponent<Collider>()->SetEnabled(true);
    driver.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"cat hit sofa", "sofa hit cat"}));
}

TEST_F(ColliderComponentTest, ScaleAndOffsetPlaceTheShape) {
    GameObject& cat = Cat({0, 0, 0});
    GameObject& rug = scene.CreateObject("rug");
    auto& box = rug.AddComponent<BoxCollider>(Vec2{1, 1}, Vec2{2, 0});
    box.SetTrigger(true);
    rug.AddComponent<ContactLog>(log);
    rug.transform().SetLocalPosition({0, 5, 0});
    driver.RunFrame();
    EXPECT_TRUE(log.empty());
    // Offset (2, 0) scaled by 0.5 puts the box at x = 1 around y = 0: still apart (0.5 wide).
    rug.transform().SetLocalPosition({0, 0, 0});
    rug.transform().SetLocalScale({0.5f, 0.5f, 1});
    driver.RunFrame();
    EXPECT_TRUE(log.empty());
    // Centres are 1 apart; the circle's radius and half of the scaled box width take 0.25 each,
    // which leaves 0.5.
    EXPECT_NEAR(cat.GetComponent<Collider>()->Distance(box).distance, 1.0f - 0.25f - 0.25f, 1e-4f);
    box.SetSize({3, 1});  // now reaches from x = 0.25 to 1.75: touching the cat at 0.25
    driver.RunFrame();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ColliderComponentTest, ADisabledListenerComponentHearsNothing) {
    GameObject& cat = Cat({0, 0, 0});
    cat.GetComponent<ContactLog>()->SetEnabled(false);
    Sofa({0, 0, 0});
    driver.RunFrame();
    // The cat's collider is still enabled, so the contact happens and the sofa hears of it. Just
    // the cat's listener is silent.
    EXPECT_EQ(log, (std::vector<std::string>{"sofa hit cat"}));
}

}  // namespace
}  // namespace platform
