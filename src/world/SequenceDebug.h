#pragma once
// A debug label showing where the controller stands in the room programme: its block and
// how many times that block has been replayed.

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/Text.h"

namespace game {

class GameController;

class SequenceDebug : public platform::Component {
public:
    platform::Handle<GameController> game;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    platform::Handle<platform::Text> _txt;
    int shownBlock = -1;
    int shownIteration = -1;
};

}  // namespace game
