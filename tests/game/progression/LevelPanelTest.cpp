// The level panel after a run: the gauge fills once per level gained and hands out one
// queued reward each time it is full; the gauge's own transitions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../data/DataFixture.h"
#include "core/GameBus.h"
#include "core/MessageBoxStruct.h"
#include "platform/app/FrameDriver.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "progression/CoinHPReward.h"
#include "progression/ProgressBar.h"
#include "progression/ProgressionController.h"
#include "progression/ProgressionUI.h"

namespace game {
namespace {

// Wires a gauge, three texts and the panel to a controller by hand and records the codes of
// notification dialogs, so a test can tell at which moment a reward was handed out. The raw
// pointers refer to components on objects of the fixture's scene and are not deleted here.
class LevelPanelTest : public test::DataFixture {
protected:
    LevelPanelTest() {
        platform::Time::Reset();
        MakeController();
        MakeManager();
        for (int level = 1; level <= 30; ++level) {
            auto& r = scene.CreateObject("reward").AddComponent<CoinHPReward>();
            r.Value = level;
            r.Prefix = "+" + std::to_string(level);
            r.MessageCode = "lvl" + std::to_string(level);
            // Element i belongs to level i + 1, so the reward of level 2 sits at index 1. Odd
            // levels get a null element rather than none: leaving them out would shift later
            // rewards to the wrong levels.
            progression.RewardSequence.emplace_back(level % 2 == 0 ? &r : nullptr);
        }
        controller->ProgressController = &progression;
        platform::GameObject& o = scene.CreateObject("panel");
        gauge = &o.AddComponent<ProgressBar>();
        gauge->BarImage = &scene.CreateObject("bar").AddComponent<platform::UiImage>();
        level = &scene.CreateObject("level").AddComponent<platform::Text>();
        next = &scene.CreateObject("next").AddComponent<platform::Text>();
        rewardText = &scene.CreateObject("reward text").AddComponent<platform::Text>();
        ui = &o.AddComponent<ProgressionUI>();
        // The gauge, the texts and the controller's ProgressController are all in place before
        // Initialize, so the panel starts with its parts connected.
        ui->ProgressGauge = gauge;
        ui->LevelText = level;
        ui->NextLevelText = next;
        ui->NextRewardText = rewardText;
        ui->Initialize(*controller);
        dialogs =
            GameBus::SubscribeTo(BaseMessage::MSGNotificationDialog, [this](const BaseMessage& m) {
                messages.push_back(m.DataAs<MessageBoxStruct>()->MesageCode);
            });
    }
    float Fill() const { return gauge->BarImage->FillAmount(); }

    ProgressionController progression;
    ProgressBar* gauge = nullptr;
    ProgressionUI* ui = nullptr;
    platform::Text* level = nullptr;
    platform::Text* next = nullptr;
    platform::Text* rewardText = nullptr;
    std::vector<std::string> messages;
    platform::Subscription dialogs;
    // A frame is 0.05 seconds long, so RunFor(0.5) is about ten frames. The clock is declared
    // before the driver because the driver's initializer takes it.
    platform::FixedStepClock clock{0.05};
    platform::FrameDriver driver{scene, clock};
};

TEST_F(LevelPanelTest, RewardsArriveOneByOneAsTheGaugeFills) {
    Profile().Level()->SetValue(1);
    controller->Reset();  // the run starts at level 1
    ui->ShowCurrentProgress();
    EXPECT_EQ(level->GetText(), "1");
    EXPECT_EQ(next->GetText(), "2");
    EXPECT_EQ(rewardText->GetText(), "2 lvl +2");
    // Level 1 takes 60 points and level 2 takes 120, at a point a second: 185 - 60 - 120 = 5,
    // which leaves level 3 with 5 of its 180 points.
    controller->SetTimeRunning(185.0f);
    controller->ApplyGameResults();  // levels 2 and 3, 5 points left
    ASSERT_EQ(controller->RewardQueue.size(), 1u) << "level 3 has no reward";

    // The checks below fall between the ends of the fills: 0.5 s is inside the first, 1.1 s just
    // past it, 2.2 s past the second, and by 3.3 s the last, partial fill has come to rest at 5 /
    // 180, about 0.028.
    ui->AnimateProgress();
    EXPECT_EQ(level->GetText(), "1") << "from where the run started";
    driver.RunFor(0.5);
    EXPECT_TRUE(messages.empty());
    driver.RunFor(0.6);
    EXPECT_EQ(messages, std::vector<std::string>{"lvl2"}) << "the first fill hands out level 2";
    EXPECT_EQ(level->GetText(), "2");
    driver.RunFor(1.1);
    EXPECT_EQ(messages.size(), 1u) << "a level without a reward takes nothing";
    EXPECT_EQ(level->GetText(), "3");
    EXPECT_EQ(rewardText->GetText(), "4 lvl +4");
    driver.RunFor(1.1);
    EXPECT_FALSE(ui->Animating());
    EXPECT_NEAR(Fill(), 5.0f / 180.0f, 1e-4f);

    Profile().Level()->SetValue(30);
    ui->ShowCurrentProgress();
    EXPECT_EQ(next->GetText(), "Max");
    EXPECT_EQ(rewardText->GetText(), "") << "nothing above the top";
}

TEST_F(LevelPanelTest, TheGaugeEndsATimedTransitionOnceAndAnInstantOneNever) {
    int ends = 0;
    gauge->OnTransitionEnd.Bind("count", [&ends] { ++ends; });
    // A duration of zero sets the bar within the call, so the fill can be read before any frame
    // has run.
    gauge->TransitionTo(0.4f, 0.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
    EXPECT_EQ(ends, 0);
    gauge->TransitionTo(0.9f, 0.5f);
    EXPECT_FLOAT_EQ(gauge->Value(), 0.9f) << "the target while it runs";
    platform::Time::SetTimeScale(0.0f);  // a frozen run does not stop the panel
    driver.RunFor(1.0);
    platform::Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.9f);
    EXPECT_EQ(ends - 1, 0) << "once";
    gauge->TransitionTo(2.0f, 0.5f);
    // Stopping jumps to the target, here 2.0 cut to 1.0, instead of leaving the bar part way. The
    // end event stays silent, so code that waits for it must not count on it after a stop.
    gauge->StopTransition();
    EXPECT_FLOAT_EQ(Fill(), 1.0f) << "clamped to the maximum, jumped on stop";
    driver.RunFor(1.0);
    EXPECT_EQ(ends, 1) << "a stopped transition does not end";
}

}  // namespace
}  // namespace game
