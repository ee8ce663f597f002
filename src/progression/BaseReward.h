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
    std::string Prefix;  // after " lvl " on the next-reward label, e.g. an amount
    std::string CaptionCode;
    std::string MessageCode;

    virtual void ClaimReward(GameController& controller) = 0;
    // The message phrase of the dialog that announces the last claim; a reward that could
    // not be given whole says so with a phrase of its own.
    virtual const std::string& ClaimedMessageCode() const { return MessageCode; }
    // A cat face: the level panel's next-reward slot shows its face background.
    virtual bool FaceItem() const { return false; }
};

}  // namespace game
