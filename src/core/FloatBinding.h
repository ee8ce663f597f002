#pragma once
// Binds a UI slider to the colour-grading saturation of the post-processing profile and
// shows the value next to it.

#include <memory>

#include "platform/events/EventConnection.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

class FloatBinding : public platform::Component {
public:
    std::shared_ptr<platform::PostProcessProfile> effect;
    platform::Handle<platform::Text> num;

    void OnSliderChanged(float value);

protected:
    void OnCreate() override;

private:
    void Show(float value);

    platform::Slider* slider = nullptr;
    platform::EventConnection connection;
};

}  // namespace game
