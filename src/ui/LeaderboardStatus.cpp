/*
 * Reduces the board's and the connection's state to one view and shows the objects that belong to
 * it. ViewOf decides from plain values alone, while Refresh gathers those values, compares the
 * result with the view last applied and stops there if nothing changed.
 */
#include "ui/LeaderboardStatus.h"

#include "data/LeaderboardInterface.h"
#include "data/NetworkServiceManager.h"
#include "data/ReconnectionManager.h"
#include "platform/object/GameObject.h"

namespace game {

LeaderboardView LeaderboardStatus::ViewOf(bool showing, bool built, bool failedRequest, int rows,
                                          bool connected, bool connecting) {
    if (showing) {
        // A finished board outranks a failed request: built with 3 rows, it gives Rows even when
        // failedRequest is set.
        if (built)
            return rows > 0 ? LeaderboardView::Rows : LeaderboardView::Empty;
        return failedRequest ? LeaderboardView::Failed : LeaderboardView::Loading;
    }
    if (connecting || connected)
        return LeaderboardView::Loading;  // the board is asked for once connected
    return LeaderboardView::Offline;
}

void LeaderboardStatus::OnEnable() {
    // Makes the next Refresh set every object again, even if the view is the same as before this
    // was disabled.
    applied = false;
    Refresh();
}

void LeaderboardStatus::OnUpdate() {
    Refresh();
}

void LeaderboardStatus::Refresh() {
    // With no board set, the view is Offline whatever the connection's state.
    const LeaderboardInterface* board = leaderboard.Get();
    const ReconnectionManager* reconnection = ReconnectionManager::Current();
    const bool connecting = reconnection != nullptr && reconnection->AttemptingToConnect();
    const LeaderboardView next =
        board != nullptr
            ? ViewOf(board->Showing(), board->Built(), board->Failed(), board->RowCount(),
                     NetworkServiceManager::IsConnected(), connecting)
            : LeaderboardView::Offline;
    // The applied flag matters on the first pass: view starts as Loading, so a first result of
    // Loading would otherwise return here and leave the objects unset.
    if (applied && next == view)
        return;
    applied = true;
    view = next;
    const auto show = [](const platform::Handle<platform::GameObject>& h, bool on) {
        if (platform::GameObject* o = h.Get(); o != nullptr && o->ActiveSelf() != on)
            o->SetActive(on);
    };
    show(loading, view == LeaderboardView::Loading);
    show(offline, view == LeaderboardView::Offline);
    show(failed, view == LeaderboardView::Failed);
    show(empty, view == LeaderboardView::Empty);
    show(retry, view == LeaderboardView::Offline || view == LeaderboardView::Failed);
    show(columns, view == LeaderboardView::Rows);
}

}  // namespace game
