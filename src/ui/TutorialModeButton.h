#pragma once
// One of the two mode buttons of the main menu. A click chooses its mode on the tutorial;
// every frame it shows whether its mode is the chosen one (the mark) and, for a button the
// tutorial keeps locked, the lock over it. The lock takes the presses the locked button
// cannot (TutorialLockedPress). The tutorial is found on tutorialObject when first needed:
// the tutorial presses its mode's button while it is being created, and that press must
// store the mode as any other does.

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace platform {
class Button;
}

namespace game {

class Tutorial;

class TutorialModeButton : public platform::Component {
public:
    platform::Handle<platform::GameObject> tutorialObject;  // the game controller's
    bool easy = true;                                       // the mode this button chooses
    platform::Handle<platform::GameObject> selectedMark;
    platform::Handle<platform::GameObject> lockCover;  // optional

    // The click: chooses this button's mode.
    void Choose();

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    Tutorial* FindTutorial();

    platform::Handle<Tutorial> tutorial;
    platform::Handle<platform::Button> button;
};

}  // namespace game
