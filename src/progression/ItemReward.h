#pragma once
// A catalogue item granted through the data manager (it becomes owned, and stored).

#include <string>

#include "platform/object/Object.h"
#include "progression/BaseReward.h"

namespace game {

class ItemReward : public BaseReward {
public:
    std::string ItemID;
    bool faceItem = false;  // a cat face: the next-reward slot shows its face background
    platform::Handle<GameController> controller;

    void ClaimReward(GameController& gc) override;
    bool FaceItem() const override { return faceItem; }
};

}  // namespace game
