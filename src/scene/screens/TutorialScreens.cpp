#include "scene/screens/TutorialScreens.h"

#include <string>
#include <utility>

#include "analytics/AnalyticsProxy.h"
#include "core/GameController.h"
#include "platform/anim/AnimationSet.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "scene/main/MainScene.h"
#include "scene/screens/ScreenKit.h"
#include "ui/Tutorial.h"
#include "ui/TutorialHighlight.h"
#include "ui/TutorialLockedPress.h"
#include "ui/TutorialModeButton.h"

namespace game::scene::screens {
namespace {

using platform::GameObject;
using platform::Vec2;

constexpr platform::Color kHintPlate{0.05f, 0.05f, 0.1f, 0.72f};

// The competitive button's animator: resting, and the highlight it plays once unlocked.
// Its clips show nothing of their own (TutorialHighlight draws the state); it runs on real
// time, the menu's world being frozen, and stays off until the tutorial turns it on.
void AddHighlightAnimator(GameObject& button) {
    platform::AnimationSetDefinition def;
    def.defaultState = "competitive_idle";
    for (const char* clip : {"competitive_idle", "competitive_highlight"}) {
        platform::AnimationClip c;
        c.name = clip;
        c.frames.push_back(nullptr);
        c.fps = 1.0f;
        def.clips.push_back(std::move(c));
        def.states.push_back({clip, clip, 1.0f});
    }
    platform::JsonReadResult errors;
    auto set = platform::AnimationSet::Create(std::move(def), errors);
    for (const std::string& e : errors.Errors())
        platform::Log::Error("Tutorial highlight: " + e);
    auto& animator = button.AddComponent<platform::Animator>();
    animator.SetTarget(nullptr);
    animator.SetUpdateMode(platform::TimeMode::Unscaled);
    animator.SetAnimationSet(std::move(set));
    animator.SetEnabled(false);
}

// A plate with a phrase on it that lets the taps through.
GameObject& Hint(GameObject& parent, const std::string& name, std::string_view phrase, Vec2 anchor,
                 Vec2 position, Vec2 size, int fontSize, std::string_view argument = {}) {
    GameObject& plate = Box(parent, name, anchor, position, size);
    auto& back = Picture(plate, "UI/panel_dark", kHintPlate);
    back.raycastTarget = false;
    if (back.sprite)
        back.color.a = 0.85f;  // the run shows through
    auto& text = Phrase(plate, name + " text", phrase, {0.5f, 0.5f}, {}, {size.x - 24, size.y - 12},
                        fontSize, true);
    if (!argument.empty())
        text.SetArgument(0, argument);
    return plate;
}

void Arrow(GameObject& hint, std::string_view sprite, Vec2 anchor, Vec2 position) {
    GameObject& a = Box(hint, hint.Name() + " arrow", anchor, position, {48, 48});
    Picture(a, sprite, {1, 1, 1, 1}).raycastTarget = false;
}

// A button that chooses a mode, with the mark it shows while its mode is the chosen one.
TutorialModeButton& ModeButton(GameObject& parent, const std::string& name, std::string_view colour,
                               std::string_view phrase, float x, bool easy) {
    auto& button = TextButton(parent, name, colour, phrase, {0.5f, 0.5f}, {x, 0}, {220, 72});
    GameObject& b = button.gameObject();
    GameObject& mark = Box(b, name + " chosen", {1.0f, 1.0f}, {-6, -6}, {36, 36});
    Picture(mark, "UI/icon_check", {0.3f, 0.9f, 0.4f, 1}).raycastTarget = false;
    auto& choice = b.AddComponent<TutorialModeButton>();
    choice.easy = easy;
    choice.selectedMark = &mark;
    const platform::Handle<TutorialModeButton> h(&choice);
    button.onClick.Bind("TutorialModeButton.Choose", [h] {
        if (TutorialModeButton* c = h.Get())
            c->Choose();
    });
    return choice;
}

platform::RectTransform* Rect(GameObject& o) {
    return o.GetComponent<platform::RectTransform>();
}

}  // namespace

void BuildTutorialScreens(MainScene& out, GameObject& mainPage, GameObject& playingScreen) {
    if (out.controller == nullptr) {
        platform::Log::Error("Tutorial: no game controller to put the tutorial on");
        return;
    }
    // ---- The mode buttons, between the header and play.
    GameObject& modes = Box(mainPage, "ModeButtons", {0.5f, 0.5f}, {0, 112}, {460, 80});
    TutorialModeButton& easyChoice =
        ModeButton(modes, "EasyModeButton", "green", "tutorial_mode_easy", -115, true);
    TutorialModeButton& hardChoice =
        ModeButton(modes, "HardModeButton", "orange", "tutorial_mode_competitive", 115, false);
    GameObject& easy = easyChoice.gameObject();
    GameObject& hard = hardChoice.gameObject();
    // Clear: the button's own disabled look shows that it is locked; the cover only takes
    // the presses and carries the lock.
    GameObject& lock = Fill(hard, "HardModeLock");
    Picture(lock, "", {0, 0, 0, 0});
    GameObject& lockIcon = Box(lock, "HardModeLock icon", {0.0f, 0.5f}, {19, 2}, {28, 28});
    Picture(lockIcon, "UI/icon_lock", {1, 1, 1, 1}).raycastTarget = false;
    hardChoice.lockCover = &lock;
    AddHighlightAnimator(hard);
    auto& highlight = hard.AddComponent<TutorialHighlight>();
    // Top right and bottom left, clear of the easy button's mark.
    for (const float x : {-1.0f, 1.0f}) {
        GameObject& star = Box(hard, "HardModeSparkle", {0.5f + 0.5f * x, 0.5f + 0.5f * x},
                               {-10 * x, -4 * x}, {34, 34});
        auto& image = Picture(star, "UI/icon_star", {1.0f, 0.85f, 0.3f, 1});
        image.raycastTarget = false;
        highlight.sparkles.emplace_back(&image);
        star.SetActive(false);
    }

    // ---- The hints: how the modes work on the menu, how to steer over the run.
    std::vector<platform::Handle<platform::RectTransform>> hints;
    // In the free row between Play and the profile button (over the profile button a new
    // player would never find the store).
    GameObject& menuHint =
        Hint(mainPage, "TutorialHintMenu", "tutorial_hint_menu", {0.5f, 0.5f}, {0, -122},
             {470, 110}, 22, std::to_string(static_cast<int>(kTutorialMinTime)));
    hints.emplace_back(Rect(menuHint));
    // How to steer, under "tap to start" and shown with it (the steering indicator and the
    // mute button stand at the foot of the screen; in a run the hints would hide the room).
    GameObject& steering =
        out.countdownText != nullptr ? out.countdownText->gameObject() : playingScreen;
    GameObject& left = Hint(steering, "TutorialHintLeft", "tutorial_hint_left", {0.5f, 0.0f},
                            {-120, -70}, {228, 112}, 20);
    Arrow(left, "UI/arrow_left", {0.0f, 1.0f}, {30, -4});
    hints.emplace_back(Rect(left));
    GameObject& right = Hint(steering, "TutorialHintRight", "tutorial_hint_right", {0.5f, 0.0f},
                             {120, -70}, {228, 112}, 20);
    Arrow(right, "UI/arrow_right", {1.0f, 1.0f}, {-30, -4});
    hints.emplace_back(Rect(right));
    // The line between the halves, down to the cat.
    GameObject& split = Box(steering, "TutorialHintSplit", {0.5f, 0.0f}, {0, -130}, {4, 240});
    Picture(split, "", {1, 1, 1, 0.45f}).raycastTarget = false;
    hints.emplace_back(Rect(split));
    hints.emplace_back(Rect(Hint(playingScreen, "TutorialHintAvoid", "tutorial_hint_avoid",
                                 {0.5f, 1.0f}, {0, -200}, {430, 64}, 24)));

    Tutorial::Parts parts;
    parts.tutorialSpeed = kTutorialSpeed;
    parts.tutorialMinTime = kTutorialMinTime;
    parts.easyModeButton = easy.GetComponent<platform::Button>();
    parts.hardModeButton = hard.GetComponent<platform::Button>();
    parts.TutorialMessage = std::move(hints);
    parts.playersDB = out.players;
    parts.analyticsProxy = out.analytics;
    // Created last, so its start-up (the mode's button pressed, the hints, the lock) finds
    // them all.
    easyChoice.tutorialObject = &out.controller->gameObject();
    hardChoice.tutorialObject = &out.controller->gameObject();
    auto& tutorial = out.controller->gameObject().AddComponent<Tutorial>(std::move(parts));
    lock.AddComponent<TutorialLockedPress>().tutorial = &tutorial;
    out.tutorial = &tutorial;
}

}  // namespace game::scene::screens
