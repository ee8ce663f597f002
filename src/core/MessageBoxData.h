#pragma once
// Payload of a popup request (message 101): a picture and a text the sender composed.

#include <memory>
#include <string>

#include "platform/render/Sprite.h"

namespace game {

struct MessageBoxData {
    platform::SpritePtr Icon;  // may be null
    std::string Text;

    static std::shared_ptr<MessageBoxData> Create(platform::SpritePtr icon, std::string text) {
        return std::make_shared<MessageBoxData>(MessageBoxData{std::move(icon), std::move(text)});
    }
};

}  // namespace game
