#pragma once
// An on/off switch: a click flips it (unless its group forbids switching the last one off);
// its graphic (a check mark) shows while it is on.

#include "platform/events/Event.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiImage.h"

namespace platform {

class ToggleGroup;

class Toggle : public Component, public PointerHandler {
public:
    Event<bool> onValueChanged;
    Handle<UiImage> graphic;  // shown while on
    bool interactable = true;

    bool IsOn() const { return isOn_; }
    // Notifies when the value changes; in a group, switching one on switches the others off.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const;

    void OnPointerClick(const PointerEventData&) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void ShowState();

    bool isOn_ = false;
    Handle<Component> group_;
};

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void NotifyOn(Toggle& which);
    bool CanSwitchOff(const Toggle& which) const;
    void Register(Toggle& t);
    void Unregister(Toggle& t);

private:
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace platform
