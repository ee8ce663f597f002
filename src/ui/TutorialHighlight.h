#pragma once
// The look of the competitive-mode button's animator state "competitive_highlight", played
// when the tutorial is passed: while the animator is in it the button swells and shrinks
// and its sparkles brighten and fade with the state's time (the animator runs on real time,
// the menu's world being frozen). In any other state, or with the animator off, the button
// rests at its size and the sparkles are hidden.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace platform {
class Animator;
class UiImage;
}  // namespace platform

namespace game {

class TutorialHighlight : public platform::Component {
public:
    static constexpr float kPeriod = 1.2f;  // seconds of one swell
    static constexpr float kSwell = 0.08f;  // of the button's size

    std::vector<platform::Handle<platform::UiImage>> sparkles;  // on the button

    // 1 at rest; what the pulse gives at that many seconds into the state.
    static float ScaleAt(float seconds);

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    platform::Handle<platform::Animator> animator;
};

}  // namespace game
