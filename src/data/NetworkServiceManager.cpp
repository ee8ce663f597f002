/*
 * Brings the session online: picks a login route, logs into the backend and then fetches the
 * player's cosmetics. PerformServiceConnection uses the install's identifier when there is no
 * platform account, goes straight to BackendLogin when already signed in, and otherwise signs in
 * first; the social network login has its own entry, OnFacebookInitialized. Each backend login
 * answers in LoginCallback, the one place that marks the session connected. Answers come back
 * through a handle, so one that arrives after the component is gone is dropped.
 */
#include "data/NetworkServiceManager.h"

#include "core/GameBus.h"
#include "core/GameController.h"
#include "data/CatProfile.h"
#include "data/InstallId.h"
#include "data/PlayfabHelper.h"
#include "data/ServerSkins.h"
#include "platform/log/Log.h"
#include "platform/net/BackendClient.h"
#include "platform/services/SignInPlatform.h"

namespace game {

void NetworkServiceManager::OnCreate() {
    current = this;
    connected = false;  // a new scene's session starts offline
}

void NetworkServiceManager::OnStart() {
    if (ConnectOnStart)
        PerformServiceConnection();
}

void NetworkServiceManager::OnDestroy() {
    // A newer instance may have registered itself before this one goes; it must stay the current
    // one.
    if (current == this)
        current = nullptr;
}

void NetworkServiceManager::SetMessage(const std::string& message, bool error) {
    if (error)
        platform::Log::Error(message);
    else
        platform::Log::Info(message);
}

void NetworkServiceManager::PerformServiceConnection() {
    // One attempt at a time. Since connecting blocks new attempts, each route must end in
    // LoginCallback or in a refused sign-in, the two places that clear it.
    if (IsConnected() || connecting)
        return;
    if (platform::BackendClient::Current() == nullptr) {
        // No backend configured for this session (the default): the game plays offline.
        platform::Log::Info("No backend configured: playing offline");
        // Counted as a failed attempt although nothing was sent. connecting is not set yet, so a
        // later call can try again.
        ++failedAttempts;
        return;
    }
    platform::Log::Info("Attempting to connect...");
    // Set before any request goes out: if an answer came during the call itself, setting the flag
    // afterwards would leave it true for good.
    connecting = true;
    platform::SignInPlatform& signIn = platform::SignInPlatform::Current();
    if (!signIn.HasPlatformAccount()) {
        platform::Log::Info("No platform account: logging in with this install's identifier");
        // Get() has stored a new identifier before it is sent, so the next start logs into the
        // same account.
        PlayfabHelper::SetCustomId(InstallId::Get());
        const platform::Handle<NetworkServiceManager> self(this);
        PlayfabHelper::LoginWithCustomId([self](bool ok, bool newAccount, const std::string& id) {
            if (NetworkServiceManager* m = self.Get())
                m->LoginCallback(ok, newAccount, id);
        });
        return;
    }
    if (signIn.IsAuthenticated()) {
        // Signed in already, but the backend login failed before: try it again.
        BackendLogin();
        return;
    }
    const platform::Handle<NetworkServiceManager> self(this);
    signIn.Authenticate([self](bool ok) {
        if (NetworkServiceManager* m = self.Get())
            m->OnAndroidLoggedIn(ok);
    });
}

void NetworkServiceManager::OnAndroidLoggedIn(bool success) {
    if (!success) {
        platform::Log::Error("Google Failed to Authorize your login");
        // The backend login is not reached on this path, so LoginCallback will not clear the flag
        // or count the failure.
        connecting = false;
        ++failedAttempts;
        return;
    }
    platform::Log::Info("Google Signed In");
    BackendLogin();
}

void NetworkServiceManager::BackendLogin() {
    platform::SignInPlatform& signIn = platform::SignInPlatform::Current();
    // Read before the backend login is requested, so the id and name are filled in even when that
    // login fails. userDataAquired therefore does not mean that the session is connected.
    userID = signIn.UserId();
    userName = signIn.UserName();
    userDataAquired = true;
    const platform::Handle<NetworkServiceManager> self(this);
    PlayfabHelper::LoginWithAndroid(
        [self](bool ok, bool newAccount, const std::string& id) {
            if (NetworkServiceManager* m = self.Get())
                m->LoginCallback(ok, newAccount, id);
        },
        signIn.ServerAuthCode());
}

void NetworkServiceManager::LoginCallback(bool result, bool newAccount, const std::string& id) {
    connecting = false;
    // Handled before the result is checked, and only ever raised here: a later login to an
    // existing account does not clear it.
    if (newAccount)
        newlyCreated = true;
    if (!result) {
        ++failedAttempts;
        return;
    }
    // The flags and the profile's id are set before MSGServiceConnected is published, so a handler
    // that reads them finds the new session.
    connected = true;
    playfabLoggedIn = true;
    GameController* gc = GameController::Current();
    // An empty id leaves the one already in the profile untouched.
    if (gc != nullptr && !id.empty())
        gc->Profile().SetPlayfabID(id);
    GameBus::Publish(this, GameController::MSGServiceConnected);
    const platform::Handle<NetworkServiceManager> self(this);
    PlayfabHelper::GetUserData("Skins", [self](bool ok, const std::string& value) {
        if (NetworkServiceManager* m = self.Get())
            m->OnGetSkinsData(ok, value);
    });
    if (gc != nullptr)
        gc->SubmitUnsentHighScore();
}

void NetworkServiceManager::OnGetSkinsData(bool result, const std::string& value) {
    if (!result)
        return;
    GameController* gc = GameController::Current();
    if (gc == nullptr)
        return;
    // The backend's text is not applied directly: only what OwnedOnly returns reaches the profile.
    // The warning is for text that arrived non-empty and had nothing left after that step; an
    // empty answer passes without one.
    const std::string accepted = ServerSkins::OwnedOnly(gc->Profile(), value);
    if (!value.empty() && accepted.empty())
        platform::Log::Warning(
            "Backend cosmetics name nothing the player owns; the local choice stays");
    gc->Profile().SkinsFromString(accepted);
}

void NetworkServiceManager::OnFacebookInitialized() {
    platform::SocialNetwork& social = platform::SocialNetwork::Current();
    SetMessage("Logging into Facebook...", false);
    if (social.IsInitialized())
        social.ActivateApp();
    else
        platform::Log::Info("Failed to Initialize the Facebook SDK");
    const platform::Handle<NetworkServiceManager> self(this);
    social.LogInWithReadPermissions([self](const platform::SocialLoginResult& r) {
        if (NetworkServiceManager* m = self.Get())
            m->OnFacebookLoggedIn(r);
    });
}

void NetworkServiceManager::OnFacebookLoggedIn(const platform::SocialLoginResult& result) {
    // A non-empty error text is the sign of failure. connecting has not been raised on this route
    // yet, so there is nothing to undo.
    if (!result.error.empty()) {
        SetMessage("Facebook Auth Failed: " + result.error + "\n" + result.rawResult, true);
        return;
    }
    platform::Log::Info("Facebook authorisation complete; logging into the backend");
    std::string list;
    for (const std::string& p : result.grantedPermissions)
        list += "\n" + p;
    SetMessage("Facebook Token permissions: " + list, false);
    platform::SocialNetwork& social = platform::SocialNetwork::Current();
    const platform::Handle<NetworkServiceManager> self(this);
    // The name lookup and the backend login run independently: either may answer first, and a slow
    // lookup does not hold up the login.
    social.GraphRequest("/me?fields=id,first_name,last_name",
                        [self](const platform::SocialGraphResult& r) {
                            if (NetworkServiceManager* m = self.Get())
                                m->GetFBUserDataCallBack(r);
                        });
    // Raised only now, so PerformServiceConnection starts no second login until LoginCallback has
    // answered this one.
    connecting = true;
    PlayfabHelper::LoginWithFacebook(
        [self](bool ok, bool newAccount, const std::string& id) {
            if (NetworkServiceManager* m = self.Get())
                m->LoginCallback(ok, newAccount, id);
        },
        social.AccessToken());
}

void NetworkServiceManager::GetFBUserDataCallBack(const platform::SocialGraphResult& result) {
    const auto read = [&](std::string_view key) {
        // A field absent from the answer reads as empty text; the map is const, so operator[]
        // could not be used here.
        const auto it = result.values.find(key);
        return it != result.values.end() ? it->second : std::string();
    };
    userID = read("id");
    userName = read("first_name") + " " + read("last_name");
    userDataAquired = true;
}

}  // namespace game
