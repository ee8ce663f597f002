/*
 * Contrasts two listeners on the game bus: one remembers that a message came while its object was
 * inactive and answers once on activation, the other loses what is published while it is disabled.
 * Further tests publish with no listener present and check the payload types that the message
 * factories create. Each listener test binds a counter, publishes, and compares the count after
 * every change of state.
 */
#include <gtest/gtest.h>

#include "core/GameBus.h"
#include "core/GameController.h"
#include "core/GameEventListener.h"
#include "core/ReactiveEventListener.h"
#include "platform/app/FrameDriver.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/time/Time.h"

namespace game {
namespace {

using platform::GameObject;
using platform::LogCapture;

class EventListenerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Time::Reset(); }
    platform::Scene scene;
    platform::FixedStepClock clock;
    platform::FrameDriver driver{scene, clock};
};

TEST_F(EventListenerTest, GameEventListenerDefersMessagesWhileInactiveAndAnswersOnce) {
    LogCapture log;
    GameObject& o = scene.CreateObject("listener");
    auto& listener = o.AddComponent<GameEventListener>();
    listener.GameEventCode = GameController::MSGNewHighScore;
    int calls = 0;
    listener.OnEventTriggered.Bind("counter", [&] { ++calls; });
    driver.RunFrame();  // subscribes before its first frame

    GameBus::Publish(nullptr, GameController::MSGNewHighScore, 12);
    EXPECT_EQ(calls, 1);
    GameBus::Publish(nullptr, GameController::MSGSecondPassed);
    EXPECT_EQ(calls, 1) << "other identifiers are ignored";

    o.SetActive(false);
    for (int i = 0; i < 3; ++i)
        GameBus::Publish(nullptr, GameController::MSGNewHighScore, i);
    EXPECT_EQ(calls, 1);
    // The messages are kept as a single flag, not as a queue, which is why three of them lead to
    // one call below.
    EXPECT_TRUE(listener.Triggered());
    o.SetActive(true);
    EXPECT_EQ(calls, 2) << "three deferred messages give one invocation";
    EXPECT_FALSE(listener.Triggered());
    // One log line for each invocation so far: the direct one and the deferred one. The three
    // messages received while inactive add none of their own.
    EXPECT_EQ(log.CountContaining("Event 1009 is triggered"), 2u);

    // Disabling does not end the subscription; destroying does.
    listener.SetEnabled(false);
    GameBus::Publish(nullptr, GameController::MSGNewHighScore, 1);
    EXPECT_EQ(calls, 3) << "the object is active, so a disabled listener still runs";
    scene.Destroy(o);
    // The frame completes the destruction, so the subscription is gone before the next message is
    // published.
    driver.RunFrame();
    GameBus::Publish(nullptr, GameController::MSGNewHighScore, 1);
    EXPECT_EQ(calls, 3);
}

TEST_F(EventListenerTest, ReactiveEventListenerLosesMessagesWhileDisabled) {
    GameObject& o = scene.CreateObject("reactive");
    auto& listener = o.AddComponent<ReactiveEventListener>();
    int calls = 0;
    // Disabled while the identifier and the response are set, so that enabling it subscribes with
    // the right identifier.
    listener.SetEnabled(false);
    listener.EventID = GameController::MSGStoreLoaded;
    listener.Response.Bind("counter", [&] { ++calls; });
    listener.SetEnabled(true);
    GameBus::Publish(nullptr, GameController::MSGStoreLoaded);
    EXPECT_EQ(calls, 1);
    listener.SetEnabled(false);
    GameBus::Publish(nullptr, GameController::MSGStoreLoaded);
    listener.SetEnabled(true);
    EXPECT_EQ(calls, 1) << "no deferral";
}

TEST_F(EventListenerTest, MessagesWithoutListenersAreDropped) {
    for (int id : {GameController::MSGNewHighScore, GameController::MSGStoreLoaded, 10002}) {
        EXPECT_NO_FATAL_FAILURE(GameBus::Publish(nullptr, id));
    }
}

TEST(BaseMessageTest, FactoriesFillThePayloads) {
    auto popup = BaseMessage::CreateMessageBox(nullptr, BaseMessage::MSGPopupMessage, nullptr,
                                               "Task complete Run");
    // A popup carries a shared pointer to its data, while the dialog below carries its struct by
    // value. A reader has to ask for exactly the type stored, because any other type gives null.
    const auto* data = popup.DataAs<std::shared_ptr<MessageBoxData>>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ((*data)->Text, "Task complete Run");
    EXPECT_EQ((*data)->Icon, nullptr);

    auto dialog =
        BaseMessage::CreateMessageBox(nullptr, BaseMessage::MSGNotificationDialog, nullptr,
                                      "reward_message", "reward_caption", nullptr);
    const auto* box = dialog.DataAs<MessageBoxStruct>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MesageCode, "reward_message");
    EXPECT_EQ(box->CaptionCode, "reward_caption");
    EXPECT_FALSE(box->CallBack) << "a dialog without a callback calls nothing when closed";

    auto boxed = BaseMessage::Create(nullptr, GameController::MSGNewHighScore, 42);
    ASSERT_NE(boxed.DataAs<int>(), nullptr);
    EXPECT_EQ(*boxed.DataAs<int>(), 42);
    // A mismatched type is answered with null, not with a conversion of the 42.
    EXPECT_EQ(boxed.DataAs<std::string>(), nullptr);
}

}  // namespace
}  // namespace game
