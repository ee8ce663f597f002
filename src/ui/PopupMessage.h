#pragma once
// A banner: opens sideways, shows its icon and a plain text for its time, closes sideways
// and destroys its scene object. The text is shown as it is, never formatted (it may come
// from outside: other players' names).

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

private:
    platform::Routine Wait();

    float waitTime = 0.0f;
    std::function<void()> OnHide;
    bool hidden = false;
};

}  // namespace game
