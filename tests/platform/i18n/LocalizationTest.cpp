/*
 * Covers loading phrase tables from a folder of JSON files, looking phrases up with fallback,
 * telling listeners about language changes and filling in numbered placeholders. A typical test
 * writes small tables to a temporary folder, calls LoadFolder, picks a language and then compares
 * phrases, recorded calls or captured log lines. Loading has to come first, since SetLanguage
 * refuses a language that has no table. The LocalizationFormat tests need no tables because
 * FormatText is called without an object.
 */
#include "platform/i18n/Localization.h"

#include "platform/log/Log.h"

#include "../TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace platform {
namespace {

// SetUp writes the files but does not load them, so a test can add files of its own or choose
// another folder before calling LoadFolder.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("English.json",
                     R"({"greeting":"Hello, {0}!","bye":"Goodbye","score":"Score: {0} of {1}"})");
        // Russian lacks "bye" on purpose; the BOM is what some editors put first
        folder.Write("Russian.json",
                     "\xEF\xBB\xBF{\"greeting\":\"Привет, {0}!\",\"score\":\"Счёт: {0} из {1}\"}");
        // A file of another type in the folder must neither become a language nor make the load
        // fail.
        folder.Write("notes.txt", "not a phrase table");
    }

    test::TempFolder folder;
    Localization loc;
};

TEST_F(LocalizationTest, LoadsEveryTableInTheFolder) {
    EXPECT_TRUE(loc.LoadFolder(folder.Path()));
    // Language names are the file names without their extension, listed in alphabetical order.
    // English is current without any SetLanguage call.
    EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"English", "Russian"}));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_EQ(loc.Phrase("bye"), "Goodbye");
}

TEST_F(LocalizationTest, PhrasesFallBackToEnglishThenToTheirNameWarningOnce) {
    ASSERT_TRUE(loc.LoadFolder(folder.Path()));
    ASSERT_TRUE(loc.SetLanguage("Russian"));
    // Opened after loading and switching, so the warning count below covers lookups alone.
    LogCapture capture;
    EXPECT_EQ(loc.Phrase("greeting"), "Привет, {0}!");
    EXPECT_EQ(loc.Phrase("bye"), "Goodbye");
    // HasPhrase also counts the English fallback: "bye" is missing from the Russian table but
    // still reported as present.
    EXPECT_TRUE(loc.HasPhrase("bye"));
    EXPECT_FALSE(loc.HasPhrase("menu.play"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loc.Phrase("menu.play"), "menu.play");
    EXPECT_EQ(loc.Phrase("menu.quit"), "menu.quit");
    // One warning for each unknown name, however often it is asked for. Falling back to English
    // for "bye" adds none.
    EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 2u);
    EXPECT_EQ(capture.CountContaining("\"menu.play\""), 1u);
    EXPECT_EQ(capture.CountContaining("\"menu.quit\""), 1u);
}

TEST_F(LocalizationTest, BrokenFilesAreSkippedAndNamed) {
    // Three kinds of damage: a number where a phrase should be, a string cut off before its end,
    // and valid JSON whose top level is an array. Only the last two cost the whole file.
    folder.Write("German.json", R"({"greeting":"Hallo, {0}!","count":3,"bye":"Tschüss"})");
    folder.Write("French.json", R"({"greeting":"Salut)");
    folder.Write("Spanish.json", R"(["Hola"])");
    LogCapture capture;
    // Still true with two files rejected, because other tables in the folder did load.
    EXPECT_TRUE(loc.LoadFolder(folder.Path()));
    EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"English", "German", "Russian"}));

    const auto errors = capture.Texts(LogLevel::Error);
    // Exactly two, so the bad "count" phrase is not logged at error level. The checks by index
    // also rely on French being handled before Spanish.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("French.json: not valid JSON"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Spanish.json: expected an object, got an array"), std::string::npos)
        << errors[1];
    // one bad phrase does not cost the rest of its file
    EXPECT_EQ(capture.CountContaining("German.json: phrase \"count\" is not a string"), 1u);
    ASSERT_TRUE(loc.SetLanguage("German"));
    EXPECT_EQ(loc.Phrase("bye"), "Tschüss");
    // The rejected entry is treated as missing, and English has no "count" either, so the name
    // itself comes back.
    EXPECT_EQ(loc.Phrase("count"), "count");
}

TEST_F(LocalizationTest, AFolderWithoutTablesLoadsNothing) {
    test::TempFolder empty;
    LogCapture capture;
    EXPECT_FALSE(loc.LoadFolder(empty.Path()));
    // A folder that does not exist is handled like an empty one: false and one logged error,
    // without an exception.
    EXPECT_FALSE(loc.LoadFolder(empty.Path() / "missing"));
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(capture.Contains("missing"));
    EXPECT_TRUE(loc.Languages().empty());
    // With no tables at all a lookup still returns the phrase name.
    EXPECT_EQ(loc.Phrase("bye"), "bye");
}

TEST_F(LocalizationTest, ReloadingReplacesOnlyTheTablesFound) {
    ASSERT_TRUE(loc.LoadFolder(folder.Path()));
    test::TempFolder update;
    update.Write("English.json", R"({"bye":"See you"})");
    ASSERT_TRUE(loc.LoadFolder(update.Path()));
    EXPECT_EQ(loc.Phrase("bye"), "See you");
    EXPECT_EQ(loc.Phrase("greeting"), "greeting");  // the whole English table was replaced
    EXPECT_TRUE(loc.SetLanguage("Russian"));        // Russian is still there
}

TEST_F(LocalizationTest, SwitchingLanguageTellsListenersAfterTheChange) {
    ASSERT_TRUE(loc.LoadFolder(folder.Path()));
    std::vector<std::string> heard;
    const auto id = loc.AddLanguageListener([&](std::string_view language) {
        // the change is complete when listeners run
        heard.push_back(std::string(language) + ":" + loc.Phrase("greeting"));
    });

    LogCapture capture;
    // A refused switch leaves the current language alone and is not announced.
    EXPECT_FALSE(loc.SetLanguage("Klingon"));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
    EXPECT_TRUE(capture.Contains("Klingon"));
    EXPECT_FALSE(loc.SetLanguage("russian"));  // names are exact

    EXPECT_TRUE(loc.SetLanguage("English"));  // already current: nobody told
    EXPECT_TRUE(loc.SetLanguage("Russian"));
    EXPECT_EQ(loc.CurrentLanguage(), "Russian");
    EXPECT_EQ(loc.Phrase("score"), "Счёт: {0} из {1}");

    loc.RemoveLanguageListener(id);
    EXPECT_TRUE(loc.SetLanguage("English"));
    // Five switches were tried but one entry is expected: two were refused, one changed nothing,
    // and the last came after the listener was removed. A listener run before the switch took
    // effect would have recorded the English greeting.
    EXPECT_EQ(heard, (std::vector<std::string>{"Russian:Привет, {0}!"}));
}

TEST_F(LocalizationTest, ReloadingTheCurrentLanguageTellsListeners) {
    ASSERT_TRUE(loc.LoadFolder(folder.Path()));
    int calls = 0;
    loc.AddLanguageListener([&](std::string_view) { ++calls; });
    test::TempFolder update;
    update.Write("Russian.json", R"({"bye":"Пока"})");
    ASSERT_TRUE(loc.LoadFolder(update.Path()));
    EXPECT_EQ(calls, 0);  // English is current; its text did not change
    update.Write("English.json", R"({"bye":"Bye"})");
    // The folder now holds both tables. The reload of English, the current language, accounts for
    // the single call.
    ASSERT_TRUE(loc.LoadFolder(update.Path()));
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, ListenersMayAddAndRemoveListenersWhileCalled) {
    ASSERT_TRUE(loc.LoadFolder(folder.Path()));
    std::vector<std::string> calls;
    // Declared before the listener because it captures both by reference; the real ids are
    // assigned only once AddLanguageListener returns.
    LanguageListenerId second{};
    LanguageListenerId self{};
    self = loc.AddLanguageListener([&](std::string_view) {
        calls.push_back("first");
        // The listener removes itself and then goes on using its captures, so the callable has to
        // stay alive until it returns.
        loc.RemoveLanguageListener(self);
        loc.RemoveLanguageListener(second);  // not yet called this round: must not be
        for (int i = 0; i < 20; ++i) {       // enough to move the listener storage
            loc.AddLanguageListener([&](std::string_view) { calls.push_back("added"); });
        }
    });
    second = loc.AddLanguageListener([&](std::string_view) { calls.push_back("second"); });

    ASSERT_TRUE(loc.SetLanguage("Russian"));
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    ASSERT_TRUE(loc.SetLanguage("English"));
    // The twenty listeners added during the previous round were left out of it and are each called
    // once in this one.
    EXPECT_EQ(calls, std::vector<std::string>(20, "added"));
}

TEST_F(LocalizationTest, FormatsPhrasesWithArguments) {
    ASSERT_TRUE(loc.LoadFolder(folder.Path()));
    ASSERT_TRUE(loc.SetLanguage("Russian"));
    const std::array<std::string, 2> args = {"7", "10"};
    EXPECT_EQ(loc.Format("score", args), "Счёт: 7 из 10");
    // The variadic form converts the numbers itself and must match the call above that passes
    // ready-made strings.
    EXPECT_EQ(loc.Format("score", 7, 10), "Счёт: 7 из 10");
    EXPECT_EQ(loc.Format("greeting", std::string("Мурзик")), "Привет, Мурзик!");
    EXPECT_EQ(loc.Format("bye"), "Goodbye");
    // a missing phrase still formats its name
    EXPECT_EQ(loc.Format("lives {0}", 3), "lives 3");
}

TEST(LocalizationFormat, ReplacesNumberedArguments) {
    const std::vector<std::string> args = {"Tom", "3", "fish"};
    struct FormatCase {
        const char* pattern;
        const char* expected;
    };
    // With three arguments the valid indexes are 0 to 2; anything else in braces stays as written.
    // Doubled braces collapse to one, so "{{{0}}}" reads as an escaped "{", then {0}, then an
    // escaped "}", giving "{Tom}". Leading zeros are accepted, so {01} is argument 1. The
    // twenty-digit index does not fit in 64 bits and must not wrap round to a valid one.
    const std::vector<FormatCase> cases = {
        {"{0} ate {1} {2}", "Tom ate 3 fish"},
        {"{2}{1}{0}", "fish3Tom"},
        {"{0} and {0}", "Tom and Tom"},
        {"no placeholders", "no placeholders"},
        {"", ""},
        {"{3} stays, {9} stays", "{3} stays, {9} stays"},
        {"{{0}} is literal", "{0} is literal"},
        {"{{{0}}}", "{Tom}"},
        {"}} and {{", "} and {"},
        {"{} {x} { 0} {0 } {-1}", "{} {x} { 0} {0 } {-1}"},
        {"lone { and } braces", "lone { and } braces"},
        {"{00}{01}", "Tom3"},
        {"{99999999999999999999}", "{99999999999999999999}"},
        {"unclosed {0", "unclosed {0"},
        {"ends with {", "ends with {"},
        {"Кот {0}: {1} рыбы", "Кот Tom: 3 рыбы"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Localization::FormatText(c.pattern, args), c.expected) << c.pattern;
    }
}

TEST(LocalizationFormat, ArgumentsAreInsertedLiterallyInOnePass) {
    // player names come from outside: nothing in them is ever a placeholder
    const std::vector<std::string> args = {"{1}", "{{x}}", "{0}"};
    // The first argument is the text "{1}". Scanning the result again would replace it with the
    // second argument, and "{{x}}" would lose its doubled braces.
    EXPECT_EQ(Localization::FormatText("{0}|{1}|{2}", args), "{1}|{{x}}|{0}");
    EXPECT_EQ(Localization::FormatText("{0} %s %n {}", args), "{1} %s %n {}");
}

TEST(LocalizationFormat, VariadicArgumentsTakeIntegersAndText) {
    const std::string name = "Мурка";
    const std::string_view place = "roof";
    EXPECT_EQ(
        Localization::FormatText("{0} climbed {1} {2} times ({3}) {4}", name, place, 12, -5L, "!"),
        "Мурка climbed roof 12 times (-5) !");
    // The first value is the largest unsigned 64-bit integer and would print as -1 if it passed
    // through a signed type. std::int8_t is usually a character type, so it must be formatted as
    // the number -8 and not as a character.
    EXPECT_EQ(Localization::FormatText("{0}{1}", 18446744073709551615ull, std::int8_t{-8}),
              "18446744073709551615-8");
    // Without arguments even index 0 is out of range, so the placeholder stays.
    EXPECT_EQ(Localization::FormatText("{0}"), "{0}");
}

}  // namespace
}  // namespace platform
