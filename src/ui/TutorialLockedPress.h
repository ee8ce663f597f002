#pragma once
// The cover over the locked competitive-mode button: a locked button hears no press, so
// the cover takes it and shows the tutorial's hints again (how to unlock the mode).

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/PointerHandler.h"

namespace game {

class Tutorial;

class TutorialLockedPress : public platform::Component, public platform::PointerHandler {
public:
    platform::Handle<Tutorial> tutorial;

    void OnPointerClick(const platform::PointerEventData&) override;
};

}  // namespace game
