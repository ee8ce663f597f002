// The SQLite store facing files it cannot use: damaged or foreign files are moved aside
// (never lost), a read-only folder leaves it memory-only.

#include "../TempFolder.h"
#include "platform/log/Log.h"
#include "platform/prefs/MoveAside.h"
#include "platform/prefs/SqliteDatabase.h"
#include "platform/prefs/SqlitePreferences.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// log_ collects from the moment the fixture is built, so a test that counts messages from one step
// must clear it just before that step.
class SqlitePreferencesRecoveryTest : public ::testing::Test {
protected:
    std::vector<std::string> Errors() const { return log_.Texts(LogLevel::Error); }
    std::vector<std::string> Warnings() const { return log_.Texts(LogLevel::Warning); }

    TempFolder folder_;
    // Initialised from folder_, which therefore has to be declared first.
    fs::path file_ = folder_ / "prefs.db";
    LogCapture log_;
};

// These are the suffixes SQLite adds to a database's name for its write-ahead log, shared memory
// and rollback journal.
bool IsSideFile(std::string_view name) {
    return name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
}

std::string RandomBytes(std::size_t size) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

// A real store big enough to span many pages.
void MakeRealStore(const fs::path& file) {
    auto store = SqlitePreferences::Open(file);
    // 300 values of 100 bytes come to 30000 bytes, more than seven pages of 4 KiB, so halving the
    // file or spoiling one page hits real data. The key item0 later serves as the sign that old
    // contents were read.
    for (int i = 0; i < 300; ++i) {
        store->SetString("item" + std::to_string(i),
                         std::string(100, static_cast<char>('a' + i % 26)));
    }
    // The store is destroyed on return, so callers can then read or edit the file without this
    // store at work on it.
    store->Flush();
}

// Runs raw SQL on the file without going through SqlitePreferences, so a case can build a layout
// the store itself would not make. A failed statement is reported, because the case would
// otherwise test a different file than it claims.
void MakeDatabase(const fs::path& file, std::initializer_list<const char*> statements) {
    SqliteDatabase db;
    db.Open(file);
    for (const char* sql : statements) {
        EXPECT_EQ(db.Execute(sql), SqliteStatus::Ok) << sql;
    }
}

// One row of the table below: name labels failures, make writes the file at the path it is given,
// and movedAside says whether opening must set that file aside.
struct DamagedFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool movedAside;
};

TEST_F(SqlitePreferencesRecoveryTest, DamagedOrForeignFilesAreMovedAsideAndTheStoreStartsEmpty) {
    const std::vector<DamagedFile> files = {
        {"random bytes", [](const fs::path& f) { TempFolder::WriteFile(f, RandomBytes(8192)); },
         true},
        {"short text", [](const fs::path& f) { TempFolder::WriteFile(f, "coins=5\n"); }, true},
        {"truncated real store",
         [](const fs::path& f) {
             MakeRealStore(f);
             const std::string bytes = TempFolder::ReadFile(f);
             // Keeps the start of the file, with its SQLite header, and drops the later pages.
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
             // Nothing is damaged here: this is a sound SQLite file with somebody else's table,
             // and it must be kept for its owner.
             MakeDatabase(f, {"CREATE TABLE scores(name TEXT, points INTEGER)",
                              "INSERT INTO scores VALUES('tom', 5)"});
         },
         true},
        {"our store without its table",
         [](const fs::path& f) {
             MakeRealStore(f);
             // Dropping the table leaves header settings such as user_version alone, so the
             // difference lies in the schema.
             MakeDatabase(f, {"DROP TABLE prefs", "CREATE TABLE other(x)"});
         },
         true},
        {"a newer schema version",
         [](const fs::path& f) {
             MakeRealStore(f);
             // The table and its 300 entries are whole. The version number alone must be enough to
             // move the file aside.
             MakeDatabase(f, {"PRAGMA user_version = 7"});
         },
         true},
        {"our store with other columns",  // not switched to WAL before it is moved
         [](const fs::path& f) {
             // Made by hand with a table of the expected name but different columns. Its coins row
             // must not be taken for a stored value.
             MakeDatabase(f, {"PRAGMA application_id = 1130452082", "PRAGMA user_version = 1",
                              "CREATE TABLE prefs(key TEXT PRIMARY KEY, data BLOB)",
                              "INSERT INTO prefs VALUES('coins', x'05')"});
         },
         true},
        {"empty file", [](const fs::path& f) { TempFolder::WriteFile(f, ""); }, false},
    };
    for (const DamagedFile& damaged : files) {
        SCOPED_TRACE(damaged.name);
        // Each case gets its own folder, so copies set aside by one case cannot be counted in the
        // next.
        TempFolder folder;
        const fs::path file = folder / "prefs.db";
        damaged.make(file);
        // Read before Open, which may move the file away, to compare with the copy found
        // afterwards.
        const std::string original = TempFolder::ReadFile(file);
        // Drops anything logged while the damaged file was made, since some cases open a real
        // store for that. The counts below then belong to the Open under test.
        log_.Clear();

        auto store = SqlitePreferences::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->HasKey("item0"));

        std::vector<std::string> aside;
        for (const std::string& name : folder.Entries()) {
            // A moved side file carries the same prefix, so it is left out to count main copies
            // alone.
            if (name.starts_with("prefs.db.corrupt-") && !IsSideFile(name)) {
                aside.push_back(name);
            }
        }
        // Kept as a copy because the count is compared again after the reopen: it must still be 1
        // for a moved file and 0 for the empty one.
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
        // Closes the first store before the file is opened again, so the value read next comes
        // from disk.
        store.reset();
        store = SqlitePreferences::Open(file);
        EXPECT_EQ(store->GetInt("coins"), 3);
        EXPECT_EQ(Errors().size(), errors.size());  // the fresh file opens cleanly
        EXPECT_TRUE(Warnings().empty());
    }
}

TEST_F(SqlitePreferencesRecoveryTest, MovingAsideKeepsEveryEarlierCopyAndTheSideFiles) {
    const std::vector<std::string> garbage = {"first damage", "second damage", "third damage"};
    for (const std::string& bytes : garbage) {
        // From the second round on, this overwrites the fresh database that the round before left
        // under the same name. The rounds can fall within one second, so a time stamp alone would
        // not keep the copies' names apart.
        TempFolder::WriteFile(file_, bytes);
        TempFolder::WriteFile(folder_ / "prefs.db-wal", bytes + " wal");
        auto store = SqlitePreferences::Open(file_);
        ASSERT_TRUE(store->IsPersistent());
    }
    std::vector<std::string> copies;
    std::vector<std::string> walCopies;
    for (const std::string& name : folder_.Entries()) {
        if (!name.starts_with("prefs.db.corrupt-")) {
            continue;
        }
        const std::string bytes = TempFolder::ReadFile(folder_ / name);
        // Must come before the IsSideFile test, which also matches "-wal" and would drop these
        // copies.
        if (name.ends_with("-wal")) {
            walCopies.push_back(bytes);
        } else if (!IsSideFile(name)) {
            copies.push_back(bytes);
        }
    }
    // The order of the directory entries says nothing about which copy came first, so both sides
    // are sorted before comparing.
    std::sort(copies.begin(), copies.end());
    std::vector<std::string> expected = garbage;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(copies, expected);
    std::sort(walCopies.begin(), walCopies.end());
    // The three texts differ in their first letter, so adding the same ending leaves expected
    // sorted.
    for (std::string& bytes : expected) {
        bytes += " wal";
    }
    EXPECT_EQ(walCopies, expected);
    // The log is not cleared between rounds: one error for each of the three files.
    EXPECT_EQ(Errors().size(), 3u);
}

// The name MoveAside would pick `seconds` from now, before any "-2".
std::string AsideName(const fs::path& file, int seconds) {
    const std::time_t when = std::time(nullptr) + seconds;
    // Uses local time, as the names compared against do. UTC would give other names wherever the
    // zone is not at zero offset.
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    // Eight digits of date, a hyphen and six of time make 15 characters, which fit the buffer with
    // their terminator.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return file.string() + ".corrupt-" + stamp;
}

TEST(MoveAside, NeverOverwritesAnEarlierCopyOrItsSideFiles) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    // Earlier copies under the names of this second and the next (in case it ticks over),
    // one of them only as a side file.
    for (int seconds : {0, 1}) {
        TempFolder::WriteFile(AsideName(file, seconds), "earlier");
        TempFolder::WriteFile(AsideName(file, seconds) + "-2-wal", "earlier wal");
    }
    TempFolder::WriteFile(file, "damaged");
    TempFolder::WriteFile(file.string() + "-wal", "damaged wal");

    std::string error;
    // With this second's plain name taken by a file and its "-2" name taken by a lone "-wal", both
    // must be passed over. Using "-2" would put the damaged log on top of the earlier one.
    const std::optional<fs::path> moved = MoveAside(file, error);
    ASSERT_TRUE(moved) << error;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_EQ(TempFolder::ReadFile(*moved), "damaged");
    // The log must follow under the copy's new name plus "-wal", because SQLite finds a log by its
    // database's name.
    EXPECT_EQ(TempFolder::ReadFile(moved->string() + "-wal"), "damaged wal");
    for (int seconds : {0, 1}) {
        EXPECT_EQ(TempFolder::ReadFile(AsideName(file, seconds)), "earlier");
        EXPECT_EQ(TempFolder::ReadFile(AsideName(file, seconds) + "-2-wal"), "earlier wal");
    }

    // Nothing to move: nothing happens, and the caller learns why.
    EXPECT_FALSE(MoveAside(folder / "missing.db", error));
    EXPECT_FALSE(error.empty());
}

// Runs the rest of a scope as an unprivileged user when the tests run as root, so that
// file permissions apply.
class WithoutRootPermissions {
public:
    WithoutRootPermissions() : wasRoot_(geteuid() == 0) {
        // The group goes first: once the effective user is no longer root, the process may lack
        // the right to change its group. Only the effective ids change, so the real user id stays
        // root and the destructor can switch back.
        if (wasRoot_ && (setegid(kNobody) != 0 || seteuid(kNobody) != 0)) {
            ADD_FAILURE() << "cannot drop root permissions";
        }
    }
    ~WithoutRootPermissions() {
        // The reverse order of the constructor: root's user id comes back first, and with it the
        // right to set the group.
        if (wasRoot_ && (seteuid(0) != 0 || setegid(0) != 0)) {
            ADD_FAILURE() << "cannot get root permissions back";
        }
    }
    // A copy would restore root when it was destroyed, while the original's scope was still meant
    // to run without it.
    WithoutRootPermissions(const WithoutRootPermissions&) = delete;
    WithoutRootPermissions& operator=(const WithoutRootPermissions&) = delete;

private:
    static constexpr unsigned kNobody = 65534;  // user and group
    bool wasRoot_;
};

// Must equal the id WithoutRootPermissions switches to, since files are given to this user and
// then opened under it.
constexpr unsigned kNobodyId = 65534;

TEST_F(SqlitePreferencesRecoveryTest, ReadOnlyFolderRunsMemoryOnlyAndNeverTouchesTheFile) {
    struct Case {
        const char* name;
        const char* existing;  // bytes of a file already there, or null for none
        const char* expectedError;
    };
    const Case cases[] = {
        {"no file yet", nullptr, "cannot use"},
        // Not ours to write (the test makes it as root): left as it is, damaged or not.
        {"damaged file", "not a database at all", "the file is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path readOnly = folder / "ro";
        fs::create_directory(readOnly);
        const fs::path file = readOnly / "prefs.db";
        if (c.existing) {
            // Has to happen before the folder loses its write bits, or a run without root could
            // not create the file.
            TempFolder::WriteFile(file, c.existing);
        }
        // Gives mode 0755. The unprivileged user needs the execute bit on this outer folder to
        // reach the one inside.
        fs::permissions(folder.Path(),
                        fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
        // Gives mode 0555: the folder can be listed and entered, but nothing can be created,
        // renamed or removed in it.
        fs::permissions(readOnly, fs::perms::all & ~fs::perms::owner_write &
                                      ~fs::perms::group_write & ~fs::perms::others_write);
        log_.Clear();
        {
            // Declared before the store, so the store is destroyed first, still without root's
            // rights.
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
            // Open logged one error already. Three failed flushes may add just one more, which
            // makes the 2 checked below.
            EXPECT_FALSE(store->Flush());
            EXPECT_FALSE(store->Flush());
            EXPECT_FALSE(store->Flush());
            EXPECT_EQ(Errors().size(), 2u);  // one line for all the failed flushes
        }
        EXPECT_EQ(fs::exists(file), c.existing != nullptr);
        if (c.existing) {
            EXPECT_EQ(TempFolder::ReadFile(file), c.existing);
        }
        // With an error code, a folder that cannot be read yields an end iterator, hence a count
        // of 0, in place of an exception.
        std::error_code ec;
        // Any journal or moved copy left in the folder would raise the count above the file that
        // was there at the start.
        EXPECT_EQ(std::distance(fs::directory_iterator(readOnly, ec), fs::directory_iterator()),
                  c.existing ? 1 : 0);
    }
}

// A store the player may not read or write is theirs: reported once, left byte for byte as
// it was (no copy moved aside, no journal made), and the game plays in memory.
TEST_F(SqlitePreferencesRecoveryTest, AFileWithoutPermissionsIsLeftAsItIsAndTheStoreRunsInMemory) {
    struct Case {
        const char* name;
        fs::perms file;
        fs::perms folder;
        const char* expectedError;
    };
    const fs::perms all = fs::perms::all;
    const fs::perms readOnly =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // Mode 0755, used for the outer folder and, less its write bit, as the 0555 of the last case.
    const fs::perms openFolder = fs::perms::owner_all | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec;
    // Each case blocks one thing. The first two restrict the file inside a folder open to
    // everyone, and the last restricts the folder around a file open to everyone.
    const Case cases[] = {
        {"mode 000", fs::perms::none, all, "permission denied for reading"},
        {"read-only file", readOnly, all, "the file is read-only"},
        {"read-only folder", all, openFolder & ~fs::perms::owner_write & ~fs::perms::others_write,
         "the folder is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path dir = folder / "data";
        fs::create_directory(dir);
        const fs::path file = dir / "prefs.db";
        MakeRealStore(file);
        const std::string original = TempFolder::ReadFile(file);
        // Owned by the unprivileged user, so only the mode bits stand in its way.
        ASSERT_EQ(chown(dir.c_str(), kNobodyId, kNobodyId) == 0 || geteuid() != 0, true);
        // True if chown worked or if the run is not root. Without root the file already belongs to
        // the user who will open it, so a refused chown does no harm.
        ASSERT_EQ(chown(file.c_str(), kNobodyId, kNobodyId) == 0 || geteuid() != 0, true);
        fs::permissions(folder.Path(), openFolder);
        fs::permissions(file, c.file);
        fs::permissions(dir, c.folder);
        const auto entries = [&] {
            std::vector<std::string> names;
            for (const auto& e : fs::directory_iterator(dir))
                names.push_back(e.path().filename().string());
            return names;
        };
        // Taken once the store has been made and the modes set, so any difference later comes from
        // the Open below.
        const std::vector<std::string> before = entries();
        log_.Clear();
        {
            // As above, it outlives the store, whose destructor then also runs without root's
            // rights.
            WithoutRootPermissions unprivileged;
            auto store = SqlitePreferences::Open(file);
            EXPECT_FALSE(store->IsPersistent());
            ASSERT_EQ(Errors().size(), 1u);
            EXPECT_NE(Errors()[0].find(c.expectedError), std::string::npos) << Errors()[0];
            EXPECT_NE(Errors()[0].find("memory-only"), std::string::npos) << Errors()[0];
            store->SetInt("best", 42);
            EXPECT_EQ(store->GetInt("best"), 42) << "the game plays on in memory";
        }
        // Access comes back before the checks, because without root a file of mode 000 could not
        // be read for the comparison.
        fs::permissions(dir, all);
        fs::permissions(file, all);
        EXPECT_EQ(entries(), before) << "nothing moved aside, no journal made";
        // Compared before the store is opened again, since from then on the file may be written
        // to.
        EXPECT_TRUE(TempFolder::ReadFile(file) == original) << "the player's file as it was";
        auto again = SqlitePreferences::Open(file);
        // item0 was written by MakeRealStore, so finding it shows that the original file is in use
        // and not a new empty one.
        EXPECT_TRUE(again->HasKey("item0")) << "its data is all there once permitted";
    }
}

}  // namespace
}  // namespace platform
