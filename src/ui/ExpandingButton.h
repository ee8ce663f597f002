#pragma once
// A button that opens into a window where it stands: a click grows its rectangle to the
// window's size and anchored position, a close shrinks it back to where the button was;
// each move takes half a second of real time (the menu's world is frozen) with the strong
// in-out ease, and OnExpand or OnHide runs once the move is done, so the window's content
// shows only in the open window and the button's face only on the closed button.
//
// The button's own size and position are recorded before its first frame (or at the first
// click, should that come sooner). A click or close in the middle of the other move takes
// over from where the rectangle is; the move it cut short calls nothing.

#include "platform/events/CallbackList.h"
#include "platform/math/Vec2.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/tween/TweenId.h"
#include "platform/ui/RectTransform.h"

namespace game {

class ExpandingButton : public platform::Component {
public:
    static constexpr float kDuration = 0.5f;

    platform::Vec2 windowEndSize{};
    platform::Vec2 windowEndPos{};
    platform::Vec2 buttonStartSize{};
    platform::Vec2 buttonStartPos{};
    platform::Handle<platform::RectTransform> self;  // its own, found when created
    platform::PlainEvent OnExpand;
    platform::PlainEvent OnHide;

    void OnClick();
    void OnClose();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void RecordStart();
    void MoveTo(platform::Vec2 size, platform::Vec2 position, platform::PlainEvent& then);
    void StopMoving();

    bool recorded = false;
    platform::TweenId sizeTween{};
    platform::TweenId positionTween{};
};

}  // namespace game
