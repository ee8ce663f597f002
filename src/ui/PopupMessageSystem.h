#pragma once
// Banners from message 101 (a MessageBoxData: icon and plain text): each is shown as it
// arrives, so banners arriving together are on screen together; the queue only holds an
// entry between its arrival and its display. The banner is made by PopupMessagePrefab
// under MessageParent; a template that is unset or makes no PopupMessage, and a payload
// of another type, are logged and dropped.
//
// Banners are built once and kept: a closed banner waits, hidden and out of MessageParent,
// for the next message that would have been built in its place (the template lays a banner
// out by the banners present when it is made), so showing one allocates nothing once each
// place has had its banner. They are built when the system starts (or with the first
// banner, when its template came later).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MessageBoxStruct.h"
#include "platform/bus/MessageBus.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/Sprite.h"

namespace game {

class PopupMessage;

class PopupMessageSystem : public platform::Component {
public:
    // Builds one banner under the parent (inactive or not); its PopupMessage shows it.
    using Template = std::function<platform::GameObject*(platform::GameObject& parent)>;
    // Banners built with the first one, for banners arriving together.
    static constexpr std::size_t kBannersBuiltAhead = 2;

    float MessageShowTime = 3.0f;
    Template PopupMessagePrefab;
    platform::Handle<platform::GameObject> MessageParent;

    void AddMessageToQueue(platform::SpritePtr icon, std::string_view messageText);
    void ShowNextMessage();
    void ShowMessage(const MessageBoxStruct& entry);
    void OnMessageEnd() { ShowNextMessage(); }

    // Banners built so far (shown or waiting).
    std::size_t KeptBanners() const { return banners.size(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    struct KeptBanner {
        platform::Handle<PopupMessage> popup;
        std::size_t place = 0;  // the banners under the parent when it was built
    };
    // A waiting banner for the next place, or a new one (null when none can be made).
    PopupMessage* TakeBanner(platform::GameObject& parent);
    PopupMessage* BuildBanner(platform::GameObject& parent);
    // Builds up to `count` banners, one after the other under the parent (each in the next
    // place), and puts them away.
    void BuildAhead(platform::GameObject& parent, std::size_t count);
    // Closed banners leave the parent before the next one is placed; one closed in this
    // frame still counts, as it would until the end of the frame if it were destroyed.
    void PutAwayClosedBanners(platform::GameObject& parent);
    platform::GameObject* WaitingRoom();

    // Entries [0, queued) in arrival order; the slots behind keep their texts' buffers.
    std::vector<MessageBoxStruct> MessageQueue;
    std::size_t queued = 0;
    MessageBoxStruct showing;
    int showDepth = 0;
    std::vector<KeptBanner> banners;
    platform::Handle<platform::GameObject> waitingRoom;
    platform::Subscription disposables;
};

}  // namespace game
