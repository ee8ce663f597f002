/*
 * Runs one connection attempt at a time for the component registered as current. The attempt ends
 * in one of two ways: a connection, reported by the bus or found at once, hides the overlay and
 * runs the stored action, while a failure or timeout seen in OnUpdate drops the action. The
 * attemptingToConnect flag ties these paths together, and whichever comes first clears it.
 */
#include "data/ReconnectionManager.h"

#include "core/GameBus.h"
#include "core/GameController.h"
#include "data/IReconnectionOverlay.h"
#include "data/NetworkServiceManager.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace game {

void ReconnectionManager::OnStart() {
    current = this;
    subscriptions +=
        GameBus::SubscribeTo(GameController::MSGServiceConnected, [this](const BaseMessage&) {
            if (attemptingToConnect)
                OnReconnect();
        });
}

void ReconnectionManager::OnDestroy() {
    subscriptions.Clear();
    // If another instance has started since, current points to that one and must stay.
    if (current == this)
        current = nullptr;
}

// With no current instance the action is dropped without being called.
void ReconnectionManager::PerformReconnection(std::function<void()> connectionAction) {
    if (current != nullptr)
        current->TryToRecconnect(std::move(connectionAction));
}

void ReconnectionManager::Show(bool visible) {
    if (ReconnectionUI == nullptr)
        return;
    if (visible)
        ReconnectionUI->ShowOverlay();
    else
        ReconnectionUI->HideOverlay();
}

void ReconnectionManager::TryToRecconnect(std::function<void()> connectionAction) {
    Show(true);
    onRecconectAction = std::move(connectionAction);
    // Set before the connection starts: an answer given at once must find it set.
    attemptingToConnect = true;
    attemptStarted = platform::Time::RealTime();
    sawConnecting = false;
    if (NetworkServiceManager* manager = NetworkServiceManager::Current())
        manager->PerformServiceConnection();
    // Covers a service that was connected already. If the message arrived during the call above,
    // the flag is down by now and the action does not run twice.
    if (attemptingToConnect && NetworkServiceManager::IsConnected())
        OnReconnect();
}

void ReconnectionManager::OnReconnect() {
    Show(false);
    attemptingToConnect = false;
    if (onRecconectAction)
        onRecconectAction();
}

void ReconnectionManager::StopConnectionAttempt() {
    Show(false);
    onRecconectAction = nullptr;
    attemptingToConnect = false;
}

void ReconnectionManager::OnUpdate() {
    if (!attemptingToConnect)
        return;
    const NetworkServiceManager* manager = NetworkServiceManager::Current();
    // A missing manager counts as not connecting, so such an attempt ends on the next update.
    const bool connecting = manager != nullptr && manager->Connecting();
    if (!connecting) {
        platform::Log::Warning("Reconnection failed; the overlay closes");
        StopConnectionAttempt();
        return;
    }
    if (platform::Time::RealTime() - attemptStarted >= kTimeLimitSeconds) {
        platform::Log::Warning("Reconnection timed out; the overlay closes");
        StopConnectionAttempt();
    }
}

}  // namespace game
