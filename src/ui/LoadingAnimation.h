#pragma once
// A loading cover: its content stays hidden until the player's data is loaded (1006), then
// shows and the loading picture goes. A cover made after the data came shows at once.

#include <vector>

#include "platform/bus/MessageBus.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/UiImage.h"

namespace game {

class LoadingAnimation : public platform::Component {
public:
    std::vector<platform::Handle<platform::GameObject>> content;
    platform::Handle<platform::UiImage> loading;

    virtual void OnPlayerDataLoaded();

protected:
    void OnCreate() override;

private:
    platform::Subscription loaded;
};

}  // namespace game
