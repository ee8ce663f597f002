#pragma once
// The social network's SDK: its login with an access token, Graph requests and app
// events. Where it does not exist (the desktop) Available() is false, every request
// answers "not available" and app events go nowhere. Answers arrive on the main thread.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct SocialLoginResult {
    std::string error;  // empty on success
    std::string rawResult;
    std::vector<std::string> grantedPermissions;
};

// A Graph answer: the key/value map of its result; `ok` false when the request failed.
struct SocialGraphResult {
    bool ok = false;
    std::string error;
    std::map<std::string, std::string, std::less<>> values;
};

// App event parameters.
using SocialEventParameters = std::map<std::string, std::string, std::less<>>;

class SocialNetwork {
public:
    virtual ~SocialNetwork() = default;

    virtual bool Available() const = 0;
    virtual void Initialize(std::function<void()> done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(std::function<void(const SocialLoginResult&)> done) = 0;
    // The current access token; a credential: never log it.
    virtual std::string AccessToken() const = 0;
    virtual void GraphRequest(std::string_view path,
                              std::function<void(const SocialGraphResult&)> done) = 0;
    virtual void LogAppEvent(std::string_view name, float value,
                             const SocialEventParameters& parameters) = 0;

    static SocialNetwork& Current();
    // Null puts the desktop one back.
    static void Install(SocialNetwork* network);
};

}  // namespace platform
