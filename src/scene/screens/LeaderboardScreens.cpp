/*
 * Builds the leaderboard page, the button that opens it and the reconnection overlay, and wires
 * them to the logic components. The logic sits on a state object under the menu's state machine,
 * while the visible window hangs under the menu screen and is known to the logic by reference. A
 * press on the main page's button switches the machine to the page and starts the connection
 * check; when the check passes, the board is shown and its rows come from a factory given to the
 * content list. Objects that need wiring are kept inactive until their fields are set. Button
 * handlers hold handles and test them at each press, so they do nothing once their target is gone.
 */
#include "scene/screens/LeaderboardScreens.h"

#include <memory>
#include <string>
#include <string_view>

#include "data/CheckConnectionToContinue.h"
#include "data/LeaderboardInterface.h"
#include "data/ReconnectionManager.h"
#include "platform/object/Scene.h"
#include "platform/state/StateMachine.h"
#include "platform/ui/Canvas.h"
#include "scene/SpriteLookup.h"
#include "scene/main/MainScene.h"
#include "scene/screens/ScreenKit.h"
#include "ui/LeaderboardContent.h"
#include "ui/LeaderboardRowInterface.h"
#include "ui/LeaderboardStateLogic.h"
#include "ui/LeaderboardStatus.h"
#include "ui/ReconnectionOverlay.h"

namespace game::scene::screens {
namespace {

using platform::GameObject;
using platform::Vec2;

constexpr float kWindowWidth = 510;
constexpr float kRowWidth = 474;
constexpr float kRowHeight = 54;
// Four units more than the height of a row, which leaves that gap between neighbours.
constexpr float kRowStep = 58;
constexpr float kRowsTop = -115;  // under the title and the columns' names
constexpr float kCatSize = 50;
constexpr int kOverlaySortingOrder = 100;  // above every screen's canvas
const platform::Color kDarkText{0.12f, 0.1f, 0.16f, 1};

// The eyes of an eyes item as a layer over a fur's portrait: the picture of the item's
// icon without its "_icon" (the icon is a whole head); none for an item whose icon is
// not such a portrait (the "no eyes" item): the portrait keeps its own eyes.
platform::SpritePtr EyesLayerOf(const PurchasableItem& item) {
    constexpr std::string_view suffix = "_icon";
    if (!item.icon)
        return nullptr;
    // A view into the sprite's own name, used only within this call while the item keeps the
    // sprite. A name "eyes_3_icon" leads to the sprite "eyes_3". A name that is no longer than the
    // suffix is refused, since nothing would be left to look up.
    const std::string_view name = item.icon->name;
    if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix)
        return nullptr;
    return FindSprite(name.substr(0, name.size() - suffix.size()));
}

// Builds one row and returns its component, which the content list gets from its factory. The
// parts are made first and then handed to the component, so that it starts with every reference in
// place.
ILeaderBoardRow* MakeRow(GameObject& parent, int index,
                         const std::shared_ptr<const std::vector<PurchasableItemPtr>>& items) {
    // The row hangs from the top edge of the list by its centre: row 0 is at -27, row 1 at -85,
    // row 2 at -143.
    GameObject& row =
        Box(parent, "Row " + std::to_string(index), {0.5f, 1.0f},
            {0, -kRowHeight / 2 - kRowStep * static_cast<float>(index)}, {kRowWidth, kRowHeight});
    row.SetActive(false);  // wired before its components start
    auto& plate = Picture(row, "UI/panel", {0.93f, 0.9f, 0.85f, 1});
    plate.raycastTarget = false;
    auto& ui = row.AddComponent<LeaderboardRowInterface>();
    ui.Background = &plate;
    ui.PositionText = &Plain(row, "Position", {0.0f, 0.5f}, {30, 0}, {52, 44}, 24, true);
    GameObject& frame = Box(row, "Cat", {0.0f, 0.5f}, {88, 0}, {kCatSize, kCatSize});
    Picture(frame, "UI/frame_avatar", {0.8f, 0.7f, 0.3f, 1}).raycastTarget = false;
    // The portrait's eyes sit a little below its middle; the eyes' picture is drawn at the
    // head's scale over it.
    GameObject& skin = Box(frame, "Skin", {0.5f, 0.5f}, {0, 1}, {kCatSize - 6, kCatSize - 6});
    ui.Skin = &Picture(skin, "", {1, 1, 1, 1});
    ui.Skin->raycastTarget = false;
    ui.Skin->preserveAspect = true;
    // With a cat of 50 the portrait is 44 wide, so the eyes are 49.5 wide and 4.4 below its
    // middle. Both follow from kCatSize, which keeps the eyes in place when the size changes.
    const float portrait = kCatSize - 6;
    GameObject& eyes = Box(skin, "Eyes", {0.5f, 0.5f}, {0, -0.1f * portrait},
                           {1.125f * portrait, 1.125f * portrait});
    ui.Eyes = &Picture(eyes, "", {1, 1, 1, 1});
    ui.Eyes->raycastTarget = false;
    ui.Eyes->preserveAspect = true;
    auto& name = Plain(row, "Name", {0.0f, 0.5f}, {250, 0}, {262, 44},
                       LeaderboardRowInterface::kNameFontSize);
    name.SetAlignment(platform::TextAnchor::MiddleLeft);
    ui.DisplayNameText = &name;
    auto& time = Plain(row, "Time", {1.0f, 0.5f}, {-50, 0}, {90, 44}, 24, true);
    time.SetAlignment(platform::TextAnchor::MiddleRight);
    ui.ScoreText = &time;
    for (platform::Text* t : {ui.PositionText.Get(), &name, &time})
        t->SetColor(kDarkText);
    // The shared list is read here for each row, while EyesLayer is a plain function the row can
    // call for the eyes it has to show.
    ui.items = *items;
    ui.EyesLayer = EyesLayerOf;
    row.SetActive(true);
    return &ui;
}

// Makes one of the window's messages, hidden from the start. All are at the same place, so they
// are meant to be shown one at a time by LeaderboardStatus.
GameObject& StatusText(GameObject& window, const char* name, std::string_view phrase) {
    GameObject& o =
        Phrase(window, name, phrase, {0.5f, 0.5f}, {0, 40}, {420, 160}, 28, true).gameObject();
    o.SetActive(false);
    return o;
}

void BuildOverlay(platform::Scene& scene, MainScene& out) {
    GameObject& canvasObject = scene.CreateObject("ReconnectionCanvas");
    // The canvas object stays active and carries the ReconnectionOverlay component; only its
    // child, the visuals, is switched. A component placed on the hidden child would be switched
    // off along with it.
    canvasObject.AddComponent<platform::Canvas>().sortingOrder = kOverlaySortingOrder;
    GameObject& overlay = Fill(canvasObject, "ReconnectionUI");
    overlay.SetActive(false);
    // The shade takes every tap, so nothing behind the overlay is pressed meanwhile.
    GameObject& shade = Fill(overlay, "ReconnectionShade");
    auto& shadeImage = Picture(shade, "", {0.02f, 0.02f, 0.05f, 0.78f});
    auto& shadeButton = shade.AddComponent<platform::Button>();
    // One colour for both states, so a tap on the shade is taken without any visible change.
    shadeButton.normalColor = shadeButton.pressedColor = shadeImage.color;
    shadeButton.ShowState();
    GameObject& plate = Box(overlay, "ReconnectionWindow", {0.5f, 0.5f}, {}, {440, 360});
    Picture(plate, "UI/panel_dark", {0.1f, 0.1f, 0.15f, 0.97f});
    GameObject& icon = Box(plate, "ReconnectionIcon", {0.5f, 1.0f}, {0, -62}, {72, 72});
    Picture(icon, "UI/icon_leaderboard", {1, 1, 1, 1}).raycastTarget = false;
    Phrase(plate, "ReconnectionText", "reconnect_text", {0.5f, 0.5f}, {0, 20}, {400, 80}, 28, true);
    auto& dots = Plain(plate, "ReconnectionDots", {0.5f, 0.5f}, {0, -45}, {200, 40}, 34, true);
    auto& cancel = TextButton(plate, "ReconnectionCancel", "orange", "reconnect_cancel",
                              {0.5f, 0.0f}, {0, 62}, {220, 76});
    cancel.onClick.Bind("ReconnectionManager.StopConnectionAttempt", [] {
        // The manager is looked up at the press, not when the overlay is built, so it may be made
        // later or be absent, in which case the press does nothing.
        if (ReconnectionManager* r = ReconnectionManager::Current())
            r->StopConnectionAttempt();
    });
    CloseOnBack(overlay, cancel);
    auto& ui = canvasObject.AddComponent<ReconnectionOverlay>();
    ui.visuals = &overlay;
    ui.dots = &dots;
    out.online.overlay = &ui;
}

}  // namespace

void BuildLeaderboardScreens(GameObject& menuState, GameObject& menuScreen, GameObject& mainPage,
                             MainScene& out) {
    platform::Scene& scene = menuState.scene();
    GameObject& state = scene.CreateObject("Leaderboard", &menuState);
    // Inactive until its components know each other; nothing in this function turns it on again,
    // as the menu's state machine enters it by the name "Leaderboard".
    state.SetActive(false);
    auto& logic = state.AddComponent<LeaderboardStateLogic>();
    auto& board = state.AddComponent<LeaderboardInterface>();
    auto& check = state.AddComponent<CheckConnectionToContinue>();
    logic.leaderboard = &board;
    out.online.leaderboard = &board;

    GameObject& window =
        Box(menuScreen, "LeaderboardWindow", {0.5f, 0.5f}, {0, 0}, {kWindowWidth, 860});
    Picture(window, "UI/panel_dark", {0.1f, 0.1f, 0.15f, 0.97f});
    Phrase(window, "LeaderboardTitle", "leaderboard_title", {0.5f, 1.0f}, {0, -45}, {460, 56}, 34,
           true);
    // The columns' names over the rows, lined up with the names and the times.
    GameObject& columns = Fill(window, "LeaderboardColumns");
    columns.SetActive(false);
    const auto header = [&](const char* name, std::string_view phrase, Vec2 anchor, Vec2 at,
                            platform::TextAnchor align) {
        auto* text = Phrase(columns, name, phrase, anchor, at, {200, 30}, 18)
                         .gameObject()
                         .GetComponent<platform::Text>();
        // A translated name longer than its box stays on one line instead of running down into the
        // first row.
        text->SetWrap(false);
        text->SetAlignment(align);
    };
    // The margin beside the rows: (510 - 474) / 2 = 18. A row's name starts at 250 - 262 / 2 =
    // 119, so the header's left edge is at 137 and its centre, half of its 200 further, at 237. On
    // the right, the time ends 5 before the row's edge, so the header ends 23 from the window's
    // edge and its centre is at -123.
    const float rowLeft = (kWindowWidth - kRowWidth) / 2;
    header("HeaderPlayer", "leaderboard_player", {0.0f, 1.0f}, {rowLeft + 119 + 100, -98},
           platform::TextAnchor::MiddleLeft);
    header("HeaderTime", "leaderboard_time", {1.0f, 1.0f}, {-rowLeft - 5 - 100, -98},
           platform::TextAnchor::MiddleRight);
    logic.menuScreenVisuals = &window;

    // One more row than the board's result count, the same number as MaxRows below; the two must
    // change together or the last row would fall outside the list. Half the height is taken off
    // kRowsTop because a box is placed by its centre, which puts its top edge at -115.
    const float listHeight = kRowStep * static_cast<float>(board.MaxLeaderboardResultCount + 1);
    GameObject& list = Box(window, "LeaderboardRows", {0.5f, 1.0f}, {0, kRowsTop - listHeight / 2},
                           {kRowWidth, listHeight});
    auto& content = list.AddComponent<LeaderboardContent>();
    content.MaxRows = board.MaxLeaderboardResultCount + 1;  // the top and the player's own
    // A copy made once and shared by all rows through the factory. The items must be in
    // out.progress before this function is called, as later additions do not reach the rows.
    auto items = std::make_shared<const std::vector<PurchasableItemPtr>>(out.progress.items);
    content.LeaderBoardRowPrefab = [items](GameObject& parent, int index) {
        return MakeRow(parent, index, items);
    };
    board.ContentParent = &content;

    auto& status = window.AddComponent<LeaderboardStatus>();
    status.leaderboard = &board;
    status.loading = &StatusText(window, "LeaderboardLoading", "leaderboard_loading");
    status.offline = &StatusText(window, "LeaderboardOffline", "leaderboard_offline");
    status.failed = &StatusText(window, "LeaderboardFailed", "leaderboard_failed");
    status.empty = &StatusText(window, "LeaderboardEmpty", "leaderboard_empty");
    auto& retry = TextButton(window, "LeaderboardRetry", "blue", "leaderboard_retry", {0.5f, 0.5f},
                             {0, -100}, {260, 80});
    // Hidden like the messages; the status component gets the button's object so that it can show
    // it.
    retry.gameObject().SetActive(false);
    status.retry = &retry.gameObject();
    status.columns = &columns;

    auto& back = TextButton(window, "LeaderboardBack", "orange", "leaderboard_back", {0.5f, 0.0f},
                            {0, 56}, {240, 76});
    CloseOnBack(window, back);
    // Hidden only after everything is in it. From here on its visibility belongs to the state
    // logic, which got it as menuScreenVisuals.
    window.SetActive(false);

    const platform::Handle<LeaderboardInterface> boardHandle(&board);
    const platform::Handle<CheckConnectionToContinue> checkHandle(&check);
    // Bound before any button can start a check, because a check made while connected passes at
    // once and its result would otherwise be lost.
    check.OnCheckPassed.Bind("LeaderboardInterface.ShowLeaderboard", [boardHandle] {
        if (LeaderboardInterface* b = boardHandle.Get())
            b->ShowLeaderboard();
    });
    // Retry: a failed showing is closed first, or the board would ignore the new one.
    retry.onClick.Bind("CheckConnectionToContinue.PerformConnectionCheck",
                       [boardHandle, checkHandle] {
                           if (LeaderboardInterface* b = boardHandle.Get())
                               b->CloseLeaderBoard();
                           if (CheckConnectionToContinue* c = checkHandle.Get())
                               c->PerformConnectionCheck();
                       });
    const platform::Handle<LeaderboardStateLogic> logicHandle(&logic);
    back.onClick.Bind("LeaderboardStateLogic.OnWindowClose", [logicHandle] {
        if (LeaderboardStateLogic* l = logicHandle.Get())
            l->OnWindowClose();
    });

    // The main page's button, in the top right corner of the header beside the title (the
    // best time is right under it), inside the narrowest phone's width. The page first, then
    // the connection check, whose passing shows the board (at once when connected).
    auto& open = IconButton(mainPage, "LeaderboardButton", "UI/icon_leaderboard", {0.5f, 1.0f},
                            {196, -78}, 76);
    const platform::Handle<GameObject> machineObject(&menuState);
    open.onClick.Bind("Menu.SwitchState(Leaderboard)", [machineObject, checkHandle] {
        GameObject* m = machineObject.Get();
        // The machine is fetched at the press through the object's handle. Without one the handler
        // stops before the connection check, so the board is not shown over a page that was never
        // entered.
        auto* machine = m != nullptr ? m->GetComponent<platform::StateMachine>() : nullptr;
        if (machine == nullptr)
            return;
        machine->SwitchState("Leaderboard");
        if (CheckConnectionToContinue* c = checkHandle.Get())
            c->PerformConnectionCheck();
    });
    out.leaderboardButton = &open;

    // Made on a canvas of its own straight in the scene, so it does not depend on the menu screen
    // being shown.
    BuildOverlay(scene, out);
}

}  // namespace game::scene::screens
