// A warm run allocates nothing: every heap allocation of this binary is counted (by the
// benchmarks' counter, which replaces operator new), and a seeded run that no fatal hit stops
// is played past its warm-up with banners and a finished daily task in the window counted. A
// count above zero names a per-frame allocation that came back (the allocation benchmarks
// print where it comes from).

#include <gtest/gtest.h>

#include <cstdint>

#include "AllocationCounter.h"
#include "core/BaseMessage.h"
#include "core/GameBus.h"
#include "platform/log/Log.h"
#include "progression/DailyTask.h"
#include "progression/DailyTaskManager.h"
#include "scene/main/HeadlessRun.h"

namespace game {
namespace {

TEST(SteadyAllocationTest, AWarmRunWithBannersAndAFinishedTaskAllocatesNothing) {
    platform::Log::SetConsoleEnabled(false);
    scene::HeadlessOptions o;
    o.seed = 5;
    o.minutes = 1e6;
    o.assets = scene::DefaultAssetFolder();
    o.immortal = true;
    scene::HeadlessGame game(o);
    ASSERT_TRUE(game.Ok());
    game.RunFrames(3600);
    DailyTaskManager* tasks = DailyTaskManager::Current();
    ASSERT_NE(tasks, nullptr);
    ASSERT_FALSE(tasks->Tasks().empty());
    DailyTask* task = tasks->Tasks()[0].Get();
    ASSERT_NE(task, nullptr);
    // Two banners from outside at once (they stack), built before the count starts.
    const BaseMessage outside = BaseMessage::CreateMessageBox(
        nullptr, BaseMessage::MSGPopupMessage, nullptr, "a text from outside, long enough");

    // Each part twice: the first of a kind may settle a buffer's size once.
    for (int round = 0; round < 2; ++round) {
        const bench::AllocationScope counted;
        game.RunFrames(6000);
        tasks->TaskFinished(*task);
        GameBus::Publish(outside);
        GameBus::Publish(outside);
        game.RunFrames(6000);  // the banners close and go back
        const std::uint64_t made = counted.Count();
        if (round == 1) {
            EXPECT_EQ(made, 0u) << "allocations in 12,000 warm frames";
        }
    }
    EXPECT_EQ(game.Summary().errors, 0u);
}

}  // namespace
}  // namespace game
