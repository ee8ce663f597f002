#pragma once
// The look of the competitive-mode button's animator state "competitive_highlight", played
// when the tutorial is passed: while the animator is in it the button's colour warms and
// cools and its sparkles swell and shine with the state's time (the animator runs on real
// time, the menu's world being frozen). In any other state, or with the animator off, the
// button shows its own colour and the sparkles are hidden. The button itself keeps its
// size: its sliced picture would show seams at a scale between whole pixels.

#include <vector>

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace platform {
class Animator;
class Button;
class UiImage;
}  // namespace platform

namespace game {

class TutorialHighlight : public platform::Component {
public:
    static constexpr float kPeriod = 1.2f;  // seconds of one pulse

    std::vector<platform::Handle<platform::UiImage>> sparkles;  // on the button

    // 0 at the start of a pulse, 1 at its height, back to 0 after kPeriod seconds.
    static float PulseAt(float seconds);

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    platform::Handle<platform::Animator> animator;
    platform::Handle<platform::Button> button;
    platform::Color restColor = platform::Color::White();
    bool shining = false;
};

}  // namespace game
