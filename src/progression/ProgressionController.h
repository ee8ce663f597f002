#pragma once
// The level progression as the run closes: a run's whole seconds become level progress,
// and each level needs a number of points.

namespace game {

class GameController;

class ProgressionController {
public:
    virtual ~ProgressionController() = default;
    virtual void AddProgress(GameController& controller, int value) = 0;
    virtual int GetValueForLevel(int level) const = 0;
};

}  // namespace game
