#pragma once
// The in-run display, as the pause state tells it that the game was paused and the pickups
// show the icon of a running bonus. It sits on the scene object tagged "GUIController".

#include "platform/render/Sprite.h"

namespace game {

class IGuiController {
public:
    virtual ~IGuiController() = default;
    virtual void OnPause() = 0;
    // The boost image: shows the icon of the bonus that runs, or hides it.
    virtual void ShowBoostImage(const platform::SpritePtr& icon) = 0;
    virtual void HideBoostImage() = 0;
};

}  // namespace game
