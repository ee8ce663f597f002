#pragma once
// Keeps the three daily tasks. Its message identifiers are fixed here for the whole game.

#include <cstdint>

#include "platform/object/Component.h"

namespace game {

class DailyTaskManager : public platform::Component {
public:
    static constexpr std::int32_t MSGNewDay = 3000;
    static constexpr std::int32_t MSGTasksChanged = 3001;
};

}  // namespace game
