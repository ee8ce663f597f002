/*
 * Gathers what code asks the player to do and turns it into one frame's state at each Poll(). Keys
 * are queued as two flags per key, which keep no order and no count, while pointer actions go into
 * a list replayed in the order queued. The queries read what Poll() last wrote, so nothing queued
 * shows before then.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace platform {

void ScriptedInput::PressKey(Key key) {
    queuedDown_[Index(key)] = true;
}
void ScriptedInput::ReleaseKey(Key key) {
    queuedUp_[Index(key)] = true;
}
void ScriptedInput::PointerDown(Vec2 position) {
    queuedPointer_.emplace_back(PointerEvent::Down, position);
}
void ScriptedInput::MovePointer(Vec2 position) {
    queuedPointer_.emplace_back(PointerEvent::Move, position);
}
void ScriptedInput::PointerUp() {
    // The position stored here is not read: Poll() handles Up without it, so the release happens
    // where the last Down or Move left the pointer.
    queuedPointer_.emplace_back(PointerEvent::Up, pointerPosition_);
}

void ScriptedInput::Poll() {
    for (std::size_t k = 0; k < kKeys; ++k) {
        // Compared with held_ before this frame's changes, so pressing a key already held is no
        // new press. Down is applied before up: a key queued both ways ends with pressed_ true and
        // held_ false.
        pressed_[k] = queuedDown_[k] && !held_[k];
        if (queuedDown_[k])
            held_[k] = true;
        if (queuedUp_[k])
            held_[k] = false;
        queuedDown_[k] = queuedUp_[k] = false;
    }
    pointerPressed_ = pointerReleased_ = pointerMoved_ = false;
    for (const auto& [event, position] : queuedPointer_) {
        switch (event) {
            case PointerEvent::Down:
                if (!pointerHeld_)
                    pointerPressed_ = true;
                pointerHeld_ = true;
                pointerPosition_ = position;
                break;
            case PointerEvent::Move:
                pointerMoved_ = pointerMoved_ || !(position == pointerPosition_);
                pointerPosition_ = position;
                break;
            case PointerEvent::Up:
                if (pointerHeld_)
                    pointerReleased_ = true;
                pointerHeld_ = false;
                break;
        }
    }
    queuedPointer_.clear();
    typed_.swap(queuedText_);
    queuedText_.clear();

    touches_.clear();
    if (pointerPressed_) {
        // A pointer that went down and up within one Poll() is reported once, as Ended.
        touches_.push_back(
            {0, pointerPosition_, pointerReleased_ ? TouchPhase::Ended : TouchPhase::Began});
    } else if (pointerReleased_) {
        touches_.push_back({0, pointerPosition_, TouchPhase::Ended});
    } else if (pointerHeld_) {
        touches_.push_back(
            {0, pointerPosition_, pointerMoved_ ? TouchPhase::Moved : TouchPhase::Stationary});
    }
}

bool ScriptedInput::AnyKeyPressedThisFrame() const {
    return pointerPressed_ ||
           std::any_of(pressed_.begin(), pressed_.end(), [](bool b) { return b; });
}

}  // namespace platform
