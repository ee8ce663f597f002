#pragma once
// The player's preferences kept in an SQLite file: the real store of the game.
//
// Reads never touch the disk: the whole store is loaded into memory by Open(). Writes go
// to memory and are remembered as pending; Flush() commits every pending change (sets,
// deletes, a DeleteAll) in one transaction, so the file holds either all of a flush or
// none of it. Destroying the store does NOT flush: only explicit Flush() calls persist
// (the application's quit notice flushes). Writing a key with the value it already holds
// records nothing, so Flush() after such writes does no I/O.
//
// Durability: the file runs in write-ahead-log mode with full syncing. Once Flush()
// returned true the changes survive the process being killed at any moment and, as far as
// the device honours fsync, an OS crash or power loss too. A crash during a flush leaves
// the store as it was before that flush.
//
// Failures never throw and never lose the player's file:
// - A file that is not a database, is not ours (unknown application id, schema version or
//   table or its columns), fails SQLite's quick integrity check or cannot be read (other
//   than for its permissions) is logged once as an
//   error naming the file and the reason, renamed next to itself as
//   "<name>.corrupt-YYYYMMDD-HHMMSS" (local time; "-2", "-3"... added so an earlier
//   moved-aside file is never overwritten; its -wal/-shm/-journal go with it), and the
//   store starts empty in a fresh file. An empty (0-byte) file is simply a new store.
// - Entries whose type or value is malformed are skipped with one warning for the file;
//   they stay in the file untouched until their key is written again or DeleteAll().
// - A file the player may not read or write (its mode, a read-only file, a read-only
//   folder) is left exactly as it is: the store logs why once and runs memory-only.
// - When no file can be used (the folder is read-only, the file cannot be moved aside,
//   another process holds it locked) the store logs why and runs memory-only: it works
//   as usual, but every Flush() returns false.
// - A lock held by another process (a second copy of the game) is waited for up to half
//   a second before the open or flush counts as failed.
// - A failed Flush() (disk full, locked, read-only file) rolls back, keeps the pending
//   changes for the next Flush() and returns false. A failure is logged as one error
//   line, and not again while the same failure repeats, so a game flushing often under a
//   full disk does not flood the log; a successful flush re-arms it.

#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/SqliteDatabase.h"
#include "platform/prefs/SqliteStatement.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SqlitePreferences final : public PreferencesStore {
public:
    // Opens (or creates) the store in `file`, following the failure rules above. The
    // folder must exist (UserDataFolder() creates it); a missing folder is treated like a
    // read-only one. Never returns null and never throws.
    static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& file);
    // Closes the file without flushing: unflushed changes are dropped.
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const override;
    float GetFloat(std::string_view key, float def = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view def = "") const override;

    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;

    // False when running memory-only (nothing can be saved).
    bool IsPersistent() const { return db_.IsOpen(); }
    // True when there are changes a Flush() would write.
    bool HasPendingChanges() const { return pendingDeleteAll_ || !pending_.empty(); }
    const std::filesystem::path& File() const { return file_; }

private:
    enum class OpenResult { Ok, Unusable, Unavailable };

    explicit SqlitePreferences(std::filesystem::path file);

    OpenResult TryOpen(std::string& reason);
    OpenResult Fail(bool existed, std::string_view what, std::string& reason) const;
    OpenResult CheckSchema(bool existed, bool& isEmpty, std::string& reason);
    OpenResult CreateSchema(bool existed, std::string& reason);
    OpenResult PrepareStatements(bool existed, std::string& reason);
    OpenResult Load(bool existed, std::string& reason);
    void RunMemoryOnly(std::string_view why);
    void CloseDatabase();

    void Record(std::string_view key, std::optional<MemoryPreferences::Value> change);
    bool Run(SqliteStatement& statement);
    bool WritePending();
    void ReportFlushFailure(std::string_view reason);

    std::filesystem::path file_;
    MemoryPreferences values_;
    // Key -> new value, or nullopt for a delete. Applied after a pending DeleteAll.
    std::map<std::string, std::optional<MemoryPreferences::Value>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    std::string flushFailure_;         // first failure of the flush in progress
    std::string lastReportedFailure_;  // keeps a repeating failure to one log line

    // The statements are declared after the connection so they are finalized first.
    SqliteDatabase db_;
    SqliteStatement begin_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
    SqliteStatement upsert_;
    SqliteStatement deleteKey_;
    SqliteStatement deleteAll_;
};

}  // namespace platform
