/*
 * Holds the on/off state, shows it through the graphic and coordinates it with a group. SetIsOn
 * updates the state and graphic, lets the group switch the others off, and raises its own event
 * last, so listeners of the others hear false before this one's hear true.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace platform {

void Toggle::OnCreate() {
    ShowState();
}

void Toggle::OnDestroy() {
    SetGroup(nullptr);
}

ToggleGroup* Toggle::Group() const {
    // The cast holds because SetGroup alone fills this handle, with a ToggleGroup.
    return static_cast<ToggleGroup*>(group_.Get());
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving before joining means that setting the same group again still leaves one entry.
    if (ToggleGroup* old = Group())
        old->Unregister(*this);
    group_ = group;
    if (group != nullptr) {
        group->Register(*this);
        if (isOn_)
            group->NotifyOn(*this);
    }
}

void Toggle::ShowState() {
    if (UiImage* image = graphic.Get())
        image->SetEnabled(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    // The group is not consulted here either, so other toggles keep their state.
    isOn_ = on;
    ShowState();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_)
        return;
    ToggleGroup* group = Group();
    if (!on && group != nullptr && !group->CanSwitchOff(*this))
        return;
    isOn_ = on;
    ShowState();
    if (on && group != nullptr)
        group->NotifyOn(*this);
    onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (interactable)
        SetIsOn(!isOn_);
}

void ToggleGroup::Register(Toggle& t) {
    // Drops entries whose toggle is gone, so they do not pile up.
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    toggles_.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase_if(toggles_, [&t](const Handle<Toggle>& h) { return !h || h.Get() == &t; });
}

void ToggleGroup::NotifyOn(Toggle& which) {
    for (auto& h : toggles_) {
        Toggle* t = h.Get();
        if (t == nullptr || t == &which || !t->IsOn())
            continue;
        t->isOn_ = false;
        t->ShowState();
        t->onValueChanged.Raise(false);
    }
}

bool ToggleGroup::CanSwitchOff(const Toggle& which) const {
    if (allowSwitchOff)
        return true;
    // Another toggle can be on as well, for instance after SetIsOnWithoutNotify; then this one may
    // go off.
    return std::any_of(toggles_.begin(), toggles_.end(), [&which](const Handle<Toggle>& h) {
        return h && h.Get() != &which && h->IsOn();
    });
}

}  // namespace platform
