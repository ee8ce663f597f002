#pragma once
// The music playlist record on the controller's object: the track it stands on goes back to
// the first at the start of every run. Its clip lists are scene settings of the sound
// manager.

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/object/Component.h"

namespace game {

class Playlist : public platform::Component {
public:
    std::vector<platform::AudioClipPtr> menuBackground;
    std::vector<platform::AudioClipPtr> gameplayBackground;
    float fadeIn = 0.0f;
    float volume = 1.0f;

    int Track() const { return track; }
    void SetTrack(int value) { track = value; }
    void Reset() { track = 0; }

private:
    int track = 0;
};

}  // namespace game
