#pragma once
// The one controller of a run: the run clock and the score, the speed model every moving
// part reads, the entry into the chain of rooms, the profile, the high score and the
// reward queue. It lives on the scene object tagged "GameController".

#include <cstdint>

#include "platform/object/Component.h"

namespace game {

class GameController : public platform::Component {
public:
    // Message identifiers of the run (the range 1000..1015 belongs to the controller).
    static constexpr std::int32_t ControllerMSG = 1000;  // names the range, never published
    static constexpr std::int32_t MSGGameStarted = 1001;
    static constexpr std::int32_t MSGGameEnded = 1002;
    static constexpr std::int32_t MSGSecondPassed = 1003;
    static constexpr std::int32_t MSGCatHit = 1004;
    static constexpr std::int32_t MSGMenuEntered = 1005;
    static constexpr std::int32_t MSGPlayerDataLoaded = 1006;
    static constexpr std::int32_t MSGPLoginAndDataSequenceComplete = 1007;
    static constexpr std::int32_t MSGItemUlocked = 1008;
    static constexpr std::int32_t MSGNewHighScore = 1009;
    static constexpr std::int32_t MSGRoomPassed = 1010;
    static constexpr std::int32_t MSGLoadComplete = 1011;
    static constexpr std::int32_t MSGServiceConnected = 1012;
    static constexpr std::int32_t MSGServiceDisconnected = 1013;  // never published
    static constexpr std::int32_t MSGInventoryAquired = 1014;
    static constexpr std::int32_t MSGStoreLoaded = 1015;
};

}  // namespace game
