#pragma once
// The buy-health button: one more hit point for `cost` coins, up to the profile's ceiling.
// The new health is checked before anything is debited, and the coins go through the data
// manager so both stored balances agree.

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class GameController;

class HPPurchase : public platform::Component {
public:
    int cost = 0;

    void OnClick();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Refresh();
    platform::Handle<GameController> gc;
};

}  // namespace game
