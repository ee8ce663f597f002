#pragma once
// Level and level progress as stored under "Progress": {"Level":4,"NextLevelProgress":130}.

#include <cstdint>

namespace game {

struct ProfileServerStruct {
    std::int32_t Level = 0;
    std::int32_t NextLevelProgress = 0;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("Level", self.Level);
        v("NextLevelProgress", self.NextLevelProgress);
    }
};

}  // namespace game
