#pragma once
// The sound source of a unit or a screen (the cat's direction switch, the game-over count):
// plays a sound by name once, through the sound manager, so the limits, the sound volume
// and the mute apply to it like to every other sound.

#include <string_view>

#include "cat/IOneShotPlayer.h"
#include "platform/object/Component.h"

namespace game {

class OneShotSource : public platform::Component, public IOneShotPlayer {
public:
    bool pausable = true;  // false: it plays on through the audio pause (screens)

    void PlayOneShot(std::string_view clip) override;
};

}  // namespace game
