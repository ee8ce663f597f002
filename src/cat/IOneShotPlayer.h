#pragma once
// A sound source that plays a clip once (the cat's direction switch). The audio source
// component implements it; a unit without one is silent.

#include <string_view>

namespace game {

class IOneShotPlayer {
public:
    virtual ~IOneShotPlayer() = default;
    virtual void PlayOneShot(std::string_view clip) = 0;
};

}  // namespace game
