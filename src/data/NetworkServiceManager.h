#pragma once
// Connects the game to the backend in the background: the platform sign-in, then the
// backend login with its server authorisation code, or, where there is no platform
// account (the desktop), the custom-id login with this install's identifier. On success
// it records the backend player id in the profile, publishes 1012, reads the stored
// cosmetics back and submits a best time that never reached the backend.
//
// A connection attempt is "connecting" from the moment it starts (set before anything
// is sent, so an answer that comes at once is not missed) until its login answers.
// A failed backend login can be retried by the next PerformServiceConnection, also when
// the platform user is already signed in. IsConnected never returns to false.

#include <string>

#include "platform/object/Component.h"
#include "platform/services/SocialNetwork.h"

namespace game {

class NetworkServiceManager : public platform::Component {
public:
    static NetworkServiceManager* Current() { return current; }
    // True once a backend login succeeded in this session.
    static bool IsConnected() { return connected; }
    // Tests set the connection by hand.
    static void SetConnected(bool value) { connected = value; }

    std::string userID;
    std::string userName;
    bool newlyCreated = false;
    bool playfabLoggedIn = false;
    bool userDataAquired = false;
    // Starts the background connection before the first frame (the scene sets it).
    bool ConnectOnStart = false;

    bool Connecting() const { return connecting; }
    // Connection attempts started and failed in this session.
    int FailedAttempts() const { return failedAttempts; }

    void InitializeManager() { PerformServiceConnection(); }
    void PerformServiceConnection();
    void SetMessage(const std::string& message, bool error);

    void OnAndroidLoggedIn(bool success);
    void LoginCallback(bool result, bool newAccount, const std::string& id);
    void OnGetSkinsData(bool result, const std::string& value);

    // The social network path; on the desktop its SDK reports "not available".
    void OnFacebookInitialized();
    void OnFacebookLoggedIn(const platform::SocialLoginResult& result);
    void GetFBUserDataCallBack(const platform::SocialGraphResult& result);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void BackendLogin();

    static inline NetworkServiceManager* current = nullptr;
    static inline bool connected = false;
    bool connecting = false;
    int failedAttempts = 0;
};

}  // namespace game
