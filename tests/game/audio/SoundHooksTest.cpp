/*
 * Drives the components that tie sound to buttons, time and the mute picture, and checks what a
 * player would see and hear. The fixture owns a small scene with its own mixer and steps it in 10
 * ms frames, so a tween can be examined part of the way through. Tests send pointer events or
 * change the time scale, run some frames, then read positions, colours, pitch or voice counts.
 * Time scale, listener volume and the tween engine are shared by the whole process, so they are
 * put back after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/ButtonClickSound.h"
#include "audio/PausibleAudio.h"
#include "audio/SoundController.h"
#include "platform/app/FrameDriver.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game {
namespace {

using platform::Color;
using platform::Vec2;

// The member order matters: sources in the scene use the mixer and the driver refers to scene and
// clock, so destruction in reverse order takes the users first. The raw pointers belong to the
// scene and are valid only after MakeButton, until their object is destroyed.
class SoundHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        platform::Time::Reset();
    }
    void TearDown() override {
        platform::TweenEngine::Main().Cancel(nullptr);
        platform::Time::SetTimeScale(1.0f);
        // The mute test ends muted; without this, the volume of 0 would carry over into later
        // tests.
        platform::AudioListener::SetVolume(1.0f);
        platform::Log::SetConsoleEnabled(true);
    }

    // A button at (10, 20) with a label, a click source on its own mixer and the press.
    ButtonClickSound& MakeButton(bool withClip = true) {
        platform::GameObject& o = scene.CreateObject("button");
        o.AddComponent<platform::RectTransform>().SetFixed({0.5f, 0.5f}, {10, 20}, {100, 40});
        image = &o.AddComponent<platform::UiImage>();
        button = &o.AddComponent<platform::Button>();
        platform::GameObject& label = scene.CreateObject("label", &o);
        label.AddComponent<platform::RectTransform>();
        text = &label.AddComponent<platform::Text>();
        // Pure red shows whether the label is darkened from its own colour or simply given the
        // image's grey.
        text->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
        source = &o.AddComponent<platform::AudioSource>(mixer);
        auto& press = o.AddComponent<ButtonClickSound>();
        press.AudioSource = source;
        if (withClip)
            press.ClickSound = platform::AudioClip::FromPcm16(
                "click", 1, 48000, std::vector<std::int16_t>(4800, 1000));
        rect = o.GetComponent<platform::RectTransform>();
        // One frame lets the new components settle before a test sends them events.
        Frames(1);
        return press;
    }
    void Frames(int n) { driver.RunFrames(static_cast<std::size_t>(n)); }
    Vec2 Position() const { return rect->anchoredPosition; }

    platform::AudioMixer mixer{48000};
    platform::Scene scene;
    platform::FixedStepClock clock{0.01};  // 10 ms frames: the 50 ms steps are 5 frames
    platform::FrameDriver driver{scene, clock};
    platform::UiImage* image = nullptr;
    platform::Button* button = nullptr;
    platform::Text* text = nullptr;
    platform::AudioSource* source = nullptr;
    platform::RectTransform* rect = nullptr;
    platform::LogCapture log;
};

TEST_F(SoundHooksTest, APressSinksFourUnitsAndAClickComesBackAfterAPauseWithOneSound) {
    ButtonClickSound& press = MakeButton();
    button->OnPointerDown({});
    EXPECT_TRUE(press.Pressed());
    // Three frames make two tween steps, because the first frame takes none; six frames make all
    // five steps of the 50 ms move from 20 to 16.
    Frames(3);
    EXPECT_GT(Position().y, 16.5f) << "on its way down";
    Frames(3);  // a tween takes its first step in the frame after it was made
    EXPECT_NEAR(Position().y, 16.0f, 1e-3f);
    Frames(1);  // the children take the image's colour of the frame before
    EXPECT_NEAR(image->color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(text->GetColor().r, 0.5f, 1e-3f) << "the label darkens from its own red";
    // Half of the label's green 0 is still 0; a copy of the image's colour would give 0.5.
    EXPECT_EQ(text->GetColor().g, 0.0f);
    // Counting before the release means that the difference covers the up and click events
    // together, which must add one voice and not two.
    const std::size_t voices = mixer.ActiveVoices();
    button->OnPointerUp({});
    button->OnPointerClick({});
    EXPECT_EQ(mixer.ActiveVoices(), voices + 1) << "one click sound";
    Frames(5);
    EXPECT_NEAR(Position().y, 16.0f, 1e-3f) << "it waits half the duration";
    // Twelve frames since the release cover the 50 ms wait and the 50 ms way back, with two to
    // spare for tweens that start a frame late.
    Frames(7);
    EXPECT_NEAR(Position().y, 20.0f, 1e-3f);
    EXPECT_NEAR(image->color.r, 1.0f, 1e-3f);
    Frames(1);
    EXPECT_EQ(text->GetColor().r, 1.0f) << "children keep their own colour at rest";
}

// Each round lasts three frames, less than one 50 ms step, so every new press interrupts a
// movement. Were the target taken from the current position, four rounds would leave the button
// away from 20.
TEST_F(SoundHooksTest, QuickPressesGoToFixedPositionsAndNeverWalkAway) {
    MakeButton();
    for (int i = 0; i < 4; ++i) {
        button->OnPointerDown({});
        Frames(2);
        button->OnPointerUp({});
        Frames(1);
    }
    Frames(20);
    EXPECT_NEAR(Position().y, 20.0f, 1e-3f);
    EXPECT_EQ(Position().x, 10.0f);
}

TEST_F(SoundHooksTest, AClickThatDisablesTheButtonStillReleasesItAndEnablingRestoresIt) {
    ButtonClickSound& press = MakeButton();
    button->onClick.Bind("disable", [this] { button->SetInteractable(false); });
    button->OnPointerDown({});
    Frames(5);
    button->OnPointerUp({});
    EXPECT_FALSE(press.Pressed());
    Frames(15);
    EXPECT_NEAR(Position().y, 20.0f, 1e-3f);
    EXPECT_NEAR(image->color.r, 1.0f, 1e-3f);

    button->SetInteractable(true);
    button->OnPointerDown({});
    Frames(2);
    // The object is switched off while still sinking. No frame runs before the checks, so position
    // and colour must be restored at once and not by a tween, which is why they are compared
    // exactly.
    button->gameObject().SetActive(false);
    button->gameObject().SetActive(true);
    EXPECT_EQ(Position().y, 20.0f) << "enabled again at rest";
    EXPECT_EQ(image->color.r, 1.0f);
    EXPECT_FALSE(press.Pressed());
}

TEST_F(SoundHooksTest, NotInteractableClicksSoundWithoutMovingAndMissingClipsSayWhy) {
    MakeButton();
    button->SetInteractable(false);
    const std::size_t voices = mixer.ActiveVoices();
    platform::GameObject& o = button->gameObject();
    // The component is called directly, so the events reach it whatever the disabled button does
    // with its own. The click is heard, yet the position must not move.
    o.GetComponent<ButtonClickSound>()->OnPointerDown();
    o.GetComponent<ButtonClickSound>()->OnClick();
    Frames(10);
    EXPECT_EQ(Position().y, 20.0f);
    EXPECT_EQ(mixer.ActiveVoices(), voices + 1);
    o.GetComponent<ButtonClickSound>()->OnPointerExit();  // no press before: nothing
    EXPECT_EQ(Position().y, 20.0f);

    // The frame after Destroy lets the old button go. Its pointers in the fixture must not be used
    // until MakeButton has set them again.
    scene.Destroy(o);
    Frames(1);
    ButtonClickSound& silent = MakeButton(false);
    silent.OnClick();
    silent.OnClick();
    // Each of the two clicks logs its own message; the warning is not limited to one.
    EXPECT_EQ(log.CountContaining("Missing audio source"), 2u);
}

TEST_F(SoundHooksTest, ThePausibleSourceFollowsASlowTimeScaleOnly) {
    platform::GameObject& o = scene.CreateObject("music");
    auto& s = o.AddComponent<platform::AudioSource>(mixer);
    o.AddComponent<PausibleAudio>();
    struct Case {
        float scale, pitch;
    };
    // 0.3 and 0.5 are passed on as pitch while 0.8 already counts as normal speed. The slow and
    // normal values alternate, so the pitch must also return to 1 after having been lowered.
    for (const Case c : {Case{0.3f, 0.3f}, Case{0.8f, 1.0f}, Case{0.5f, 0.5f}, Case{0.0f, 0.0f},
                         Case{1.0f, 1.0f}}) {
        platform::Time::SetTimeScale(c.scale);
        Frames(1);
        EXPECT_EQ(s.Pitch(), c.pitch) << "time scale " << c.scale;
    }
}

TEST_F(SoundHooksTest, TheMuteButtonShowsTheStateItSwitchedTo) {
    platform::GameObject& o = scene.CreateObject("listener");
    o.AddComponent<platform::AudioListener>();
    auto& picture = o.AddComponent<platform::UiImage>();
    auto& mute = o.AddComponent<SoundController>();
    mute.mutebtn = &picture;
    mute.mutespr = std::make_shared<platform::Sprite>();
    mute.unmutepr = std::make_shared<platform::Sprite>();
    mute.Switch();
    EXPECT_TRUE(mute.Muted());
    // While muted, the picture is the one in unmutepr, and mutespr is shown when sound is on. The
    // two sprites are separate objects, so comparing pointers tells them apart.
    EXPECT_EQ(platform::AudioListener::Volume(), 0.0f);
    EXPECT_EQ(picture.sprite, mute.unmutepr);
    mute.Switch();
    EXPECT_FALSE(mute.Muted());
    EXPECT_EQ(platform::AudioListener::Volume(), 1.0f);
    EXPECT_EQ(picture.sprite, mute.mutespr);
    mute.SetMuted(true);
    EXPECT_EQ(picture.sprite, mute.unmutepr);
}

}  // namespace
}  // namespace game
