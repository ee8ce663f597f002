#pragma once
// One door slot of a wall (a child object of the wall). The wall activates the slot its
// room exits through and deactivates the others. Patches are wall pieces around the
// opening: all shown while the slot is closed; while open, a fork's door shows them all and
// a turn shows its first two.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "world/DoorSlot.h"

namespace game {

class Door : public platform::Component {
public:
    DoorSlot slot;
    std::vector<platform::Handle<platform::SpriteRenderer>> patches;

    int LPos() const { return slot.lPos; }
    int Width() const { return slot.width; }
    bool DoubleDoor() const { return slot.doubleDoor; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPatches(bool firstTwoOnly, bool show);
};

}  // namespace game
