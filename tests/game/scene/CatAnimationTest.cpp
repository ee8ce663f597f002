/*
 * Drives the cat from idle through running to a fatal hit and a pause, and checks that its state
 * reaches both the body's and the head's animator and ends in the right named picture. The fixture
 * loads the atlas, builds the scene and puts a fake hit effect on the cat, so a test can raise a
 * hit without a collision. Tests then step frames and sample the body's sprite. The atlas is
 * installed as the library's current one for the length of a test and must be withdrawn
 * afterwards. The last test needs no scene: it feeds small JSON documents to the animation loader.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../RunWorld.h"
#include "cat/CatController.h"
#include "cat/ICatHitEffect.h"
#include "cat/UnitAnimator.h"
#include "core/PlayingStateLogic.h"
#include "platform/anim/Animator.h"
#include "platform/assets/AssetLoader.h"
#include "platform/json/JsonDocument.h"
#include "platform/object/GameObject.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "scene/content/CatAnimations.h"

namespace game {
namespace {

// Raises the fatal hit on demand, as the hit effect does when the cat runs into something.
struct FakeHitEffect : platform::Component, ICatHitEffect {
    // The event is handed out by reference, so what the cat listens to and what a test raises are
    // the same object.
    platform::Event<platform::GameObject*> hit;
    platform::Event<platform::GameObject*>& CatHitEvent() override { return hit; }
    void Reset() override {}
};

// The main scene with the shipped art on a renderer that draws nothing, so every frame of
// the cat is a real, named picture.
class CatAnimationTest : public testing::RunWorld {
protected:
    // The order matters: the atlas is loaded and made current before Build, so it is there while
    // the scene is put together. A failed ASSERT in SetUp keeps the test body from running, so
    // tests may use unit, body and head without checking them for null.
    void SetUp() override {
        RunWorld::SetUp();
        ASSERT_TRUE(atlas.Load());
        platform::SpriteLibrary::SetCurrent(&atlas);
        Build();
        CatController& cat = *main.cat;
        platform::GameObject& catObject = cat.gameObject();
        // The cat takes up the hit effect when it is enabled.
        catObject.SetActive(false);
        // The effect is a child of the cat's object and is assigned while the cat is inactive;
        // switching the cat on again then makes it take up this effect.
        platform::GameObject& effectObject = world->CreateObject("hitEffect", &catObject);
        effect = &effectObject.AddComponent<FakeHitEffect>();
        cat.catHit = effect;
        catObject.SetActive(true);
        unit = dynamic_cast<UnitAnimator*>(cat.Animator());
        ASSERT_NE(unit, nullptr) << "the cat is animated through the unit adapter";
        body = unit->main.Get();
        ASSERT_NE(body, nullptr);
        // The size is asserted before front() is called, which would be undefined on an empty
        // vector.
        ASSERT_EQ(unit->followers.size(), 1u);
        head = unit->followers.front().Get();
        ASSERT_NE(head, nullptr);
    }
    void TearDown() override {
        // The atlas is a member of this fixture, so a current pointer left behind would outlive
        // it.
        platform::SpriteLibrary::SetCurrent(nullptr);
        RunWorld::TearDown();
    }

    std::string BodyPicture() const {
        const platform::SpritePtr& s = main.cat->body->GetSprite();
        // A missing sprite yields a readable placeholder, so a failed comparison prints it instead
        // of crashing on a null pointer.
        return s ? s->name : std::string("<none>");
    }
    // The body's pictures over some frames, one entry per change.
    std::vector<std::string> BodyPictures(std::size_t frames) {
        // Starting with the picture on show keeps seen.back() valid and makes the size the number
        // of changes plus one. A loop's first picture is listed again when it comes round.
        std::vector<std::string> seen{BodyPicture()};
        for (std::size_t i = 0; i < frames; ++i) {
            Frames(1);
            if (BodyPicture() != seen.back())
                seen.push_back(BodyPicture());
        }
        return seen;
    }

    // Each of these three is built from the one above it, so they must stay in this order;
    // destruction runs the other way and takes the atlas down first.
    platform::NullRenderer renderer;
    platform::TextureLibrary textures{renderer, platform::AssetLoader::Current()};
    platform::SpriteLibrary atlas{textures, platform::AssetLoader::Current()};
    FakeHitEffect* effect = nullptr;
    UnitAnimator* unit = nullptr;
    platform::Animator* body = nullptr;
    platform::Animator* head = nullptr;
};

TEST_F(CatAnimationTest, TheRunStatesReachTheAnimators) {
    struct Step {
        const char* what;
        std::function<void()> act;
        // One number serves for both the cat's CatState and the animators' "state" parameter: 0
        // idle, 1 running, 2 hit.
        int state;
        const char* animatorState;
        const char* pictureStart;  // the body pictures shown in that state start with this
    };
    // The steps build on each other: the tap needs the game waiting in idle, and the hit needs a
    // running cat, so they cannot be reordered or run alone.
    const std::vector<Step> steps = {
        {"idle, waiting for the tap", [this] { Play(); }, 0, "catIdle", "Cat/ginger_body_idle_"},
        {"running", [this] { Tap(); }, 1, "catRun", "Cat/ginger_body_run_"},
        {"fatal hit", [this] { effect->hit.Raise(nullptr); }, 2, "catHit", "Cat/ginger_body_hit_"},
    };
    for (const Step& s : steps) {
        s.act();
        // One frame lets the animators act on the state the step has just set.
        Frames(1);
        EXPECT_EQ(main.cat->State(), static_cast<CatState>(s.state)) << s.what;
        EXPECT_EQ(body->GetInteger("state"), s.state) << s.what;
        EXPECT_EQ(head->GetInteger("state"), s.state) << s.what;
        EXPECT_EQ(body->CurrentStateName(), s.animatorState) << s.what;
        EXPECT_EQ(head->CurrentStateName(), s.animatorState) << s.what;
        EXPECT_TRUE(unit->IsInState(0, s.animatorState)) << s.what;
        EXPECT_FALSE(unit->IsInState(1, s.animatorState)) << s.what << ": there is one layer";
        // rfind with position 0 looks at the start alone, so a result of 0 means the name begins
        // with the prefix, whichever picture of the clip is showing.
        EXPECT_EQ(BodyPicture().rfind(s.pictureStart, 0), 0u) << s.what << ": " << BodyPicture();
    }
}

TEST_F(CatAnimationTest, IdleAndHitPlayWhileTheWorldIsFrozen) {
    Play();
    ASSERT_EQ(platform::Time::TimeScale(), 0.0f) << "the world waits for the tap";
    Frames(1);
    // Four pictures at 4 a second: a second and a bit shows them all.
    EXPECT_EQ(BodyPictures(70).size(), 5u) << "the sitting cat loops its four pictures";

    Tap();
    ASSERT_EQ(main.playingStates->CurrentStateName(), "Running");
    effect->hit.Raise(nullptr);
    ASSERT_EQ(platform::Time::TimeScale(), 0.0f) << "a fatal hit freezes the world";
    Frames(1);
    // A looping clip would add a third entry when the first picture came back, so comparing the
    // whole list also proves that it stops.
    EXPECT_EQ(BodyPictures(60),
              (std::vector<std::string>{"Cat/ginger_body_hit_0", "Cat/ginger_body_hit_1"}))
        << "the hit plays once and holds its last picture";
}

TEST_F(CatAnimationTest, TheLegsKeepPaceWithTheWorldAndThePauseSitsDown) {
    StartRunning();
    Frames(1);
    // One second at 14 pictures a second, then at half the game's speed.
    EXPECT_GE(BodyPictures(60).size(), 14u);
    main.controller->SetInternalMultiplier(0.5f);
    // Half of 14 is 7 changes, or 8 entries with the starting picture. The range 7 to 9 allows one
    // either way for where in the clip the counting begins.
    const std::size_t slow = BodyPictures(60).size();
    EXPECT_GE(slow, 7u);
    EXPECT_LE(slow, 9u) << "the run slows down with the world";

    main.playing->OnPauseMenu();
    Frames(1);
    ASSERT_EQ(TopState(), "Pause");
    EXPECT_TRUE(body->IsInState("catIdle")) << "the cat sits in the pause";
    EXPECT_EQ(BodyPicture().rfind("Cat/ginger_body_idle_", 0), 0u) << BodyPicture();
    // At 4 pictures a second the 60 frames bring about four changes, so four entries are the least
    // to expect. A clip tied to the frozen world's time would give a single one.
    EXPECT_GE(BodyPictures(60).size(), 4u) << "and breathes, though the world is frozen";
}

// Each case breaks one part of the document and checks that this part comes back null or is
// reported, while the sound parts are still delivered.
TEST(CatAnimations, FaultyPartsAreReportedAndTheRestStands) {
    const std::string okSet = R"({"parameters": [{"name": "state", "type": "int"}],
        "clips": [{"name": "catRun", "frames": ["a", "b"]}], "states": [{"name": "catRun"}]})";
    // The explosion's and the hit mark's sets, which every case but the last one has.
    const std::string effects = R"(, "boom": )" + okSet + R"(, "hitMark": )" + okSet;
    struct Case {
        const char* what;
        std::string json;
        bool body;
        bool head;
        const char* error;  // empty: none expected
    };
    const std::vector<Case> cases = {
        {"every part", R"({"body": )" + okSet + R"(, "head": )" + okSet + effects + "}", true, true,
         ""},
        {"no head", R"({"body": )" + okSet + effects + "}", true, false,
         "CatAnimations.json: head: expected an animation set"},
        {"a head of the wrong kind", R"({"body": )" + okSet + R"(, "head": 3)" + effects + "}",
         true, false, "CatAnimations.json: head: expected an animation set"},
        {"a body without states", R"({"body": {"states": []}, "head": )" + okSet + effects + "}",
         false, true, "CatAnimations.json: body: "},
        {"no explosion", R"({"body": )" + okSet + R"(, "head": )" + okSet + "}", true, true,
         "CatAnimations.json: boom: expected an animation set"},
        {"not JSON", "{\"body\": ", false, false, "CatAnimations.json: not valid JSON"},
    };
    // The lookup answers any name with this one sprite, so picture names cannot cause an error and
    // those seen come from the document's structure.
    const platform::SpritePtr picture = std::make_shared<platform::Sprite>();
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // A text that cannot be parsed is still passed on; the loader itself reports it and
        // returns neither set.
        const auto doc = platform::JsonDocument::Parse(c.json);
        const auto sets = content::CatAnimations::FromDocument(
            doc, [&](std::string_view) { return picture; }, errors);
        EXPECT_EQ(sets.body != nullptr, c.body) << c.what;
        EXPECT_EQ(sets.head != nullptr, c.head) << c.what;
        if (*c.error == '\0') {
            // The message after << is evaluated just when the check fails, and then the list is
            // not empty, so front() is valid.
            EXPECT_TRUE(errors.empty()) << c.what << ": " << errors.front();
        } else {
            ASSERT_FALSE(errors.empty()) << c.what;
            // Only the first error is compared, and only its beginning, so a case can name the
            // faulty part and leave the rest of the wording open, as "body: " does.
            EXPECT_EQ(errors.front().rfind(c.error, 0), 0u) << c.what << ": " << errors.front();
        }
    }
}

}  // namespace
}  // namespace game
