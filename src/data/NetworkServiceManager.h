#pragma once
// Whether the backend login has succeeded. The login and connection logic sets it; until
// then the game is offline and nothing is sent.

namespace game {

class NetworkServiceManager {
public:
    static bool IsConnected() { return connected; }
    static void SetConnected(bool value) { connected = value; }

private:
    static inline bool connected = false;
};

}  // namespace game
