#pragma once
// The window's menu gets the pictures of a run's first frame ready: a run's first frame
// shows its first room, whose pictures are otherwise decoded in that frame (several
// milliseconds), after the frame that pressed Play has already done the run's set-up. The
// first room is the programme's first step; every look it may take (floors, wallpapers,
// carpet colours) is decoded, one picture a frame while the menu shows, and those the run
// did not show go again soon after it starts. The menu's own large pictures go as soon as
// it is left, before the run's first frame decodes the rest of what it shows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class SpriteLibrary;
}

namespace game::content {
class GameContent;
}

namespace game::scene {

class RunStartPictures {
public:
    // Menu frames left alone first, so the menu's own first frames do not wait.
    static constexpr std::uint64_t kSettleFrames = 10;
    // After the menu is left: what has not been shown for this long goes.
    static constexpr std::uint64_t kUnusedFrames = 60;

    explicit RunStartPictures(const content::GameContent& content);

    // The sprite names of the first room in every look, without repeats.
    const std::vector<std::string>& Names() const { return names_; }

    // Once a frame, before the frame's drawing: whether the menu shows.
    void OnFrame(platform::SpriteLibrary& atlas, bool menuShown);

private:
    std::vector<std::string> names_;
    std::size_t next_ = 0;
    std::uint64_t menuFrames_ = 0;
    std::uint64_t sinceMenu_ = 0;  // frames since the menu was left; 0 while it shows
};

}  // namespace game::scene
