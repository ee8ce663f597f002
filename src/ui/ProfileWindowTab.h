#pragma once
// A tab of the profile window: shows its page and hides the others when pressed, and
// presses itself whenever it is enabled, so a reopened window shows a page.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class ProfileWindowTab : public platform::Component {
public:
    platform::Handle<platform::GameObject> page;
    std::vector<platform::Handle<platform::GameObject>> otherPages;

    // The tab's press: its page shown, the others hidden.
    void Show();

protected:
    void OnEnable() override;
};

}  // namespace game
