#pragma once
// A modal dialog as the notification manager shows it: an icon (may be null), the phrase
// names of its message and caption, and what to call once with the answer when it closes.

#include <functional>
#include <string_view>

#include "core/MessageBoxResult.h"
#include "platform/render/Sprite.h"

namespace game {

class INotificationDialog {
public:
    virtual ~INotificationDialog() = default;
    virtual void ShowDialog(platform::SpritePtr icon, std::string_view messageCode,
                            std::string_view captionCode,
                            std::function<void(MessageBoxResult)> callback) = 0;
};

}  // namespace game
