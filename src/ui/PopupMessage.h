#pragma once
// A banner: opens sideways, shows its icon and a plain text for its time, closes sideways
// and destroys its scene object (or, kept by its system for the next message, only hides
// it). The text is shown as it is, never formatted (it may come from outside: other
// players' names).

#include <cstdint>
#include <functional>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game {

class PopupMessage : public platform::Component {
public:
    static constexpr float kOpenSeconds = 0.3f;

    platform::Handle<platform::UiImage> Icon;
    platform::Handle<platform::Text> MessageText;

    void ShowMessage(platform::SpritePtr icon, std::string_view text, float time,
                     std::function<void()> onHideEvent);
    void HideMessage();

    // A kept banner is hidden, not destroyed, when it closes: it shows the next message.
    bool keepAfterHide = false;
    bool IsShowing() const { return showing; }
    // The frame it last closed in (0: never).
    std::uint64_t HiddenFrame() const { return hiddenFrame; }

private:
    platform::Routine Wait();

    float waitTime = 0.0f;
    std::function<void()> OnHide;
    bool hidden = false;
    bool showing = false;
    std::uint64_t hiddenFrame = 0;
    // Its full size, taken at the first opening: a kept banner is left closed (no width).
    platform::Vec2 openSize{};
    bool sized = false;
};

}  // namespace game
