#pragma once
// What the leaderboard screen says besides its rows: loading while the connection or the
// requests are under way, offline when there is no connection (with a retry), a failure
// when a request failed (with a retry), and an empty board. Follows the board every frame
// and switches its objects only when the view changes.

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class LeaderboardInterface;

enum class LeaderboardView { Rows, Loading, Offline, Failed, Empty };

class LeaderboardStatus : public platform::Component {
public:
    platform::Handle<LeaderboardInterface> leaderboard;
    platform::Handle<platform::GameObject> loading;
    platform::Handle<platform::GameObject> offline;
    platform::Handle<platform::GameObject> failed;
    platform::Handle<platform::GameObject> empty;
    platform::Handle<platform::GameObject> retry;    // shown offline and after a failure
    platform::Handle<platform::GameObject> columns;  // the columns' names, over rows only

    // The view of a board in that state. `connecting`: a reconnection is under way.
    static LeaderboardView ViewOf(bool showing, bool built, bool failedRequest, int rows,
                                  bool connected, bool connecting);
    LeaderboardView View() const { return view; }
    // Takes the board's present state (also done every frame while enabled).
    void Refresh();

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    LeaderboardView view = LeaderboardView::Loading;
    bool applied = false;
};

}  // namespace game
