/*
 * A fixed record of three name and count pairs, which the manager writes to JSON and reads back.
 */
#pragma once
// The day's three task slots as stored under "DailyTasks".

#include <string>

namespace game {

struct DailyTasksRecord {
    std::string Task1;
    int Task1Progress = 0;
    std::string Task2;
    int Task2Progress = 0;
    std::string Task3;
    int Task3Progress = 0;

    // Self is deduced, so a const record can be visited too. The quoted names are the stored keys.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("Task1", self.Task1);
        v("Task1Progress", self.Task1Progress);
        v("Task2", self.Task2);
        v("Task2Progress", self.Task2Progress);
        v("Task3", self.Task3);
        v("Task3Progress", self.Task3Progress);
    }
};

}  // namespace game
