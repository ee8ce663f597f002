// Room dressing in the main scene: the fog over the rooms ahead, the fade of furniture the
// cat passes behind, sprites kept on screen and the flowers running effect.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../RunWorld.h"
#include "cat/CatController.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "store/PurchasableItem.h"
#include "world/Flowers.h"
#include "world/FogOfWar.h"
#include "world/RandomDecor.h"
#include "world/Room.h"
#include "world/RoomColor.h"
#include "world/StayOnScreen.h"
#include "world/Transparing.h"

namespace game {
namespace {

using platform::Color;
using platform::GameObject;
using platform::SpriteRenderer;
using platform::Vec3;

// Ordered comparisons with NaN are false, so a plain clamp can let it through. The tables below
// pin down the result expected for it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The factor is (start - distance) / (start - end), held between 0 and 1. For 1.4 with a start of
// 2.5 and an end of 0.3 that is 1.1 / 2.2 = 0.5; for -1 it would be about 1.59 and is cut to 1.
// Equal start and end would divide by zero, so there the edge itself decides.
TEST(FogOfWarTest, TheFactorRunsFromFullFogAtTheStartToClearAtTheEnd) {
    struct Case {
        float distance, start, end, factor;
        const char* what;
    };
    const Case cases[] = {
        {2.5f, 2.5f, 0.3f, 0.0f, "the bottom edge at the fog start: full fog"},
        {0.3f, 2.5f, 0.3f, 1.0f, "at the end: clear"},
        {1.4f, 2.5f, 0.3f, 0.5f, "half way"},
        {9.0f, 2.5f, 0.3f, 0.0f, "far beyond the start: clamped"},
        {-1.0f, 2.5f, 0.3f, 1.0f, "the cat in the room: clamped"},
        {1.0f, 1.0f, 1.0f, 1.0f, "start and end equal, at the edge: clear, no division"},
        {1.01f, 1.0f, 1.0f, 0.0f, "start and end equal, beyond: fogged"},
        {kNaN, 2.5f, 0.3f, 0.0f, "no distance: fogged"},
        {1.0f, kNaN, 0.3f, 0.0f, "no start: fogged"},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FogOfWar::FogFactor(c.distance, c.start, c.end), c.factor) << c.what;
}

// Below the furniture the fade is 1 + dy / lerpStart, held between 0 and 1: -0.3 with 0.6 gives
// 0.5. The sideways distance is a plain cut somewhere between 1.6 and 1.7, not a blend, and it
// overrides the height.
TEST(TransparingTest, FurnitureFadesAsTheCatComesUpBesideIt) {
    struct Case {
        float dx, dy, lerpStart, fade;
        const char* what;
    };
    const Case cases[] = {
        {0.0f, -0.6f, 0.6f, 0.0f, "lerpStart below: opaque"},
        {0.0f, -0.3f, 0.6f, 0.5f, "half way"},
        {0.0f, 0.0f, 0.6f, 1.0f, "level: faded"},
        {0.0f, 0.4f, 0.6f, 1.0f, "past it: stays faded"},
        {1.7f, 0.0f, 0.6f, 0.0f, "1.7 to the side: opaque whatever the height"},
        {-1.7f, 0.4f, 0.6f, 0.0f, "on the other side too"},
        {1.6f, 0.0f, 0.6f, 1.0f, "1.6 to the side still counts"},
        {0.0f, -0.1f, 0.0f, 0.0f, "a fade start of 0: no division, opaque below"},
        {0.0f, 0.0f, 0.0f, 1.0f, "a fade start of 0: faded from level on"},
        {0.0f, kNaN, 0.6f, 0.0f, "no height: opaque"},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Transparing::FadeFactor(c.dx, c.dy, c.lerpStart), c.fade) << c.what;
}

// Adds lookups to the shared run world. They ask the controller afresh on each call, because the
// current room changes as the cat passes doors.
class DressingTest : public testing::RunWorld {
protected:
    Room* Current() const { return main.controller->CurrentRoom(); }
    // Null before a run has a room and when the current room has no child. At a fork this is the
    // first branch, which need not be the one the cat takes.
    Room* Ahead() const {
        Room* r = Current();
        return r != nullptr && !r->ChildRooms().empty() ? r->ChildRooms()[0].Get() : nullptr;
    }
    // Returns the first item whose prefName matches, or null, so callers check the result when the
    // item may be missing from the content.
    PurchasableItemPtr Item(std::string_view id) const {
        for (const auto& item : main.progress.items)
            if (item->prefName == id)
                return item;
        return nullptr;
    }
};

TEST_F(DressingTest, RoomsAheadLieInFogThatClearsAsTheCatComes) {
    DoorsOnly();
    Build();
    StartRunning();
    Frames(30);
    Room* here = Current();
    Room* ahead = Ahead();
    ASSERT_NE(here, nullptr);
    ASSERT_NE(ahead, nullptr);
    auto* fog = ahead->gameObject().GetComponent<FogOfWar>();
    ASSERT_NE(fog, nullptr);
    ASSERT_NE(here->gameObject().GetComponent<FogOfWar>(), nullptr);
    EXPECT_FLOAT_EQ(here->gameObject().GetComponent<FogOfWar>()->Lerp(), 1.0f)
        << "the cat's own room is clear";

    // A sprite of the room ahead marked "noFog" keeps its colour; the others follow the fog.
    auto* floor = ahead->Floor();
    ASSERT_NE(floor, nullptr);
    GameObject& mark = world->CreateObject("mark", &ahead->gameObject());
    // Tagged before UpdateChildrenList runs below, so the tag is there when the fog collects its
    // sprites.
    mark.SetTag("noFog");
    auto& marked = mark.AddComponent<SpriteRenderer>();
    marked.SetColor({1, 0, 0, 1});
    // One taken out of the room after the collection (a coin picked up) is left alone too.
    GameObject& taken = world->CreateObject("taken", &ahead->gameObject());
    auto& away = taken.AddComponent<SpriteRenderer>();
    fog->UpdateChildrenList();
    // Taken out after the collection, then painted green. If the fog went on colouring what it had
    // collected without checking the parent, the green would be lost by the end.
    taken.transform().SetParent(nullptr);
    away.SetColor({0, 1, 0, 1});

    const float start = main.controller->FogOfWarLerpStart().y;
    bool sawBlend = false;
    int roomsWatched = 0;
    const Room* watched = nullptr;
    float last = 0.0f;
    // Recomputes the expected fog from positions on every frame and compares it with what the room
    // shows, across several rooms.
    for (int i = 0; i < 900; ++i) {
        Frames(1);
        Room* next = Ahead();
        if (next == nullptr)
            continue;
        auto* f = next->gameObject().GetComponent<FogOfWar>();
        ASSERT_NE(f, nullptr);
        if (next != watched) {
            // Followed from the next frame on: the cat went through the door after the
            // fog's step of this frame.
            watched = next;
            ++roomsWatched;
            last = 0.0f;
            continue;
        }
        // The distance runs from the cat up to the room's lower edge, half a length under its
        // centre. A room centred at 4 with length 3 and the cat at 1 gives 2.5 - 1 = 1.5.
        const float bottom = next->transform().Position().y - 0.5f * next->Length();
        const float distance = bottom - main.cat->transform().Position().y;
        const float expected = FogOfWar::FogFactor(distance, start, f->lerpEnd.y);
        // The tolerance is there because the positions are read after the whole frame, not at the
        // fog's own step within it.
        ASSERT_NEAR(f->Lerp(), expected, 0.02f) << "frame " << i;
        const Color want = Color::Lerp(f->fogColor, Color::White(), f->Lerp());
        ASSERT_NEAR(next->Floor()->GetColor().g, want.g, 1e-4f);
        // last goes back to 0 whenever a new room is watched, so the comparison never spans two
        // rooms.
        EXPECT_GE(f->Lerp(), last) << "it only clears while the cat comes";
        last = f->Lerp();
        // Values near 0 and 1 do not count. Fog that jumped straight from full to clear would
        // leave this false.
        sawBlend = sawBlend || (last > 0.05f && last < 0.95f);
    }
    EXPECT_GE(roomsWatched, 2);
    EXPECT_TRUE(sawBlend) << "the fog blends on the way";
    EXPECT_EQ(marked.GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(away.GetColor(), (Color{0, 1, 0, 1}));
    EXPECT_LT(fog->Lerp(), 1.0f + 1e-6f);
}

TEST_F(DressingTest, AnAlwaysFoggedRoomAndOneFarAheadKeepTheFog) {
    DoorsOnly();
    // Lists every template by name, so whichever room comes up ahead is an always fogged one. The
    // list has to be filled before Build.
    for (const auto& t : content.rooms.templates)
        content.dressing.fog.alwaysFog.push_back(t.name);
    Build();
    StartRunning();
    Frames(30);
    Room* ahead = Ahead();
    ASSERT_NE(ahead, nullptr);
    auto* fog = ahead->gameObject().GetComponent<FogOfWar>();
    ASSERT_TRUE(fog->alwaysFog);
    // An exact match with fogColor means a factor of 0: not even a trace of the blend towards
    // white.
    EXPECT_EQ(ahead->Floor()->GetColor(), fog->fogColor);
}

TEST_F(DressingTest, FurnitureFadesOnlyBesideTheCat) {
    DoorsOnly();
    Build();
    StartRunning();
    Frames(10);
    Room* here = Current();
    ASSERT_NE(here, nullptr);
    const Vec3 cat = main.cat->transform().Position();
    // The pieces are children of the current room but are placed in world coordinates, so they can
    // be set relative to the cat.
    const auto piece = [&](const char* name, Vec3 at, const char* tag) -> SpriteRenderer& {
        GameObject& o = world->CreateObject(name, &here->gameObject());
        o.SetTag(tag);
        o.transform().SetPosition(at);
        auto& sr = o.AddComponent<SpriteRenderer>();
        o.AddComponent<Transparing>().lerpStart = 0.6f;
        return sr;
    };
    // Placed in a frozen world so the cat stays level with them.
    main.controller->SetInternalMultiplier(0.0f);
    // At 0.05 under the cat the piece is already past level, so its fade is the full 1 and the
    // alpha exactly 0.5. Placed 0.05 above, the fade would be about 0.917 and the alpha would miss
    // 0.5.
    SpriteRenderer& beside = piece("beside", {cat.x, cat.y - 0.05f, 0}, "");
    SpriteRenderer& aside = piece("aside", {cat.x + 1.7f, cat.y - 0.05f, 0}, "");
    SpriteRenderer& kept = piece("kept", {cat.x, cat.y - 0.05f, 0}, "noTransparency");
    Frames(2);
    // Reads the colour from the property block and not from the sprite, because the fade is
    // written there and leaves the sprite's own colour to the fog.
    const auto alpha = [](const SpriteRenderer& sr) {
        return sr.PropertyBlock().GetColor(platform::Material::kColor).a;
    };
    EXPECT_FLOAT_EQ(alpha(beside), 0.5f) << "level with the cat: half transparent";
    EXPECT_FLOAT_EQ(alpha(aside), 1.0f);
    // The block must hold no colour at all. An alpha of 1 would mean that the fade had handled the
    // piece after all.
    EXPECT_FALSE(kept.PropertyBlock().FindColor(platform::Material::kColor).has_value());
    EXPECT_EQ(beside.GetColor(), Color::White()) << "the fog's colour is left alone";
}

TEST_F(DressingTest, ASpriteStaysInsideTheScreenAcross) {
    Build();
    Frames(1);
    const platform::Camera& camera = *main.camera;
    const float right = camera.ViewportToWorldPoint({1, 1, 1}).x;
    const float left = camera.ViewportToWorldPoint({0, 0, 0}).x;
    GameObject& holder = world->CreateObject("holder");
    holder.transform().SetPosition({0, 0.5f, 0});
    const auto sprite = [&](const char* name, float x, float width) -> SpriteRenderer& {
        GameObject& o = world->CreateObject(name, &holder);
        o.transform().SetLocalPosition({x, 0.1f, 0});
        auto& sr = o.AddComponent<SpriteRenderer>();
        sr.SetSize({width, 0.1f});
        o.AddComponent<StayOnScreen>();
        return sr;
    };
    // Half as wide again as the screen, so it cannot fit between both edges and the right one has
    // to win.
    SpriteRenderer& wide = sprite("wide", 0.0f, (right - left) * 1.5f);
    // Centred 0.02 beyond the left edge with a width of 0.2, it sticks out by 0.12 and has to move
    // that far. The next one is centred on the right edge and has to move by 0.1.
    SpriteRenderer& offLeft = sprite("offLeft", left - 0.02f, 0.2f);
    SpriteRenderer& offRight = sprite("offRight", right, 0.2f);
    SpriteRenderer& inside = sprite("inside", 0.3f, 0.2f);
    Frames(2);
    EXPECT_NEAR(wide.WorldBounds().Max().x, right, 1e-4f) << "lined up with the right edge";
    EXPECT_NEAR(offLeft.WorldBounds().Min().x, left, 1e-4f);
    EXPECT_NEAR(offRight.WorldBounds().Max().x, right, 1e-4f);
    EXPECT_NEAR(inside.transform().Position().x, 0.3f, 1e-5f);
    EXPECT_NEAR(offRight.transform().Position().y, 0.6f, 1e-5f) << "only x moves";

    // It goes back to where it was put each frame, so it follows its parent.
    holder.transform().SetPosition({-1.0f, 0.5f, 0});
    // Its own place is now right - 1, so its edge lies at right - 0.9. Had it kept the position
    // corrected in earlier frames, the edge would be at right - 1.0.
    Frames(1);
    EXPECT_NEAR(inside.transform().Position().x, -0.7f, 1e-5f);
    EXPECT_NEAR(offRight.WorldBounds().Max().x, right - 1.0f + 0.1f, 1e-4f)
        << "inside now: where it was put";
}

TEST_F(DressingTest, FlowersStreamWithTheRunAndStopWhileItIsFrozen) {
    DoorsOnly();
    Build();
    Frames(1);
    GameObject* o = world->FindByName("flowers");
    ASSERT_NE(o, nullptr);
    auto* ps = o->GetComponent<platform::ParticleSystem>();
    auto* flowers = o->GetComponent<Flowers>();
    ASSERT_NE(ps, nullptr);
    ASSERT_NE(flowers, nullptr);
    const PurchasableItemPtr item = Item("flowers_run");
    ASSERT_NE(item, nullptr);
    item->SetPurchased(true);
    item->SetActive(true);
    // Active() follows the item at once, while the particle system is checked after frames have
    // run. The same holds below, where a frame is needed before the petals stop.
    EXPECT_TRUE(flowers->Active());
    Play();
    Frames(5);
    EXPECT_FALSE(ps->IsEmitting()) << "the idle world is frozen: no petals even with the item";
    EXPECT_EQ(ps->ParticleCount(), 0u);
    Tap();
    Frames(30);
    ASSERT_EQ(main.playingStates->CurrentStateName(), "Running");
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_GT(ps->ParticleCount(), 0u);
    // The start speed is scaled by both multipliers of the controller, so petals keep pace with
    // the run and a frozen world gives 0.
    const float speed = flowers->emissionSpeed * main.controller->Multiplier() *
                        main.controller->InternalMultiplier();
    EXPECT_GT(speed, 0.0f);
    EXPECT_FLOAT_EQ(ps->StartSpeed().min, speed);

    Item("noruneffect")->SetActive(true);
    EXPECT_FALSE(flowers->Active()) << "another running effect switches it off";
    Frames(1);
    EXPECT_FALSE(ps->IsEmitting());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The used list holds indices into sprites. With {a, b} and 0 used, the decoration must pick 1,
// show b and leave {0, 1}; a failed pick leaves the list as it was.
TEST(RandomDecorTest, ADecorationShowsAnUnusedPictureOrNothingWithAWarning) {
    platform::Log::SetConsoleEnabled(false);
    // The fixed seed makes the draws repeatable. With two pictures drawn evenly, ten tries would
    // miss the free one about once in 1024 runs.
    platform::Random::Override random{5};
    platform::Scene scene;
    const auto a = std::make_shared<platform::Sprite>();
    const auto b = std::make_shared<platform::Sprite>();
    struct Case {
        std::vector<platform::SpritePtr> sprites;
        bool withList;
        std::vector<int> used;
        bool shown;
        std::vector<int> after;
        const char* what;
    };
    const Case cases[] = {
        {{a}, true, {0}, false, {0}, "its only picture is used: ten tries, then nothing"},
        {{}, true, {}, false, {}, "no pictures at all"},
        {{a, b}, false, {}, false, {}, "no list to keep the used ones in"},
        {{a, b}, true, {0}, true, {0, 1}, "the unused one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::LogCapture log;
        GameObject& o = scene.CreateObject("decor");
        auto& sr = o.AddComponent<SpriteRenderer>();
        // Starts out showing a, so the null expected after a failure proves that the old picture
        // was cleared and not merely never set.
        sr.SetSprite(a);
        auto& decor = o.AddComponent<RandomDecor>();
        decor.sprites = c.sprites;
        std::vector<int> used = c.used;
        EXPECT_EQ(decor.Randomize(c.withList ? &used : nullptr), c.shown);
        EXPECT_EQ(used, c.after);
        EXPECT_EQ(sr.GetSprite(), c.shown ? b : nullptr);
        EXPECT_EQ(log.CountContaining("decor failed to load sprite"), c.shown ? 0u : 1u);
    }
    // The console switch is global, so it is turned back on for later tests.
    platform::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace game
