#pragma once
// When an unfinished daily task drops back to 0.

namespace game {

struct TaskModifications {
    bool ResetProgressOnHit = false;      // the cat is hit (1004)
    bool ResetProgressOnNewGame = false;  // a run starts (1001)
};

}  // namespace game
