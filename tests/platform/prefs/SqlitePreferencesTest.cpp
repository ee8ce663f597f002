// What only the SQLite store does: saving, losing unsaved changes, failing to save, damaged
// and foreign files, read-only folders.

#include "TempFolder.h"
#include "platform/log/Log.h"
#include "platform/prefs/SqliteDatabase.h"
#include "platform/prefs/SqlitePreferences.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

class SqlitePreferencesTest : public ::testing::Test {
protected:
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
    ASSERT_EQ(other.Execute("BEGIN IMMEDIATE"), SqliteStatus::Ok);

    EXPECT_TRUE(store->Flush());
    store->SetInt("coins", 5);  // the values it already holds
    store->SetString("hat", "red");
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
    SqliteDatabase locker;
    rlimit saved{};
    const std::vector<FlushFault> faults = {
        {"disk full (file size limit)",
         [&](const fs::path&) {
             // Writes past the limit fail with EFBIG instead of killing the process.
             std::signal(SIGXFSZ, SIG_IGN);
             getrlimit(RLIMIT_FSIZE, &saved);
             rlimit none = saved;
             none.rlim_cur = 0;
             setrlimit(RLIMIT_FSIZE, &none);
         },
         [&] {
             setrlimit(RLIMIT_FSIZE, &saved);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
        {"locked by another connection",
         [&](const fs::path& file) {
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
        log_.Clear();

        fault.begin(file);
        EXPECT_FALSE(store->Flush());
        EXPECT_FALSE(store->Flush());  // same failure again: not logged twice
        fault.end();

        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_TRUE(store->HasPendingChanges());
        EXPECT_EQ(store->GetInt("coins"), 1 + 1);
        EXPECT_FALSE(store->HasKey("hat"));
        // The failed flushes left the file exactly as the last good one.
        {
            auto before = SqlitePreferences::Open(file);
            EXPECT_EQ(before->GetInt("coins"), 1);
            EXPECT_EQ(before->GetString("hat"), "red");
            EXPECT_FALSE(before->HasKey("name"));
        }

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
        EXPECT_EQ(Errors().size(), 2u);
        EXPECT_TRUE(store->Flush());
    }
}

TEST_F(SqlitePreferencesTest, MalformedEntriesAreSkippedWithOneWarning) {
    {
        auto store = Open();
        store->SetInt("coins", 7);
        store->SetString("hat", "red");
        ASSERT_TRUE(store->Flush());
    }
    {
        SqliteDatabase db;
        ASSERT_EQ(db.Open(file_), SqliteStatus::Ok);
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
        for (const char* sql : rows)
            ASSERT_EQ(db.Execute(sql), SqliteStatus::Ok) << sql;
    }

    auto store = Open();
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(Errors().empty());
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("skipped 9 malformed"), std::string::npos) << Warnings()[0];
    EXPECT_EQ(store->GetInt("coins"), 7);
    EXPECT_EQ(store->GetString("hat"), "red");
    for (const char* key : {"unknown type", "int as text", "int too big", "float too big", "key"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
    }

    // Writing a malformed key replaces the bad row.
    store->SetInt("int as text", 5);
    ASSERT_TRUE(store->Flush());
    store.reset();
    log_.Clear();
    store = Open();
    EXPECT_EQ(store->GetInt("int as text"), 5);
    EXPECT_NE(Warnings().at(0).find("skipped 8 malformed"), std::string::npos);
}

bool IsSideFile(std::string_view name) {
    return name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
}

std::string RandomBytes(std::size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A real store big enough to span many pages.
void MakeRealStore(const fs::path& file) {
    auto store = SqlitePreferences::Open(file);
    for (int i = 0; i < 300; ++i) {
        store->SetString("item" + std::to_string(i),
                         std::string(100, static_cast<char>('a' + i % 26)));
    }
    store->Flush();
}

void MakeDatabase(const fs::path& file, std::initializer_list<const char*> statements) {
    SqliteDatabase db;
    db.Open(file);
    for (const char* sql : statements)
        EXPECT_EQ(db.Execute(sql), SqliteStatus::Ok) << sql;
}

struct DamagedFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool movedAside;
};

TEST_F(SqlitePreferencesTest, DamagedOrForeignFilesAreMovedAsideAndTheStoreStartsEmpty) {
    const std::vector<DamagedFile> files = {
        {"random bytes", [](const fs::path& f) { TempFolder::WriteFile(f, RandomBytes(8192)); },
         true},
        {"short text", [](const fs::path& f) { TempFolder::WriteFile(f, "coins=5\n"); }, true},
        {"truncated real store",
         [](const fs::path& f) {
             MakeRealStore(f);
             const std::string bytes = TempFolder::ReadFile(f);
             TempFolder::WriteFile(f, bytes.substr(0, bytes.size() / 2));
         },
         true},
        {"store with a damaged page",
         [](const fs::path& f) {
             MakeRealStore(f);
             std::string bytes = TempFolder::ReadFile(f);
             // The header of page 2 (pages are 4 KiB): a b-tree page of the table.
             bytes.replace(4096, 100, std::string(100, '\x55'));
             TempFolder::WriteFile(f, bytes);
         },
         true},
        {"another program's database",
         [](const fs::path& f) {
             MakeDatabase(f, {"CREATE TABLE scores(name TEXT, points INTEGER)",
                              "INSERT INTO scores VALUES('tom', 5)"});
         },
         true},
        {"our store without its table",
         [](const fs::path& f) {
             MakeRealStore(f);
             MakeDatabase(f, {"DROP TABLE prefs", "CREATE TABLE other(x)"});
         },
         true},
        {"a newer schema version",
         [](const fs::path& f) {
             MakeRealStore(f);
             MakeDatabase(f, {"PRAGMA user_version = 7"});
         },
         true},
        {"empty file", [](const fs::path& f) { TempFolder::WriteFile(f, ""); }, false},
    };
    for (const DamagedFile& damaged : files) {
        SCOPED_TRACE(damaged.name);
        TempFolder folder;
        const fs::path file = folder / "prefs.db";
        damaged.make(file);
        const std::string original = TempFolder::ReadFile(file);
        log_.Clear();

        auto store = SqlitePreferences::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->HasKey("item0"));

        std::vector<std::string> aside;
        for (const std::string& name : folder.Entries()) {
            if (name.starts_with("prefs.db.corrupt-") && !IsSideFile(name)) {
                aside.push_back(name);
            }
        }
        const std::vector<std::string> errors = Errors();
        if (damaged.movedAside) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find("moved it aside"), std::string::npos) << errors[0];
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_TRUE(TempFolder::ReadFile(folder / aside[0]) == original);  // no dump of bytes
        } else {
            EXPECT_TRUE(errors.empty());
            EXPECT_TRUE(aside.empty());
        }

        store->SetInt("coins", 3);
        ASSERT_TRUE(store->Flush());
        store.reset();
        store = SqlitePreferences::Open(file);
        EXPECT_EQ(store->GetInt("coins"), 3);
        EXPECT_EQ(Errors().size(), errors.size());  // the fresh file opens cleanly
        EXPECT_TRUE(Warnings().empty());
    }
}

TEST_F(SqlitePreferencesTest, MovingAsideKeepsEveryEarlierCopyAndTheSideFiles) {
    const std::vector<std::string> garbage = {"first damage", "second damage", "third damage"};
    for (const std::string& bytes : garbage) {
        TempFolder::WriteFile(file_, bytes);
        TempFolder::WriteFile(folder_ / "prefs.db-wal", bytes + " wal");
        auto store = SqlitePreferences::Open(file_);
        ASSERT_TRUE(store->IsPersistent());
    }
    std::vector<std::string> copies;
    std::vector<std::string> walCopies;
    for (const std::string& name : folder_.Entries()) {
        if (!name.starts_with("prefs.db.corrupt-"))
            continue;
        const std::string bytes = TempFolder::ReadFile(folder_ / name);
        if (name.ends_with("-wal")) {
            walCopies.push_back(bytes);
        } else if (!IsSideFile(name)) {
            copies.push_back(bytes);
        }
    }
    std::sort(copies.begin(), copies.end());
    std::vector<std::string> expected = garbage;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(copies, expected);
    std::sort(walCopies.begin(), walCopies.end());
    for (std::string& bytes : expected)
        bytes += " wal";
    EXPECT_EQ(walCopies, expected);
    EXPECT_EQ(Errors().size(), 3u);
}

// Runs the rest of a scope as an unprivileged user when the tests run as root, so that
// file permissions apply.
class WithoutRootPermissions {
public:
    WithoutRootPermissions() : wasRoot_(geteuid() == 0) {
        if (wasRoot_ && (setegid(kNobody) != 0 || seteuid(kNobody) != 0)) {
            ADD_FAILURE() << "cannot drop root permissions";
        }
    }
    ~WithoutRootPermissions() {
        if (wasRoot_ && (seteuid(0) != 0 || setegid(0) != 0)) {
            ADD_FAILURE() << "cannot get root permissions back";
        }
    }
    WithoutRootPermissions(const WithoutRootPermissions&) = delete;
    WithoutRootPermissions& operator=(const WithoutRootPermissions&) = delete;

private:
    static constexpr unsigned kNobody = 65534;  // user and group
    bool wasRoot_;
};

TEST_F(SqlitePreferencesTest, ReadOnlyFolderRunsMemoryOnlyAndNeverTouchesTheFile) {
    struct Case {
        const char* name;
        const char* existing;  // bytes of a file already there, or null for none
        const char* expectedError;
    };
    const Case cases[] = {
        {"no file yet", nullptr, "cannot use"},
        {"damaged file", "not a database at all", "could not be moved aside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path readOnly = folder / "ro";
        fs::create_directory(readOnly);
        const fs::path file = readOnly / "prefs.db";
        if (c.existing)
            TempFolder::WriteFile(file, c.existing);
        fs::permissions(folder.Path(),
                        fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
        fs::permissions(readOnly, fs::perms::all & ~fs::perms::owner_write &
                                      ~fs::perms::group_write & ~fs::perms::others_write);
        log_.Clear();
        {
            WithoutRootPermissions unprivileged;
            auto store = SqlitePreferences::Open(file);
            EXPECT_FALSE(store->IsPersistent());
            ASSERT_EQ(Errors().size(), 1u);
            EXPECT_NE(Errors()[0].find(c.expectedError), std::string::npos) << Errors()[0];
            EXPECT_NE(Errors()[0].find(file.string()), std::string::npos) << Errors()[0];
            EXPECT_NE(Errors()[0].find("memory-only"), std::string::npos) << Errors()[0];

            // Still a working store, it just cannot save.
            store->SetInt("coins", 3);
            EXPECT_EQ(store->GetInt("coins"), 3);
            EXPECT_FALSE(store->Flush());
            EXPECT_FALSE(store->Flush());
            EXPECT_FALSE(store->Flush());
            EXPECT_EQ(Errors().size(), 2u);  // one line for all the failed flushes
        }
        EXPECT_EQ(fs::exists(file), c.existing != nullptr);
        if (c.existing) {
            EXPECT_EQ(TempFolder::ReadFile(file), c.existing);
        }
        std::error_code ec;
        EXPECT_EQ(std::distance(fs::directory_iterator(readOnly, ec), fs::directory_iterator()),
                  c.existing ? 1 : 0);
    }
}

}  // namespace
}  // namespace platform
