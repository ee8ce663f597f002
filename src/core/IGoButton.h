#pragma once
// The large steering indicator of the run screen, as the run states drive it: its idle
// look, its running look (showing the cats' present direction), and a press to one side.

namespace game {

class IGoButton {
public:
    virtual ~IGoButton() = default;
    virtual void SetIdle() = 0;
    virtual void SetRun() = 0;
    virtual void SetLeft() = 0;
    virtual void SetRight() = 0;
};

}  // namespace game
