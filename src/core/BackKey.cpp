/*
 * Keeps a list of open windows and decides once per frame which of them, if any, takes an Escape
 * press. Targets enter and leave the list; Route picks the topmost and invokes its callback, and
 * PressedForScreen runs Route first, so its answer does not depend on who asked earlier. The list,
 * the frame number and both flags are static and so shared by every caller.
 */
#include "core/BackKey.h"

#include <algorithm>
#include <cstddef>

#include "core/BackKeyTarget.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"

namespace game {
namespace {

const platform::Canvas* CanvasOf(const platform::GameObject& o) {
    return o.GetComponentInParent<platform::Canvas>(true);
}

// The sibling indices from the root down to `t`.
void PathOf(const platform::Transform& t, std::vector<std::size_t>& out) {
    out.clear();
    for (const platform::Transform* n = &t; n != nullptr; n = n->Parent())
        out.push_back(n->SiblingIndex());
    std::reverse(out.begin(), out.end());
}

// `a` is drawn after `b`: over it. Children are drawn after their parent.
bool DrawnOver(const platform::GameObject& a, const platform::GameObject& b) {
    const platform::Canvas* ca = CanvasOf(a);
    const platform::Canvas* cb = CanvasOf(b);
    // Different canvases compare by sorting order alone, with 0 for an object without a canvas.
    // Equal orders give false both ways, which Topmost settles by list order.
    if (ca != cb) {
        const int oa = ca != nullptr ? ca->sortingOrder : 0;
        const int ob = cb != nullptr ? cb->sortingOrder : 0;
        return oa > ob;
    }
    std::vector<std::size_t> pa, pb;
    PathOf(a.transform(), pa);
    PathOf(b.transform(), pb);
    // Paths compare index by index: {0, 2} is over {0, 1, 5} because 2 is greater than 1, and {0,
    // 1, 5} is over {0, 1} because a prefix sorts first.
    return std::lexicographical_compare(pb.begin(), pb.end(), pa.begin(), pa.end());
}

}  // namespace

// A target added twice keeps its first place in the list, which is what ties are settled by.
void BackKey::Add(BackKeyTarget& target) {
    if (std::find(open_.begin(), open_.end(), &target) == open_.end())
        open_.push_back(&target);
}

void BackKey::Remove(BackKeyTarget& target) {
    open_.erase(std::remove(open_.begin(), open_.end(), &target), open_.end());
}

BackKeyTarget* BackKey::Topmost() {
    BackKeyTarget* top = nullptr;
    for (BackKeyTarget* t : open_) {
        if (!t->IsActiveAndEnabled())
            continue;
        // Ties go to the window opened later.
        if (top == nullptr || !DrawnOver(top->gameObject(), t->gameObject()))
            top = t;
    }
    return top;
}

void BackKey::Route() {
    const std::uint64_t frame = platform::Time::FrameCount();
    if (routed_ && routedFrame_ == frame)
        return;
    routed_ = true;
    routedFrame_ = frame;
    taken_ = false;
    if (!platform::Input::Current().KeyPressedThisFrame(platform::Key::Escape))
        return;
    if (BackKeyTarget* top = Topmost()) {
        // Set before the callback runs, so code called from OnBack that asks PressedForScreen
        // already gets false. The frame is marked as routed by then too, so such a call does not
        // route again.
        taken_ = true;
        top->OnBack.Invoke();
    }
}

bool BackKey::PressedForScreen() {
    Route();
    return !taken_ && platform::Input::Current().KeyPressedThisFrame(platform::Key::Escape);
}

void BackKey::ResetForTesting() {
    routed_ = false;
    taken_ = false;
}

}  // namespace game
