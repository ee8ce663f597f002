#pragma once
// Payload of a dialog request (message 102), copied into the message.

#include <string>

#include "core/MessageBoxResult.h"
#include "platform/render/Sprite.h"

namespace game {

struct MessageBoxStruct {
    platform::SpritePtr Icon;           // may be null: the dialog then hides its picture
    std::string MesageCode;             // phrase name of the dialog's message
    std::string CaptionCode;            // phrase name of the dialog's caption
    MessageBoxResultCallback CallBack;  // may be empty
};

}  // namespace game
