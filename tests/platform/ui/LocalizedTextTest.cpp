/*
 * Checks that a label writes its localized phrase into the Text beside it, driven by phrase files
 * written to a temporary folder. Each fixture label starts disabled, so a test can set phrase and
 * arguments first and then watch enabling, argument changes and language changes rewrite the Text.
 * The Localization is shared by the labels and tells enabled ones about a new language, so it has
 * to outlive them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../TempFolder.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

class LocalizedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("English.json",
                     R"({"coins":"{0} coins of {1}","title":"Cat Run","braces":"{{0}} and {1}"})");
        folder.Write("Russian.json", R"({"coins":"{0} монет из {1}","title":"Кошачий бег"})");
        // The tests expect English without choosing it, so English has to be the current language
        // after loading. A failed assertion here also skips the test body.
        ASSERT_TRUE(phrases.LoadFolder(folder.Path()));
    }
    // A label made disabled, so that the test decides when it is enabled.
    LocalizedText& Label(std::string_view phrase) {
        GameObject& o = scene->CreateObject("label");
        text = &o.AddComponent<Text>();
        auto& l = o.AddComponent<LocalizedText>();
        l.SetEnabled(false);
        l.SetLocalization(phrases);
        l.SetPhrase(phrase);
        return l;
    }

    test::TempFolder folder;
    Localization phrases;
    // Declared after phrases and therefore destroyed first, so labels go while the Localization
    // they were given still exists.
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    // Set by Label() to the newest label's Text. The scene owns it, so it must not be read after
    // scene.reset().
    Text* text = nullptr;
};

TEST_F(LocalizedTextTest, FormatsWhenEnabledAndWhenItsArgumentsChange) {
    LocalizedText& label = Label("coins");
    label.SetArgument(1, "9");
    EXPECT_EQ(text->GetText(), "") << "nothing is written while disabled";
    label.SetEnabled(true);
    // Argument 0 was never set and becomes an empty string, which leaves the leading space.
    EXPECT_EQ(text->GetText(), " coins of 9");
    label.SetArgument(0, "3");
    EXPECT_EQ(text->GetText(), "3 coins of 9");
    label.SetPhrase("title");
    EXPECT_EQ(text->GetText(), "Cat Run");
}

TEST_F(LocalizedTextTest, APhraseWithoutArgumentsIsShownAsWritten) {
    LocalizedText& label = Label("braces");
    label.SetEnabled(true);
    EXPECT_EQ(text->GetText(), "{{0}} and {1}");
    label.SetArgument(1, "x");
    EXPECT_EQ(text->GetText(), "{0} and x") << "with arguments it is a pattern";
}

TEST_F(LocalizedTextTest, FollowsTheLanguageWhileEnabledAndCatchesUpWhenEnabledAgain) {
    LocalizedText& label = Label("title");
    label.SetEnabled(true);
    ASSERT_TRUE(phrases.SetLanguage("Russian"));
    EXPECT_EQ(text->GetText(), "Кошачий бег");
    label.SetEnabled(false);
    phrases.SetLanguage("English");
    EXPECT_EQ(text->GetText(), "Кошачий бег") << "a disabled label stays as it was";
    label.SetEnabled(true);
    EXPECT_EQ(text->GetText(), "Cat Run");
}

TEST_F(LocalizedTextTest, ADestroyedLabelIsNoLongerToldAndOneWithoutTextLogsOnce) {
    Label("title").SetEnabled(true);
    scene.reset();                                // destroys the label with its listener
    EXPECT_TRUE(phrases.SetLanguage("Russian"));  // must not reach the destroyed label

    LogCapture log;
    Scene other;
    auto& bare = other.CreateObject("bare").AddComponent<LocalizedText>();
    bare.SetLocalization(phrases);
    bare.SetPhrase("title");
    // Three setters run on a label that was not disabled and has no Text, yet the message may
    // appear only once.
    bare.SetArgument(0, "x");
    EXPECT_EQ(log.CountContaining("no Text to show it in"), 1u);
}

}  // namespace
}  // namespace platform
