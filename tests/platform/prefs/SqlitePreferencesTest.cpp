// What only the SQLite store does: saving, losing unsaved changes, failing to save,
// skipping malformed entries.

#include "../TempFolder.h"
#include "platform/log/Log.h"
#include "platform/prefs/SqliteDatabase.h"
#include "platform/prefs/SqlitePreferences.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// folder_ has to stay declared above file_: members are initialised in declaration order, and
// file_ is built from folder_.
class SqlitePreferencesTest : public ::testing::Test {
protected:
    // Each call builds a new store over the same path, so a test learns what reached the disk by
    // opening again.
    std::unique_ptr<SqlitePreferences> Open() { return SqlitePreferences::Open(file_); }

    std::vector<std::string> Errors() const { return log_.Texts(LogLevel::Error); }
    std::vector<std::string> Warnings() const { return log_.Texts(LogLevel::Warning); }

    TempFolder folder_;
    fs::path file_ = folder_ / "prefs.db";
    LogCapture log_;
};

TEST_F(SqlitePreferencesTest, OnlyFlushedChangesSurviveReopening) {
    {
        auto store = Open();
        ASSERT_TRUE(store->IsPersistent());
        store->SetInt("coins", 120);
        store->SetString("hat", "red");
        store->SetFloat("volume", 0.75f);
        ASSERT_TRUE(store->Flush());
        EXPECT_FALSE(store->HasPendingChanges());

        // Destroying the store must not save these.
        store->SetInt("coins", 999);
        store->SetInt("unsaved", 1);
        store->DeleteKey("hat");
        store->DeleteAll();
        EXPECT_TRUE(store->HasPendingChanges());
    }
    // The first store is gone by now, so this one can only know what the file holds: coins is 120
    // rather than 999, and hat is back despite both deletions.
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 120);
    EXPECT_EQ(store->GetString("hat"), "red");
    EXPECT_EQ(store->GetFloat("volume"), 0.75f);
    EXPECT_FALSE(store->HasKey("unsaved"));
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(Warnings().empty());
}

// A second connection holding the write lock makes any write attempt fail, so a flush
// that succeeds under it provably did no I/O.
TEST_F(SqlitePreferencesTest, FlushWithNothingPendingWritesNothing) {
    auto store = Open();
    store->SetInt("coins", 5);
    store->SetString("hat", "red");
    ASSERT_TRUE(store->Flush());

    SqliteDatabase other;
    ASSERT_EQ(other.Open(file_), SqliteStatus::Ok);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait until its first write and
    // leave the file open to the flush.
    ASSERT_EQ(other.Execute("BEGIN IMMEDIATE"), SqliteStatus::Ok);

    EXPECT_TRUE(store->Flush());
    store->SetInt("coins", 5);  // the values it already holds
    store->SetString("hat", "red");
    // Setting an equal value must not mark the key as changed, or the next flush would run into
    // the lock and fail.
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(Errors().empty());
}

// Ways a flush can fail, each undone by `end`.
struct FlushFault {
    const char* name;
    std::function<void(const fs::path&)> begin;
    std::function<void()> end;
};

TEST_F(SqlitePreferencesTest, FailedFlushKeepsChangesLogsOnceAndSucceedsLater) {
    // Both live outside the list because the lambdas capture them by reference: what begin opens
    // or saves, end has to find again.
    SqliteDatabase locker;
    rlimit saved{};
    const std::vector<FlushFault> faults = {
        {"disk full (file size limit)",
         [&](const fs::path&) {
             // Writes past the limit fail with EFBIG instead of killing the process.
             std::signal(SIGXFSZ, SIG_IGN);
             getrlimit(RLIMIT_FSIZE, &saved);
             rlimit none = saved;
             // Only the soft limit drops. Lowering the hard one too would leave an unprivileged
             // process unable to raise it again in end.
             none.rlim_cur = 0;
             setrlimit(RLIMIT_FSIZE, &none);
         },
         [&] {
             setrlimit(RLIMIT_FSIZE, &saved);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
        {"locked by another connection",
         [&](const fs::path& file) {
             // A failed ASSERT here returns from the lambda only, so the test itself carries on.
             ASSERT_EQ(locker.Open(file), SqliteStatus::Ok);
             ASSERT_EQ(locker.Execute("BEGIN IMMEDIATE"), SqliteStatus::Ok);
         },
         [&] { locker.Close(); }},
    };
    for (const FlushFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        TempFolder folder;
        const fs::path file = folder / "prefs.db";
        {
            auto store = SqlitePreferences::Open(file);
            store->SetInt("coins", 1);
            store->SetString("hat", "red");
            ASSERT_TRUE(store->Flush());
        }
        auto store = SqlitePreferences::Open(file);
        store->SetInt("coins", 2);
        store->DeleteKey("hat");
        store->SetString("name", std::string(20000, 'n'));  // spans several pages
        // The capture is shared by both faults, so without this the second round would also count
        // the errors of the first.
        log_.Clear();

        fault.begin(file);
        EXPECT_FALSE(store->Flush());
        EXPECT_FALSE(store->Flush());  // same failure again: not logged twice
        // The fault ends before the ASSERT below, which may leave the test early and would then
        // keep the limit lowered for the whole process.
        fault.end();

        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        // A failed flush loses nothing in memory: the new number, the deletion and the long string
        // all still wait to be saved.
        EXPECT_TRUE(store->HasPendingChanges());
        EXPECT_EQ(store->GetInt("coins"), 1 + 1);
        EXPECT_FALSE(store->HasKey("hat"));
        // The failed flushes left the file exactly as the last good one.
        {
            // A separate store reads the file while the first still holds its unsaved changes. All
            // three old facts must hold together, so a partly written flush would show here.
            auto before = SqlitePreferences::Open(file);
            EXPECT_EQ(before->GetInt("coins"), 1);
            EXPECT_EQ(before->GetString("hat"), "red");
            EXPECT_FALSE(before->HasKey("name"));
        }

        // No setter runs before this retry, so the changes kept from the failed attempts must be
        // enough to write everything.
        EXPECT_TRUE(store->Flush());
        EXPECT_FALSE(store->HasPendingChanges());
        auto after = SqlitePreferences::Open(file);
        EXPECT_EQ(after->GetInt("coins"), 2);
        EXPECT_FALSE(after->HasKey("hat"));
        EXPECT_EQ(after->GetString("name"), std::string(20000, 'n'));
        after.reset();

        // A success re-arms the report: the next failure is logged again.
        store->SetInt("coins", 3);
        fault.begin(file);
        EXPECT_FALSE(store->Flush());
        fault.end();
        // The log was not cleared since the first failures, so this is their single error plus one
        // new one.
        EXPECT_EQ(Errors().size(), 2u);
        EXPECT_TRUE(store->Flush());
    }
}

TEST_F(SqlitePreferencesTest, MalformedEntriesAreSkippedWithOneWarning) {
    {
        // Going through the store first creates the prefs table for the raw inserts below, and
        // gives two good rows that must survive beside the bad ones.
        auto store = Open();
        store->SetInt("coins", 7);
        store->SetString("hat", "red");
        ASSERT_TRUE(store->Flush());
    }
    {
        SqliteDatabase db;
        ASSERT_EQ(db.Open(file_), SqliteStatus::Ok);
        // The rows bypass the store's own checks. 4294967296 is 2^32 and does not fit a 32-bit
        // int; 1e300 lies far above the largest float, about 3.4e38.
        const char* rows[] = {
            "INSERT INTO prefs VALUES('unknown type', 99, 1)",
            "INSERT INTO prefs VALUES('type as text', 'int', 1)",
            "INSERT INTO prefs VALUES('int as text', 1, 'five')",
            "INSERT INTO prefs VALUES('int too big', 1, 4294967296)",
            "INSERT INTO prefs VALUES('int as real', 1, 1.5)",
            "INSERT INTO prefs VALUES('float as text', 2, 'x')",
            "INSERT INTO prefs VALUES('float too big', 2, 1e300)",
            "INSERT INTO prefs VALUES('string as int', 3, 5)",
            "INSERT INTO prefs VALUES(X'6B6579', 3, 'blob key')",
        };
        for (const char* sql : rows) {
            ASSERT_EQ(db.Execute(sql), SqliteStatus::Ok) << sql;
        }
    }

    auto store = Open();
    // Bad rows must not cost the player the file: the store still opens as persistent and logs no
    // error.
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(Errors().empty());
    ASSERT_EQ(Warnings().size(), 1u);
    // The 9 is the number of inserts above. Adding a row means raising it, and the 8 at the end of
    // the test too.
    EXPECT_NE(Warnings()[0].find("skipped 9 malformed"), std::string::npos) << Warnings()[0];
    EXPECT_EQ(store->GetInt("coins"), 7);
    EXPECT_EQ(store->GetString("hat"), "red");
    // "key" is in the list because the blob X'6B6579' holds just those three ASCII bytes; it must
    // not pass for a text key.
    for (const char* key : {"unknown type", "int as text", "int too big", "float too big", "key"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
    }

    // Writing a malformed key replaces the bad row.
    store->SetInt("int as text", 5);
    ASSERT_TRUE(store->Flush());
    store.reset();
    // Clearing drops the warning of the previous open, so at(0) below is the one from this open.
    // The count falls from 9 to 8 because one bad row now holds a valid int.
    log_.Clear();
    store = Open();
    EXPECT_EQ(store->GetInt("int as text"), 5);
    EXPECT_NE(Warnings().at(0).find("skipped 8 malformed"), std::string::npos);
}

}  // namespace
}  // namespace platform
