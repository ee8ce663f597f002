#pragma once
// The test scene's sound: one music track looping quietly through the mixer group "Music"
// and a click through "Sounds" (their volumes exposed as "MusicVolume" and "SoundsVolume").
// The groups are made on the main mixer the first time and found again afterwards. The
// click is loaded at once; the music in the background, and it starts when it arrives (a
// load that fails is logged and the scene stays silent).

#include <string_view>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace platform {
class AudioSource;
}

namespace game::showcase {

class ShowcaseSound : public platform::Component {
public:
    static constexpr std::string_view kClick = "Sounds/ui_click";
    static constexpr std::string_view kMusic = "Music/intro_lounge";
    static constexpr float kMusicVolume = 0.25f;

    // Sets up the groups, the two sources on this object and the loads.
    void Start();
    void PlayClick();
    // The clicks played so far (what the Xvfb check and the tests watch).
    int Clicks() const { return clicks_; }

private:
    platform::Handle<platform::AudioSource> music_;
    platform::Handle<platform::AudioSource> sounds_;
    int clicks_ = 0;
};

}  // namespace game::showcase
