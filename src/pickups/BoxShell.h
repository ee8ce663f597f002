#pragma once
// A bonus box: opens once when the cat touches it (the opened picture, two orders lower,
// and 2001 with what it holds) and releases its content from the pool where it stood, in
// the box's room, drawn just above it.

#include <string>

#include "core/BaseMessage.h"
#include "pickups/Consumable.h"

namespace game {

class BoxShell : public Consumable {
public:
    // Payload of MSGBoxOpened (2001).
    struct MSGBoxStruct {
        std::string content;  // name of the object template the opened box releases
    };

    // Per template.
    platform::SpritePtr opened;
    platform::SpritePtr closed;  // the renderer's picture when created, unless set
    std::string content;
    // Found when created.
    platform::Handle<platform::SpriteRenderer> sr;

    const std::string& Content() const { return content; }
    bool IsOpened() const { return isOpened; }

    void SpawnEffect() override;
    void ConsumeEffect(platform::GameObject& context) override;
    void EnableEffect(platform::GameObject& context) override;
    void OnOpen();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnSpawn() override;

private:
    void Close();

    bool isOpened = false;
    // The opened message, kept with its payload so opening a box again (a pooled copy)
    // publishes without building a new one.
    BaseMessage openedMessage;
};

}  // namespace game
