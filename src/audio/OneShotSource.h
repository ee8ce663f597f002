#pragma once
// The sound source of a unit or a screen (the cat's direction switch, its hits, steps and
// explosion, the game-over count): plays a sound by name once, through the sound manager,
// so the limits, the sound volume and the mute apply to it like to every other sound.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cat/IOneShotPlayer.h"
#include "platform/object/Component.h"

namespace game {

class OneShotSource : public platform::Component, public IOneShotPlayer {
public:
    bool pausable = true;  // false: it plays on through the audio pause (screens)

    void PlayOneShot(std::string_view clip) override;
    // Loads the sounds ("Sounds/<name>") before the first frame, so a running frame never
    // reads a file. Not at once: the scene's sound manager may not stand yet.
    void Preload(const std::vector<std::string>& clips);
    // How many one-shots were asked for (muted or refused ones included): tests and tools.
    std::size_t Played() const { return played; }

protected:
    void OnStart() override;

private:
    std::vector<std::string> preload;
    std::size_t played = 0;
};

}  // namespace game
