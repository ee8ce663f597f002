#pragma once
// Plays sound clips once by name through an audio source on the same object (the cat's hit,
// step and explosion sounds). Clips are the game's sounds ("Sounds/<name>"), loaded the
// first time they are named, or up front by Preload so a running frame never reads a file;
// one that cannot be loaded is logged once and stays silent. Nothing plays while the
// player has muted the sounds.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cat/IOneShotPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class OneShotSource : public platform::Component, public IOneShotPlayer {
public:
    void PlayOneShot(std::string_view clip) override;
    // Loads the clips now.
    void Preload(const std::vector<std::string>& clips);
    // How many one-shots were asked for (muted ones included): for tests and tools.
    std::size_t Played() const { return played; }

protected:
    void OnCreate() override;

private:
    const platform::AudioClipPtr& Clip(std::string_view name);

    platform::Handle<platform::AudioSource> source;
    std::map<std::string, platform::AudioClipPtr, std::less<>> clips;
    std::size_t played = 0;
};

}  // namespace game
