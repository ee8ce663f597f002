#pragma once
// Synthesises every sound and music piece of the game into an assets folder:
// Sounds/<name>.wav with Sounds/sounds.json, and Music/<name>.wav with Music/music.json
// (which also lists the intro and gameplay sets in order).

#include <string>
#include <vector>

namespace artgen {

class SoundBook {
public:
    // Writes all files under `assetsDir`; returns the problems met, empty on success.
    static std::vector<std::string> MakeAll(const std::string& assetsDir);
};

}  // namespace artgen
