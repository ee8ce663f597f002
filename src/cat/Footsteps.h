#pragma once
// Paw prints behind the running cat, a cosmetic item. The run cycle's animation events call
// Left() and Right(); while the item is active (or the cat is a store preview) a print is
// taken from the pool at the paw's place, parented to the current room so it scrolls away
// with it (a preview's prints go under stepsParent), and the step sound plays (previews are
// silent). Prints go back to the pool once out of the camera's view.

#include <string>

#include "cat/IOneShotPlayer.h"
#include "core/InterfaceRef.h"
#include "platform/object/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "store/PurchasableItemsListener.h"

namespace game {

class GameController;

class Footsteps : public PurchasableItemsListener {
public:
    std::string step;  // template of one print
    platform::Handle<platform::GameObject> leftPos;
    platform::Handle<platform::GameObject> rightPos;
    InterfaceRef<IOneShotPlayer> audioSrc;
    std::string sound;
    platform::Handle<platform::GameObject> stepsParent;
    platform::Handle<platform::Camera> cam;
    bool preview = false;
    bool active = false;

    bool Preview() const { return preview; }
    void SetPreview(bool value) { preview = value; }

    void Left() { Step(true); }
    void Right() { Step(false); }
    void Step(bool left);
    void OnActiveStatusEventRaised(bool isActive, const PurchasableItem& item) override;

protected:
    void OnCreate() override;

private:
    platform::GameObject* SpawnPrint(bool left, platform::GameObject* parent);

    platform::Handle<platform::SpriteRenderer> body;
    platform::Handle<GameController> gc;
};

}  // namespace game
