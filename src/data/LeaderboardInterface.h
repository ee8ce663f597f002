#pragma once
// Builds the leaderboard of the statistic "HighScore": the top rows and the player's own
// place, requested together; once both are in, one row per top entry (best first) with
// that player's cosmetics from the avatar text, the player's own row highlighted, and the
// player added at the bottom when not among them. An empty answer around the player means
// no place: nothing is highlighted or added.
//
// Every showing has its own number; answers of an earlier showing (or of one that was
// closed) are dropped, so rows never double.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/GetLeaderboardResult.h"
#include "platform/object/Component.h"

namespace game {

class ILeaderboardContent;
class ILeaderBoardRow;
struct SkinSetServerStruct;

class LeaderboardInterface : public platform::Component {
public:
    static inline std::string StatisticName = "HighScore";

    int MaxLeaderboardResultCount = 10;
    ILeaderboardContent* ContentParent = nullptr;

    void ShowLeaderboard();
    void CloseLeaderBoard();
    void OnGetLeaderboard(bool result, const GetLeaderboardResult* data);
    void OnGetPlayerPlace(bool result, const GetLeaderboardResult* data);
    void LoadLeaderboard(const GetLeaderboardResult& data, const GetLeaderboardResult& playerData);
    ILeaderBoardRow* NewLeadboardRow(int position, const std::string& displayName, int score,
                                     const SkinSetServerStruct& skins, bool highlight);
    void ClearContent();

    bool Showing() const { return showing; }
    // The list of this showing has been built (RowCount rows, the player's own included).
    bool Built() const { return built; }
    int RowCount() const { return rowCount; }
    // A request of this showing failed before the list could be built: it stays empty
    // until the screen is closed and opened again.
    bool Failed() const { return failed; }

private:
    bool showing = false;
    bool rowsAquired = false;
    bool playerPlaceAquired = false;
    bool built = false;
    bool failed = false;
    int rowCount = 0;
    std::uint64_t showingNumber = 0;
    GetLeaderboardResult rows;
    GetLeaderboardResult playerPos;
};

}  // namespace game
