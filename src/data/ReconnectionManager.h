#pragma once
// Lets screens that need the backend ask for a connection first: shows the overlay,
// starts a service connection and runs the stored action once 1012 arrives. The overlay
// also closes (and the action is dropped) when the attempt fails or after
// kTimeLimitSeconds of real time, so a player is never stuck behind it.

#include <functional>

#include "platform/bus/SubscriptionSet.h"
#include "platform/object/Component.h"

namespace game {

class IReconnectionOverlay;

class ReconnectionManager : public platform::Component {
public:
    static constexpr double kTimeLimitSeconds = 15.0;

    static ReconnectionManager* Current() { return current; }

    IReconnectionOverlay* ReconnectionUI = nullptr;

    static void PerformReconnection(std::function<void()> connectionAction);
    void TryToRecconnect(std::function<void()> connectionAction);
    void OnReconnect();
    void StopConnectionAttempt();

    bool AttemptingToConnect() const { return attemptingToConnect; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Show(bool visible);

    static inline ReconnectionManager* current = nullptr;
    std::function<void()> onRecconectAction;
    bool attemptingToConnect = false;
    bool sawConnecting = false;
    double attemptStarted = 0.0;
    platform::SubscriptionSet subscriptions;
};

}  // namespace game
