#pragma once
// Checks an assets folder against its manifests, the way the game will use it:
// - Sprites/atlas.json: every picture's file exists (relative, inside the folder), loads as
//   a PNG of the listed size, has a sane pivot, pixels per unit, nine-slice border and mask;
//   every animation frame is a listed picture; no PNG is left out of the manifest;
// - Sounds/sounds.json: every effect parses as 16-bit PCM WAV, mono at 44.1 or 48 kHz, with
//   the listed rate, channels and length, peaks below 0 dBFS and has no DC offset;
// - Music/music.json: every track is stereo, 30 to 60 s long (see Limits), clean in the same ways,
//   loops cleanly and flows into every other track of the same rate; the intro and gameplay
//   sets name at least two known tracks each; no WAV is left out of a manifest.

#include <string>
#include <vector>

namespace artgen {

class AssetCheck {
public:
    struct Report {
        std::vector<std::string> problems;  // one line per fault, naming the file
        int pictures = 0;
        int animations = 0;
        int sounds = 0;
        int tracks = 0;
    };

    // How long a music track may be, in seconds (the game's tracks: 30 to 60).
    struct Limits {
        double minMusicSeconds = 30.0;
        double maxMusicSeconds = 60.0;
    };

    static Report Run(const std::string& assetsDir, const Limits& limits);
    static Report Run(const std::string& assetsDir) { return Run(assetsDir, Limits{}); }
};

}  // namespace artgen
