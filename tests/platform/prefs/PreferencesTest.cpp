/*
 * Checks that the static Preferences calls reach whichever store is installed, and that Install
 * swaps stores and passes their ownership. The installed store is shared by the whole process, so
 * the fixture takes it out in SetUp and returns it in TearDown. Its Install(nullptr) leaves a new
 * memory store, which gives each fixture test an empty start. The first test has no fixture and
 * expects the default memory store to be in place.
 */
#include "platform/prefs/Preferences.h"

#include "platform/prefs/MemoryPreferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace platform {
namespace {

// Runs first in its process under ctest; in a whole-binary run every other test puts the
// store it found back.
TEST(Preferences, WithNothingInstalledCallsGoToAMemoryStore) {
    EXPECT_NE(dynamic_cast<MemoryPreferences*>(&Preferences::Store()), nullptr);
    Preferences::SetInt("coins", 4);
    EXPECT_EQ(Preferences::GetInt("coins"), 4);
    EXPECT_TRUE(Preferences::Flush());
    // The store outlives this test, so coins must not be left in it.
    Preferences::DeleteAll();
}

// Puts back whatever store was installed before the test.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = Preferences::Install(nullptr); }
    void TearDown() override { Preferences::Install(std::move(saved_)); }

private:
    std::unique_ptr<PreferencesStore> saved_;
};

TEST_F(PreferencesTest, CallsGoToTheInstalledStore) {
    auto mine = std::make_unique<MemoryPreferences>();
    // Install takes ownership, so this raw pointer is kept to look into the store directly. It
    // stays valid for as long as the store is installed.
    MemoryPreferences* store = mine.get();
    Preferences::Install(std::move(mine));
    ASSERT_EQ(&Preferences::Store(), store);

    Preferences::SetInt("coins", 5);
    Preferences::SetFloat("volume", 0.5f);
    Preferences::SetString("hat", "red");
    Preferences::SetInt("gone", 1);
    Preferences::DeleteKey("gone");
    EXPECT_EQ(store->GetInt("coins"), 5);
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);
    EXPECT_EQ(store->GetString("hat"), "red");
    EXPECT_FALSE(store->HasKey("gone"));

    EXPECT_EQ(Preferences::GetInt("coins"), 5);
    EXPECT_EQ(Preferences::GetInt("missing", 3), 3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Preferences::GetString("hat"), "red");
    EXPECT_EQ(Preferences::GetString("missing", "none"), "none");
    EXPECT_TRUE(Preferences::HasKey("hat"));
    EXPECT_TRUE(Preferences::Flush());

    Preferences::DeleteAll();
    EXPECT_EQ(store->Size(), 0u);
}

TEST_F(PreferencesTest, InstallHandsBackThePreviousStoreAndNullMeansAFreshMemoryStore) {
    Preferences::SetInt("coins", 7);  // into the memory store SetUp installed

    auto mine = std::make_unique<MemoryPreferences>();
    MemoryPreferences* store = mine.get();
    std::unique_ptr<PreferencesStore> previous = Preferences::Install(std::move(mine));
    ASSERT_NE(previous, nullptr);
    // The value stays with the old store and is absent from the new one: installing does not carry
    // entries over.
    EXPECT_EQ(previous->GetInt("coins"), 7);
    EXPECT_FALSE(Preferences::HasKey("coins"));

    std::unique_ptr<PreferencesStore> handedBack = Preferences::Install(nullptr);
    EXPECT_EQ(handedBack.get(), store);
    EXPECT_NE(dynamic_cast<MemoryPreferences*>(&Preferences::Store()), nullptr);
    EXPECT_FALSE(Preferences::HasKey("coins"));
    Preferences::SetInt("coins", 1);
    EXPECT_EQ(Preferences::GetInt("coins"), 1);
}

}  // namespace
}  // namespace platform
