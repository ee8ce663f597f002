/*
 * Takes popup messages from the bus and shows each in a banner from a kept pool. An arriving entry
 * passes through AddMessageToQueue, ShowNextMessage and ShowMessage in one call; TakeBanner then
 * picks a waiting banner built for the next place or has a new one built. A closed banner stays
 * under the parent until a later message is placed, and then moves to an inactive waiting room.
 * That order matters, since the place is the parent's child count after closed banners have left.
 */
#include "ui/PopupMessageSystem.h"

#include <algorithm>
#include <utility>

#include "core/BaseMessage.h"
#include "core/GameBus.h"
#include "core/MessageBoxData.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "ui/PopupMessage.h"

namespace game {
namespace {
// Entries waiting at once: one between its arrival and its display, more only when a
// banner's showing brings another message.
constexpr std::size_t kQueueSlots = 4;
// Room for a banner's text in every kept buffer (a task's title and its frame fit).
constexpr std::size_t kTextBytes = 256;
}  // namespace

void PopupMessageSystem::OnCreate() {
    MessageQueue.resize(kQueueSlots);
    for (MessageBoxStruct& slot : MessageQueue)
        slot.MesageCode.reserve(kTextBytes);
    // Reserved like the slots, because this entry trades places with a queue slot when a message
    // is shown.
    showing.MesageCode.reserve(kTextBytes);
    banners.reserve(1 + kBannersBuiltAhead);
    disposables = GameBus::SubscribeTo(BaseMessage::MSGPopupMessage, [this](const BaseMessage& m) {
        const auto* data = m.DataAs<std::shared_ptr<MessageBoxData>>();
        if (data == nullptr || !*data) {
            platform::Log::Warning("Popup message without a MessageBoxData: dropped");
            return;
        }
        AddMessageToQueue((*data)->Icon, (*data)->Text);
    });
}

void PopupMessageSystem::OnStart() {
    // The banners are built with the scene, so that the first message of a run builds none.
    if (platform::GameObject* parent = MessageParent.Get();
        parent != nullptr && PopupMessagePrefab && banners.empty())
        BuildAhead(*parent, 1 + kBannersBuiltAhead);
}

void PopupMessageSystem::OnDestroy() {
    disposables = {};
    // The waiting room is made through the scene and not under this object, so it is destroyed
    // here together with the banners parked in it.
    if (platform::GameObject* room = waitingRoom.Get())
        scene().Destroy(*room);
}

void PopupMessageSystem::AddMessageToQueue(platform::SpritePtr icon, std::string_view messageText) {
    // With four slots, the queue grows only when a fifth entry has to wait at once; the added slot
    // then stays for reuse.
    if (queued == MessageQueue.size())
        MessageQueue.emplace_back();
    MessageBoxStruct& entry = MessageQueue[queued++];
    entry.Icon = std::move(icon);
    // Copies the text into the slot's own buffer, so the caller's view need only last for this
    // call.
    entry.MesageCode.assign(messageText);
    entry.CaptionCode.clear();
    entry.CallBack = {};
    ShowNextMessage();
}

void PopupMessageSystem::ShowNextMessage() {
    if (queued == 0)
        return;
    const auto next = MessageQueue.begin();
    if (showDepth > 0) {
        // Shown from inside a showing: the kept entry is in use, this one goes by copy.
        const MessageBoxStruct entry = std::move(*next);
        std::rotate(next, next + 1, next + static_cast<std::ptrdiff_t>(queued));
        --queued;
        ShowMessage(entry);
        return;
    }
    // The entry shown takes the slot's place; the slot gets the last shown one's buffers.
    std::swap(showing, *next);
    // Moves the used slot behind the waiting ones: with A, B, C queued, the order becomes B, C, A,
    // and lowering queued to 2 leaves A's slot free.
    std::rotate(next, next + 1, next + static_cast<std::ptrdiff_t>(queued));
    --queued;
    // While this is above zero, ShowMessage is still reading `showing` by reference; a nested call
    // that swapped it would change the entry under the reader.
    ++showDepth;
    ShowMessage(showing);
    --showDepth;
    // Lets go of the picture once it is handed over, while the text buffer is kept for the next
    // swap.
    showing.Icon = nullptr;
}

void PopupMessageSystem::ShowMessage(const MessageBoxStruct& entry) {
    platform::GameObject* parent = MessageParent.Get();
    if (!PopupMessagePrefab || parent == nullptr) {
        platform::Log::Error("Popup message template or parent is not set");
        return;
    }
    PopupMessage* popup = TakeBanner(*parent);
    if (popup == nullptr)
        return;
    // A handle and not a bare pointer, since the banner may close after this system is gone.
    const platform::Handle<PopupMessageSystem> self(this);
    popup->ShowMessage(entry.Icon, entry.MesageCode, MessageShowTime, [self] {
        if (PopupMessageSystem* s = self.Get())
            s->OnMessageEnd();
    });
}

PopupMessage* PopupMessageSystem::TakeBanner(platform::GameObject& parent) {
    PutAwayClosedBanners(parent);
    platform::Transform& under = parent.transform();
    // Counted after the closed banners have left, so it is the index the next child gets: with two
    // banners still there it is 2, and only a kept banner built at place 2 will fit.
    const std::size_t place = under.ChildCount();
    for (const KeptBanner& kept : banners) {
        PopupMessage* popup = kept.popup.Get();
        if (popup == nullptr || popup->IsShowing() || kept.place != place ||
            popup->transform().Parent() == &under)
            continue;
        popup->transform().SetParent(&under, false);  // the last child, as a new one would be
        return popup;
    }
    PopupMessage* popup = BuildBanner(parent);
    // A size of 1 means the pool was empty before this call. The new banner is still under the
    // parent, so the extra ones are built in the places after it.
    if (popup != nullptr && banners.size() == 1)
        BuildAhead(parent, kBannersBuiltAhead);  // the places after it get theirs now
    return popup;
}

void PopupMessageSystem::BuildAhead(platform::GameObject& parent, std::size_t count) {
    // Only banners from this index on are put away below, so one already taken for display stays
    // where it is.
    const std::size_t first = banners.size();
    std::size_t built = 0;
    while (built < count && BuildBanner(parent) != nullptr)
        ++built;
    // Moved away only after all are built: under an empty parent three banners get places 0, 1 and
    // 2, while moving each one at once would give all of them place 0.
    platform::GameObject* room = WaitingRoom();
    for (std::size_t i = first; i < first + built; ++i) {
        if (PopupMessage* extra = banners[i].popup.Get()) {
            extra->gameObject().SetActive(false);
            extra->transform().SetParent(&room->transform(), false);
        }
    }
}

PopupMessage* PopupMessageSystem::BuildBanner(platform::GameObject& parent) {
    // Read before the template runs, as the new banner would itself add to the count.
    const std::size_t place = parent.transform().ChildCount();
    platform::GameObject* banner = PopupMessagePrefab(parent);
    PopupMessage* popup = banner != nullptr ? banner->GetComponent<PopupMessage>() : nullptr;
    if (popup == nullptr) {
        platform::Log::Error("Popup message template makes no PopupMessage");
        if (banner != nullptr)
            scene().Destroy(*banner);
        return nullptr;
    }
    popup->keepAfterHide = true;
    if (platform::Text* text = popup->MessageText.Get())
        text->ReserveText(kTextBytes);
    banners.push_back({platform::Handle<PopupMessage>(popup), place});
    return popup;
}

void PopupMessageSystem::PutAwayClosedBanners(platform::GameObject& parent) {
    // After this each remaining handle leads to a live banner, which is why the loop below uses
    // the pointer unchecked.
    std::erase_if(banners, [](const KeptBanner& k) { return k.popup.Get() == nullptr; });
    const std::uint64_t frame = platform::Time::FrameCount();
    for (const KeptBanner& kept : banners) {
        PopupMessage* popup = kept.popup.Get();
        if (popup->IsShowing() || popup->transform().Parent() != &parent.transform() ||
            popup->HiddenFrame() == frame)
            continue;
        popup->transform().SetParent(&WaitingRoom()->transform(), false);
    }
}

// Made on first need and found through its handle afterwards. Because the room is inactive, a
// banner under it is not active in the hierarchy, whatever its own flag says.
platform::GameObject* PopupMessageSystem::WaitingRoom() {
    if (platform::GameObject* room = waitingRoom.Get())
        return room;
    platform::GameObject& room = scene().CreateObject("Popup banners waiting");
    room.SetActive(false);
    waitingRoom = &room;
    return &room;
}

}  // namespace game
