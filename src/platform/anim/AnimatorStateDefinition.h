#pragma once
// A named state of an animation set: the clip it plays and how fast. A state without a
// clip (empty clip name) shows nothing of its own: it leaves the sprite as it is, and its
// normalized time counts seconds, as if it had a one-second clip.

#include <string>

namespace platform {

struct AnimatorStateDefinition {
    std::string name;
    std::string clip;
    float speed = 1.0f;  // multiplies the clip's frame rate; 0 holds the first frame
};

}  // namespace platform
