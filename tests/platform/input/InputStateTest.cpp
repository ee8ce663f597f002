/*
 * Feeds mouse, finger, key and text events into an InputState, closes each frame with Commit, and
 * checks what that frame then reports. Most checks compare the whole touch list as one string
 * built by Describe, so ids, phases, positions and order are tested together. Each test gets a
 * fresh fixture, but the frames inside a test build on one another, so its steps cannot be
 * reordered or dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputState.h"

namespace platform {
namespace {

// "id:phase@x,y" for each touch, phases as one letter (B M S E C).
std::string Describe(const InputState& s) {
    // No touches give an empty string. The last entry ends in a space too, so expected strings
    // need that trailing blank.
    std::string out;
    for (const Touch& t : s.Touches()) {
        // The numeric value of the phase indexes this string, so the letters must keep the order
        // of the enumerators.
        const char* phases = "BMSEC";
        // The casts to int drop fractions: 135.9 would print as 135.
        out += std::to_string(t.fingerId) + ":" + phases[static_cast<int>(t.phase)] + "@" +
               std::to_string(static_cast<int>(t.position.x)) + "," +
               std::to_string(static_cast<int>(t.position.y)) + " ";
    }
    return out;
}

class InputStateTest : public ::testing::Test {
protected:
    // The arrow-key touches depend on this size: x is a quarter (135) or three quarters (405) of
    // 540, and y is half of 960 (480).
    InputState input{{540, 960}};
};

TEST_F(InputStateTest, TheMouseIsTouchZeroAndThePrimaryPointer) {
    input.OnMouseMove({100, 200});
    input.Commit();
    EXPECT_EQ(Describe(input), "") << "hovering is no touch";
    EXPECT_EQ(input.PointerPosition(), (Vec2{100, 200}));

    // The first flag is true for the left button, the second is true for a press and false for a
    // release.
    input.OnMouseButton(true, true, {100, 200});
    input.Commit();
    EXPECT_EQ(Describe(input), "0:B@100,200 ");
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_TRUE(input.AnyKeyPressedThisFrame());

    // With no new event, this frame turns B into S and drops the pressed flag.
    input.Commit();
    EXPECT_EQ(Describe(input), "0:S@100,200 ");
    EXPECT_FALSE(input.PointerPressedThisFrame());
    input.OnMouseMove({150, 210});
    input.Commit();
    EXPECT_EQ(Describe(input), "0:M@150,210 ");
    EXPECT_EQ(input.PointerPosition(), (Vec2{150, 210}));

    // No move to (160, 220) came before, so the release itself must carry the position. The
    // pointer keeps it after the touch is gone.
    input.OnMouseButton(true, false, {160, 220});
    input.Commit();
    EXPECT_EQ(Describe(input), "0:E@160,220 ");
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_FALSE(input.PointerHeld());
    input.Commit();
    EXPECT_EQ(Describe(input), "");
    EXPECT_FALSE(input.PointerReleasedThisFrame());
    EXPECT_EQ(input.PointerPosition(), (Vec2{160, 220}));
}

TEST_F(InputStateTest, AClickBetweenTwoFramesIsSeenOnce) {
    // Both events fall in one frame, so the touch shows up only as E, never as B. The pressed and
    // released flags are both set, which is how such a short click can still be noticed.
    input.OnMouseButton(true, true, {10, 10});
    input.OnMouseButton(true, false, {10, 10});
    input.Commit();
    EXPECT_EQ(Describe(input), "0:E@10,10 ");
    EXPECT_TRUE(input.PointerPressedThisFrame());
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_FALSE(input.PointerHeld());
    input.Commit();
    EXPECT_EQ(Describe(input), "");
    EXPECT_FALSE(input.PointerPressedThisFrame());
}

TEST_F(InputStateTest, FingersTakeTheLowestFreeIdAndTheFirstOneIsThePointer) {
    // The ids passed in are arbitrary numbers; touches are numbered from 0 in order of arrival.
    input.OnFingerDown(9001, {10, 10});
    input.OnFingerDown(77, {500, 10});
    input.Commit();
    EXPECT_EQ(Describe(input), "0:B@10,10 1:B@500,10 ");
    input.OnFingerUp(9001, {12, 10});
    input.Commit();
    EXPECT_EQ(Describe(input), "0:E@12,10 1:S@500,10 ");
    EXPECT_TRUE(input.PointerReleasedThisFrame());
    EXPECT_FALSE(input.PointerHeld()) << "the second finger does not take over the pointer";
    // Id 0 was still taken by the ending touch in the frame before. The new finger gets it now and
    // is listed ahead of the older touch 1.
    input.OnFingerDown(5, {300, 300});
    input.Commit();
    EXPECT_EQ(Describe(input), "0:B@300,300 1:S@500,10 ") << "id 0 is free again";
    EXPECT_TRUE(input.PointerPressedThisFrame()) << "the pointer was free: this finger takes it";
    EXPECT_EQ(input.PointerPosition(), (Vec2{300, 300}));
    input.OnMouseButton(false, true, {1, 1});
    input.Commit();
    EXPECT_TRUE(input.AnyKeyPressedThisFrame()) << "the right button counts as any key";
    EXPECT_EQ(Describe(input), "0:S@300,300 1:S@500,10 ") << "but is no touch";
}

TEST_F(InputStateTest, ArrowKeysTouchTheirHalfAndTheLastPressedWins) {
    input.OnKey(Key::Left, true);
    input.Commit();
    EXPECT_EQ(Describe(input), "0:B@135,480 ");
    EXPECT_TRUE(input.KeyPressedThisFrame(Key::Left));
    EXPECT_TRUE(input.KeyHeld(Key::Left));
    EXPECT_FALSE(input.PointerPressedThisFrame()) << "arrows are not the pointer";
    EXPECT_TRUE(input.AnyKeyPressedThisFrame());

    // The left touch ends in the same frame as the right one begins. Id 0 is still in use by the
    // ending touch, so the right one gets 1.
    input.OnKey(Key::Right, true);
    input.Commit();
    EXPECT_EQ(Describe(input), "0:E@135,480 1:B@405,480 ");
    // The left half gets a new touch starting at B; the ended one is not resumed.
    input.OnKey(Key::Right, false);
    input.Commit();
    EXPECT_EQ(Describe(input), "0:B@135,480 1:E@405,480 ") << "the left arrow is still held";
    input.OnKey(Key::Left, false);
    input.Commit();
    EXPECT_EQ(Describe(input), "0:E@135,480 ");
    input.Commit();
    EXPECT_EQ(Describe(input), "");
    EXPECT_FALSE(input.KeyHeld(Key::Left));
}

TEST_F(InputStateTest, KeysArePressedOnceAndOtherKeysCountAsAnyKey) {
    // Down and up within one frame still count as a press, though the key is not held afterwards.
    input.OnKey(Key::Space, true);
    input.OnKey(Key::Space, false);
    input.Commit();
    EXPECT_TRUE(input.KeyPressedThisFrame(Key::Space));
    EXPECT_FALSE(input.KeyHeld(Key::Space));
    input.OnOtherKeyDown();
    input.Commit();
    EXPECT_FALSE(input.KeyPressedThisFrame(Key::Space));
    EXPECT_TRUE(input.AnyKeyPressedThisFrame());
    input.OnKey(Key::Escape, true);
    input.Commit();
    input.OnKey(Key::Escape, true);  // still down: no second press
    input.Commit();
    EXPECT_FALSE(input.KeyPressedThisFrame(Key::Escape));
    EXPECT_TRUE(input.KeyHeld(Key::Escape));
}

TEST_F(InputStateTest, TypedTextIsGatheredBetweenFramesAndShownForOne) {
    // The pieces are joined in order of arrival. Backspace is reported as a key press and removes
    // nothing from the text.
    input.OnTextTyped("Ко");
    input.OnTextTyped("т");
    input.OnKey(Key::Backspace, true);
    input.Commit();
    EXPECT_EQ(input.TypedText(), "Кот");
    EXPECT_TRUE(input.KeyPressedThisFrame(Key::Backspace));
    input.Commit();
    EXPECT_EQ(input.TypedText(), "");
}

TEST_F(InputStateTest, LosingFocusCancelsEverythingWithoutAClick) {
    input.OnMouseButton(true, true, {50, 50});
    input.OnKey(Key::Right, true);
    input.Commit();
    // Cancelled touches show C for one frame instead of E and the released flag stays false, so
    // code that acts on a release does not fire.
    input.CancelAll();
    input.Commit();
    EXPECT_EQ(Describe(input), "0:C@50,50 1:C@405,480 ");
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_FALSE(input.PointerReleasedThisFrame());
    EXPECT_FALSE(input.KeyHeld(Key::Right));
    input.OnMouseButton(true, false, {50, 50});  // the release arrives after the cancel
    input.Commit();
    EXPECT_EQ(Describe(input), "");
    EXPECT_FALSE(input.PointerReleasedThisFrame());
}

}  // namespace
}  // namespace platform
