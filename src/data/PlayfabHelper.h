#pragma once
// The static client of the game's backend. Its message identifiers are fixed here for the
// whole game; there is none between 10002 and 10004.

#include <cstdint>
#include <string_view>

namespace game {

class PlayfabHelper {
public:
    // Virtual currency code of the coins.
    static constexpr std::string_view DefaultCurrency = "CN";

    static constexpr std::int32_t PlayfabMSGBase = 10000;  // names the range, never published
    static constexpr std::int32_t MSGPlayfabLoginSuccessful = 10001;
    static constexpr std::int32_t MSGPlayfabInventoryAquired = 10002;
    static constexpr std::int32_t MSGPlayfabStoreAquired = 10004;
};

}  // namespace game
