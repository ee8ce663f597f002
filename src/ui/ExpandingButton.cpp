/*
 * Moves one rectangle between two recorded shapes. OnClick and OnClose both make sure the start
 * shape is recorded, then hand MoveTo a target and the event to fire on arrival.
 */
#include "ui/ExpandingButton.h"

#include "platform/object/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UiTweens.h"

namespace game {

void ExpandingButton::OnCreate() {
    if (!self)
        self = gameObject().GetComponent<platform::RectTransform>();
}

void ExpandingButton::OnStart() {
    RecordStart();
}

void ExpandingButton::OnDestroy() {
    StopMoving();
}

void ExpandingButton::RecordStart() {
    if (recorded)
        return;
    // Recorded once, since a later reading could catch the rectangle in mid-move or open.
    if (const platform::RectTransform* r = self.Get()) {
        buttonStartSize = r->Size();
        buttonStartPos = r->anchoredPosition;
        recorded = true;
    }
}

void ExpandingButton::StopMoving() {
    auto& tweens = platform::TweenEngine::Main();
    tweens.Cancel(sizeTween);
    tweens.Cancel(positionTween);
    sizeTween = positionTween = {};
}

void ExpandingButton::MoveTo(platform::Vec2 size, platform::Vec2 position,
                             platform::PlainEvent& then) {
    platform::RectTransform* r = self.Get();
    if (r == nullptr)
        return;
    StopMoving();
    const platform::Handle<ExpandingButton> h(this);
    // The raw pointer outlives this call, so the event must be a member of this button: it is used
    // only after the handle proves the button still exists.
    platform::PlainEvent* done = &then;
    positionTween = platform::UiTweens::MoveAnchored(*r, r->anchoredPosition, position, kDuration)
                        .SetEase(platform::Ease::StrongInOut)
                        .SetRealTime();
    // Both tweens last equally long, so the size tween alone reports the end for the pair.
    sizeTween = platform::UiTweens::Size(*r, r->Size(), size, kDuration)
                    .SetEase(platform::Ease::StrongInOut)
                    .SetRealTime()
                    .OnComplete([h, done] {
                        if (ExpandingButton* b = h.Get()) {
                            b->sizeTween = b->positionTween = {};
                            done->Invoke();
                        }
                    });
}

void ExpandingButton::OnClick() {
    RecordStart();
    MoveTo(windowEndSize, windowEndPos, OnExpand);
}

void ExpandingButton::OnClose() {
    RecordStart();
    MoveTo(buttonStartSize, buttonStartPos, OnHide);
}

}  // namespace game
