/*
 * Runs the same callback list on either path, directly or through OnReconnected.
 */
#include "data/CheckConnectionToContinue.h"

#include "data/NetworkServiceManager.h"
#include "data/ReconnectionManager.h"

namespace game {

void CheckConnectionToContinue::PerformConnectionCheck() {
    if (NetworkServiceManager::IsConnected()) {
        OnCheckPassed.Invoke();
        return;
    }
    // Reconnection may finish after this component is gone, so the callback keeps a handle instead
    // of this.
    const platform::Handle<CheckConnectionToContinue> self(this);
    ReconnectionManager::PerformReconnection([self] {
        if (CheckConnectionToContinue* c = self.Get())
            c->OnReconnected();
    });
}

void CheckConnectionToContinue::OnReconnected() {
    OnCheckPassed.Invoke();
}

}  // namespace game
