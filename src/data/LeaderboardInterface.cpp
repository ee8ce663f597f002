/*
 * Joins two independent asynchronous answers, the top rows and the player's place, into one list
 * of rows. ShowLeaderboard resets the state and sends both requests; each answer is stored with
 * its own flag, and whichever arrives second triggers LoadLeaderboard. The built flag limits a
 * showing to one build, and the showing number ties an answer to the showing that asked for it.
 */
#include "data/LeaderboardInterface.h"

#include "core/GameController.h"
#include "data/CatProfile.h"
#include "data/ILeaderBoardRow.h"
#include "data/ILeaderboardContent.h"
#include "data/LeaderboardText.h"
#include "data/NetworkServiceManager.h"
#include "data/PlayfabHelper.h"
#include "data/SkinSetServerStruct.h"
#include "platform/log/Log.h"

namespace game {

void LeaderboardInterface::ShowLeaderboard() {
    if (!NetworkServiceManager::IsConnected() || showing)
        return;
    ClearContent();
    showing = true;
    rowsAquired = false;
    playerPlaceAquired = false;
    built = false;
    failed = false;
    rowCount = 0;
    // The number is captured by value. Opening gives 1, closing makes it 2 and reopening 3, so an
    // answer still carrying 1 no longer matches.
    const std::uint64_t number = ++showingNumber;
    // The handle is resolved again when an answer arrives, and a null result drops the answer; a
    // raw this would dangle once the component is destroyed.
    const platform::Handle<LeaderboardInterface> self(this);
    const auto current = [self, number]() -> LeaderboardInterface* {
        LeaderboardInterface* l = self.Get();
        return l != nullptr && l->showing && l->showingNumber == number ? l : nullptr;
    };
    PlayfabHelper::GetLeaderboard(StatisticName, 0, MaxLeaderboardResultCount,
                                  [current](bool ok, const GetLeaderboardResult* data) {
                                      if (LeaderboardInterface* l = current())
                                          l->OnGetLeaderboard(ok, data);
                                  });
    const GameController* gc = GameController::Current();
    const std::string id = gc != nullptr ? gc->Profile().PlayfabID() : std::string();
    PlayfabHelper::GetLeaderboardPlayerPlace(
        StatisticName,
        [current](bool ok, const GetLeaderboardResult* data) {
            if (LeaderboardInterface* l = current())
                l->OnGetPlayerPlace(ok, data);
        },
        id);
}

void LeaderboardInterface::CloseLeaderBoard() {
    showing = false;
    rowsAquired = false;
    playerPlaceAquired = false;
    ++showingNumber;  // late answers of this showing are dropped
}

void LeaderboardInterface::OnGetLeaderboard(bool result, const GetLeaderboardResult* data) {
    if (result && data != nullptr) {
        rows = *data;
        // A failure counts only while no rows are held; rows already received are kept.
        rowsAquired = true;
    } else if (!rowsAquired) {
        failed = true;
        return;
    }
    if (playerPlaceAquired)
        LoadLeaderboard(rows, playerPos);
}

void LeaderboardInterface::OnGetPlayerPlace(bool result, const GetLeaderboardResult* data) {
    if (result && data != nullptr) {
        playerPos = *data;
        playerPlaceAquired = true;
    } else if (!playerPlaceAquired) {
        // No return is needed: playerPlaceAquired is still false, so the check below cannot pass.
        failed = true;
    }
    if (rowsAquired && playerPlaceAquired)
        LoadLeaderboard(rows, playerPos);
}

void LeaderboardInterface::LoadLeaderboard(const GetLeaderboardResult& data,
                                           const GetLeaderboardResult& playerData) {
    platform::Log::Info("Loading Leaderboard");
    // Guards direct calls as well: a closed screen or a list already built gets no further rows.
    if (!showing || built)
        return;
    built = true;
    const bool hasPlace = !playerData.Leaderboard.empty();
    // Positions count from 0 here and from 1 on screen, hence the + 1 when a row is made; -1
    // stands for no place.
    const int place = hasPlace ? playerData.Leaderboard.front().Position : -1;
    bool ownShown = false;
    for (const PlayerLeaderboardEntry& entry : data.Leaderboard) {
        SkinSetServerStruct skins;
        if (!entry.Profile.AvatarUrl.empty())
            skins = SkinSetServerStruct::FromString(entry.Profile.AvatarUrl);
        // The player's row is recognised by position, not by id: with place 3, the entry at
        // Position 3 is highlighted and shown as 4.
        const bool own = hasPlace && entry.Position == place;
        ownShown = ownShown || own;
        NewLeadboardRow(entry.Position + 1, LeaderboardText::DisplayName(entry.Profile),
                        entry.StatValue, skins, own);
        platform::Log::Info("Leaderboard avatar entry: " +
                            LeaderboardText::CleanText(entry.Profile.AvatarUrl, 200));
    }
    // An empty top list stays empty even when the player has a place.
    if (data.Leaderboard.empty() || ownShown || !hasPlace)
        return;
    const PlayerLeaderboardEntry& me = playerData.Leaderboard.front();
    const GameController* gc = GameController::Current();
    // The added row takes the cosmetics from the local profile, not from an avatar text as the
    // rows above do.
    const SkinSetServerStruct skins =
        gc != nullptr ? SkinSetServerStruct::FromDictionary(gc->Profile().ActiveSkins())
                      : SkinSetServerStruct();
    NewLeadboardRow(place + 1, LeaderboardText::DisplayName(me.Profile), me.StatValue, skins, true);
}

ILeaderBoardRow* LeaderboardInterface::NewLeadboardRow(int position, const std::string& displayName,
                                                       int score, const SkinSetServerStruct& skins,
                                                       bool highlight) {
    if (ContentParent == nullptr)
        return nullptr;
    ILeaderBoardRow* row = ContentParent->NewRow();
    if (row != nullptr) {
        row->SetData(position, displayName, score, skins, highlight);
        // Counts only rows that were really created, so without a container or a row template the
        // count stays 0.
        ++rowCount;
    }
    return row;
}

void LeaderboardInterface::ClearContent() {
    if (ContentParent != nullptr)
        ContentParent->ClearContent();
}

}  // namespace game
