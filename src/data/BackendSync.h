#pragma once
// Keeps a copy of the player's data on the backend: after each run (1002) and after a
// login (1012), while connected, the locally stored "Skins" and "Progress" texts are
// written to the backend's user data. The device stays the authoritative copy; a failed
// write is logged by the backend client and tried again after the next run.

#include "platform/bus/SubscriptionSet.h"
#include "platform/object/Component.h"

namespace game {

class BackendSync : public platform::Component {
public:
    void SaveToBackend();
    int Saves() const { return saves; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    platform::SubscriptionSet subscriptions;
    int saves = 0;
};

}  // namespace game
