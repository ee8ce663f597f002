/*
 * Gathers key, mouse and finger events as they arrive and turns them into a per-frame snapshot in
 * Commit. Events change the contact list, the held keys and the flags ending in Since_; Commit
 * copies these into the fields for the frame, then drops ended contacts and clears the flags.
 * Arrow keys make contacts too, at fixed points of the screen. A tap that starts and ends between
 * two commits is still reported, once, as an ended contact.
 */
#include "platform/input/InputState.h"

#include <algorithm>

namespace platform {

// The finger number matters only for fingers, as the mouse and each arrow have at most one contact
// down. Ended contacts are passed over, so a finger that lands again gets a new one.
InputState::Contact* InputState::Held(Source source, std::int64_t finger) {
    for (Contact& c : contacts_) {
        if (c.down && c.source == source && (source != Source::Finger || c.finger == finger))
            return &c;
    }
    return nullptr;
}

void InputState::Begin(Source source, std::int64_t finger, Vec2 position, bool mayBePrimary) {
    int id = 0;  // the lowest id no contact holds (ended ones keep theirs until reported)
    while (std::any_of(contacts_.begin(), contacts_.end(),
                       [id](const Contact& c) { return c.id == id; }))
        ++id;
    Contact c;
    c.source = source;
    c.finger = finger;
    c.id = id;
    c.position = position;
    // The role is settled here for good: a second finger that lands while the first is down does
    // not become primary when the first lifts.
    c.primary = mayBePrimary && std::none_of(contacts_.begin(), contacts_.end(),
                                             [](const Contact& o) { return o.down && o.primary; });
    if (c.primary)
        primaryPressedSince_ = true;
    contacts_.push_back(c);
}

void InputState::End(Contact& c) {
    c.down = false;
    c.ended = true;
    if (c.primary) {
        primaryReleasedSince_ = true;
        hover_ = c.position;  // the pointer stays where it was let go
    }
}

void InputState::Move(Contact& c, Vec2 position) {
    if (!(position == c.position))
        c.moved = true;
    c.position = position;
}

// On a 540 by 960 screen the left arrow touches (135, 480) and the right one (405, 480).
Vec2 InputState::ArrowPoint(Source arrow) const {
    const float share = arrow == Source::LeftArrow ? 0.25f : 0.75f;
    return {static_cast<float>(screen_.width) * share, static_cast<float>(screen_.height) * 0.5f};
}

void InputState::OnKey(Key key, bool down) {
    const std::size_t k = Index(key);
    if (k >= kKeys)
        return;
    // A repeated down event for a key already held is not a new press.
    if (down && !down_[k]) {
        pressedSince_[k] = true;
        anyKeySince_ = true;
    }
    down_[k] = down;
    if (key != Key::Left && key != Key::Right)
        return;
    const Source self = key == Key::Left ? Source::LeftArrow : Source::RightArrow;
    const Source other = key == Key::Left ? Source::RightArrow : Source::LeftArrow;
    const bool otherHeld = down_[Index(key == Key::Left ? Key::Right : Key::Left)];
    if (down) {
        // The arrow pressed last wins. With Left held, pressing Right ends the left contact and
        // begins the right one; letting go of Right then begins a new left contact, as Left is
        // still down.
        if (Contact* c = Held(other))
            End(*c);
        if (Held(self) == nullptr)
            Begin(self, 0, ArrowPoint(self), false);
    } else if (Contact* c = Held(self)) {
        End(*c);
        if (otherHeld && Held(other) == nullptr)
            Begin(other, 0, ArrowPoint(other), false);
    }
}

void InputState::OnMouseButton(bool primary, bool down, Vec2 position) {
    hover_ = position;
    if (down)
        anyKeySince_ = true;
    if (!primary)
        return;
    Contact* held = Held(Source::Mouse);
    if (down && held == nullptr)
        Begin(Source::Mouse, 0, position, true);
    else if (!down && held != nullptr) {
        // Moved before ending, so that both the ended touch and hover_ get the release point.
        Move(*held, position);
        End(*held);
    }
}

void InputState::OnMouseMove(Vec2 position) {
    hover_ = position;
    if (Contact* c = Held(Source::Mouse))
        Move(*c, position);
}

void InputState::OnFingerDown(std::int64_t finger, Vec2 position) {
    anyKeySince_ = true;
    if (Contact* c = Held(Source::Finger, finger))
        End(*c);  // a down without its up: the old contact is over
    Begin(Source::Finger, finger, position, true);
}

void InputState::OnFingerMove(std::int64_t finger, Vec2 position) {
    if (Contact* c = Held(Source::Finger, finger))
        Move(*c, position);
}

void InputState::OnFingerUp(std::int64_t finger, Vec2 position) {
    if (Contact* c = Held(Source::Finger, finger)) {
        Move(*c, position);
        End(*c);
    }
}

// Goes around End on purpose of state: hover_ stays as it was and no pointer release is flagged.
// With the held keys cleared, the next down event of a key counts as a fresh press.
void InputState::CancelAll() {
    for (Contact& c : contacts_) {
        if (c.down) {
            c.down = false;
            c.ended = true;
            c.canceled = true;
        }
    }
    down_.fill(false);
}

void InputState::Commit() {
    touches_.clear();
    std::sort(contacts_.begin(), contacts_.end(),
              [](const Contact& a, const Contact& b) { return a.id < b.id; });
    const Contact* primary = nullptr;
    for (const Contact& c : contacts_) {
        TouchPhase phase = TouchPhase::Stationary;
        if (c.canceled)
            phase = TouchPhase::Canceled;
        else if (c.ended)
            phase = TouchPhase::Ended;
        else if (c.began)
            phase = TouchPhase::Began;
        else if (c.moved)
            phase = TouchPhase::Moved;
        touches_.push_back({c.id, c.position, phase});
        // When one primary contact ended and another began since the last commit, the one still
        // down is chosen, whatever their ids.
        if (c.primary && (c.down || primary == nullptr))
            primary = &c;
    }
    pointerPressed_ = primaryPressedSince_;
    pointerReleased_ = primaryReleasedSince_;
    pointerHeld_ = primary != nullptr && primary->down;
    pointerPosition_ = primary != nullptr && primary->down ? primary->position : hover_;
    pressed_ = pressedSince_;
    held_ = down_;
    anyKey_ = anyKeySince_;
    typed_.swap(typedSince_);  // swapping keeps both buffers' memory
    typedSince_.clear();

    // Ended contacts go only after they were reported above, which also frees their ids for new
    // ones.
    std::erase_if(contacts_, [](const Contact& c) { return !c.down; });
    for (Contact& c : contacts_)
        c.began = c.moved = false;
    pressedSince_.fill(false);
    anyKeySince_ = primaryPressedSince_ = primaryReleasedSince_ = false;
}

}  // namespace platform
