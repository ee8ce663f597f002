// The store contract, run against every store: in memory, SQLite, and SQLite flushed and
// reopened after every batch of writes (so each rule also holds across a restart).

#include "../TempFolder.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {
namespace {

using namespace std::string_literals;
using test::TempFolder;

// Each TEST_P below runs once per kind. Sqlite and SqliteReopened open their store in the same way
// and differ just in what Settle does.
enum class Kind { Memory, Sqlite, SqliteReopened };

// The returned text becomes the suffix of the test name. GoogleTest requires these suffixes to be
// unique within the suite and free of spaces and punctuation.
std::string KindName(const ::testing::TestParamInfo<Kind>& info) {
    switch (info.param) {
        case Kind::Memory:
            return "Memory";
        case Kind::Sqlite:
            return "Sqlite";
        case Kind::SqliteReopened:
            return "SqliteReopened";
    }
    return "Unknown";
}

class PreferencesStoreTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { store_ = Make(); }

    // Makes a silent log part of every test here: a store that gives right answers but logs a
    // warning or an error on the way still fails. It runs while store_ is still open, so what the
    // store's destructor logs is not checked.
    void TearDown() override {
        EXPECT_TRUE(log_.Texts(LogLevel::Error).empty());
        EXPECT_TRUE(log_.Texts(LogLevel::Warning).empty());
    }

    // Both SQLite kinds get the same path inside folder_, so a second call in one test opens the
    // file that the first store left behind.
    std::unique_ptr<PreferencesStore> Make() {
        if (GetParam() == Kind::Memory) {
            return std::make_unique<MemoryPreferences>();
        }
        return SqlitePreferences::Open(folder_ / "prefs.db");
    }

    // Called after writes: the reopening kind saves and starts over from the file.
    void Settle() {
        if (GetParam() != Kind::SqliteReopened) {
            return;
        }
        // A failed ASSERT returns from Settle alone, not from the test that called it, so the test
        // goes on with the old store.
        ASSERT_TRUE(store_->Flush());
        // The old store must be gone before Make runs. With the assignment alone, the new store
        // would open the file while the old one still had it open.
        store_.reset();
        store_ = Make();
    }

    // Looks up store_ at each call because Settle replaces the object. A reference kept from
    // before Settle would dangle.
    PreferencesStore& S() { return *store_; }

    // Members are destroyed in reverse order: the store goes first, then its folder, then the log
    // capture. Keep store_ after folder_, or the folder would go while the database in it is open.
    LogCapture log_;
    TempFolder folder_;
    std::unique_ptr<PreferencesStore> store_;
};

using Value = MemoryPreferences::Value;

void Write(PreferencesStore& store, std::string_view key, const Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        store.SetInt(key, *i);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        store.SetFloat(key, *f);
    }
    if (const auto* s = std::get_if<std::string>(&value)) {
        store.SetString(key, *s);
    }
}

// Floats compare by bits so -0.0 and NaN are checked exactly.
bool SameFloat(float a, float b) {
    // 0.0f and -0.0f are equal under == but have the bits 0x00000000 and 0x80000000, so they count
    // as different here. The second half accepts two NaNs with different bits.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

TEST_P(PreferencesStoreTest, MissingKeysGiveTheDefault) {
    EXPECT_FALSE(S().HasKey("coins"));
    EXPECT_EQ(S().GetInt("coins"), 0);
    EXPECT_EQ(S().GetInt("coins", 42), 42);
    EXPECT_EQ(S().GetFloat("speed"), 0.0f);
    EXPECT_EQ(S().GetFloat("speed", 2.5f), 2.5f);
    EXPECT_EQ(S().GetString("name"), "");
    EXPECT_EQ(S().GetString("name", "Tom"), "Tom");
}

TEST_P(PreferencesStoreTest, ReadsReturnExactlyWhatWasWritten) {
    // The literal's type picks the variant's alternative: 0 is an int, 0.1f a float, ""s a string.
    // The s suffix also keeps the embedded NUL, giving 8 characters where a plain literal would
    // stop after "with".
    const std::vector<Value> values = {
        0,
        -1,
        std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(),
        0.1f,
        -0.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        ""s,
        "hello"s,
        "with\0nul"s,
        "'); DROP TABLE prefs; --"s,
        std::string(100000, 'x'),
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        Write(S(), "k" + std::to_string(i), values[i]);
    }
    Settle();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string key = "k" + std::to_string(i);
        SCOPED_TRACE(key);
        // Tells a stored 0 or empty string apart from a missing key. The defaults below (7, 7.0f
        // and "def") are not among the values, so a lost key cannot pass as a match.
        EXPECT_TRUE(S().HasKey(key));
        if (const auto* v = std::get_if<std::int32_t>(&values[i])) {
            EXPECT_EQ(S().GetInt(key, 7), *v);
        } else if (const auto* f = std::get_if<float>(&values[i])) {
            EXPECT_TRUE(SameFloat(S().GetFloat(key, 7.0f), *f)) << S().GetFloat(key);
        } else {
            EXPECT_EQ(S().GetString(key, "def"), std::get<std::string>(values[i]));
        }
    }
}

// Reads with the wrong type give the caller's default, whatever the stored value.
TEST_P(PreferencesStoreTest, ReadOfAnotherTypeGivesTheDefault) {
    S().SetInt("int", 5);
    S().SetFloat("float", 1.5f);
    // The text looks like a number on purpose: GetInt must give -9 for it, not a parsed 7.
    S().SetString("string", "7");
    Settle();

    EXPECT_EQ(S().GetInt("int", -9), 5);
    EXPECT_EQ(S().GetFloat("int", -9.5f), -9.5f);
    EXPECT_EQ(S().GetString("int", "none"), "none");

    EXPECT_EQ(S().GetInt("float", -9), -9);
    EXPECT_EQ(S().GetFloat("float", -9.5f), 1.5f);
    EXPECT_EQ(S().GetString("float", "none"), "none");

    EXPECT_EQ(S().GetInt("string", -9), -9);
    EXPECT_EQ(S().GetFloat("string", -9.5f), -9.5f);
    EXPECT_EQ(S().GetString("string", "none"), "7");
}

TEST_P(PreferencesStoreTest, WriteReplacesTheValueWhateverItsType) {
    struct Case {
        Value first;
        Value second;
    };
    // Covers all nine pairs of old and new type, then some same-type edge cases. 0.0f to -0.0f
    // catches a store that skips a write because the values compare equal.
    const std::vector<Case> cases = {
        {1, 2},         {1, 2.5f},        {1, "two"s},    {1.5f, 2},
        {1.5f, 2.5f},   {0.0f, -0.0f},    {1.5f, "two"s}, {"one"s, 2},
        {"one"s, 2.5f}, {"one"s, "two"s}, {"long"s, ""s}, {7, 7},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Write(S(), "key" + std::to_string(i), cases[i].first);
    }
    // Saves the first values in the reopening kind, so the second round replaces entries read back
    // from the file and not just pending writes.
    Settle();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Write(S(), "key" + std::to_string(i), cases[i].second);
    }
    Settle();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string key = "key" + std::to_string(i);
        SCOPED_TRACE(key);
        const Value& now = cases[i].second;
        // Every key is read with all three getters, and just the one matching the last write may
        // see a value. For key1, written as 1 and then 2.5f, they give -1, 2.5f and "-".
        EXPECT_EQ(S().GetInt(key, -1),
                  std::holds_alternative<std::int32_t>(now) ? std::get<std::int32_t>(now) : -1);
        EXPECT_TRUE(SameFloat(S().GetFloat(key, -1.0f),
                              std::holds_alternative<float>(now) ? std::get<float>(now) : -1.0f));
        EXPECT_EQ(S().GetString(key, "-"),
                  std::holds_alternative<std::string>(now) ? std::get<std::string>(now) : "-");
    }
}

TEST_P(PreferencesStoreTest, DeleteKeyRemovesOnlyThatKey) {
    S().SetInt("coins", 10);
    S().SetString("hat", "red");
    Settle();
    S().DeleteKey("coins");
    // Deleting an absent key must be harmless and also silent, since TearDown fails on any warning
    // or error.
    S().DeleteKey("never-there");
    Settle();
    EXPECT_FALSE(S().HasKey("coins"));
    EXPECT_EQ(S().GetInt("coins", -1), -1);
    EXPECT_EQ(S().GetString("hat"), "red");

    // A key deleted and written again before the next save holds the new value.
    S().DeleteKey("hat");
    S().SetString("hat", "blue");
    Settle();
    EXPECT_EQ(S().GetString("hat"), "blue");
}

TEST_P(PreferencesStoreTest, DeleteAllThenWritesKeepsOnlyTheNewWrites) {
    S().SetInt("coins", 10);
    S().SetInt("level", 3);
    S().SetString("hat", "red");
    Settle();
    // There is no Settle between this and the writes below, so both land in one batch. A store
    // that saved the writes first and the deletion after them would lose level and volume.
    S().DeleteAll();
    S().SetInt("level", 1);
    S().SetFloat("volume", 0.5f);
    Settle();
    EXPECT_FALSE(S().HasKey("coins"));
    EXPECT_FALSE(S().HasKey("hat"));
    EXPECT_EQ(S().GetInt("level"), 1);
    EXPECT_EQ(S().GetFloat("volume"), 0.5f);
}

// Keys are data: quotes, SQL, placeholders, NUL bytes and the empty key are all just keys.
TEST_P(PreferencesStoreTest, KeysAreArbitraryText) {
    const std::vector<std::string> keys = {
        "",
        "a",
        "a\0b"s,
        "a\0"s,
        "A",
        "a ",
        "'",
        "\"",
        "?1",
        ":key",
        "%s%n{}",
        "ключ 🐈",
        "x'); DELETE FROM prefs; --",
        std::string(5000, 'k'),
        "\xff\xfe not utf-8",
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The offset keeps each value clear of both 0 and the -1 default, and ties it to its key's
        // position: "a" at index 1 holds 101, "a\0"s at index 3 holds 103.
        S().SetInt(keys[i], static_cast<std::int32_t>(i + 100));
    }
    Settle();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(S().GetInt(keys[i], -1), static_cast<std::int32_t>(i + 100)) << i;
    }
    // A store that cut keys at the NUL would delete "a" here. Both neighbours, "a" and "a\0"s,
    // must keep their values.
    S().DeleteKey("a\0b"s);
    Settle();
    EXPECT_FALSE(S().HasKey("a\0b"s));
    EXPECT_EQ(S().GetInt("a"), 101);
    EXPECT_EQ(S().GetInt("a\0"s), 103);
}

INSTANTIATE_TEST_SUITE_P(AllStores, PreferencesStoreTest,
                         ::testing::Values(Kind::Memory, Kind::Sqlite, Kind::SqliteReopened),
                         KindName);

}  // namespace
}  // namespace platform
