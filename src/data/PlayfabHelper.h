#pragma once
// The static client of the game's backend. Its message identifiers are fixed here for the
// whole game; there is none between 10002 and 10004.
//
// The requests go through the backend client once it is installed (SetHighScoreSender);
// until then a submission is logged as not sent and the caller keeps it for later.

#include <cstdint>
#include <functional>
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

    using HighScoreSender = std::function<void(int score, std::string_view skins)>;

    // Submits the best time with the chosen cosmetics (JSON text). Returns false, after a
    // warning, when no backend client is installed.
    static bool UpdateHightScore(int score, std::string_view skins);
    static void SetHighScoreSender(HighScoreSender sender);
};

}  // namespace game
