#pragma once
// A reward handed out by a level, an achievement or the daily reward: its picture, the
// phrases of the dialog that announces it, and what claiming it gives.

#include <string>

#include "platform/object/Component.h"
#include "platform/render/Sprite.h"

namespace game {

class GameController;

class BaseReward : public platform::Component {
public:
    platform::SpritePtr Icon;
    std::string CaptionCode;
    std::string MessageCode;

    virtual void ClaimReward(GameController& controller) = 0;
};

}  // namespace game
