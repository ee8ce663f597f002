#pragma once
// One SQLite connection to a database file, closed when the wrapper dies.
//
// Engine-internal: only platform code that talks to SQLite uses it. SQL text given here
// must be a constant of our own; outside data goes through SqliteStatement::Bind*.

#include "platform/prefs/SqliteStatement.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;

namespace platform {

// The broad kind of the last failure on a connection; callers decide by it whether a file
// is damaged (NotADatabase, Corrupt), merely busy, or unusable for another reason.
enum class SqliteStatus {
    Ok,
    Busy,
    CannotOpen,
    NotADatabase,
    Corrupt,
    IoError,
    ReadOnly,
    Full,
    Other
};

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens the file for reading and writing, creating it when missing (SQLite may fall
    // back to read-only when the file cannot be written). Closes any earlier connection
    // first. On failure the wrapper stays closed and LastError() says why. SQLite reads
    // the file lazily: a damaged file usually shows up on the first statement, not here.
    SqliteStatus Open(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // How long a statement waits for another connection's lock before failing with Busy.
    void SetBusyTimeout(std::chrono::milliseconds timeout);

    // Prepares one statement; an invalid statement on failure (see LastError()).
    SqliteStatement Prepare(std::string_view sql);
    // Prepares and runs one statement to its end, ignoring any rows it returns.
    SqliteStatus Execute(std::string_view sql);

    // The last failure on this connection (or of the last Open). Ok when none.
    SqliteStatus LastStatus() const;
    std::string LastError() const;

    // True while an explicit transaction is open.
    bool InTransaction() const;
    // True when SQLite opened the file read-only.
    bool IsReadOnly() const;

private:
    sqlite3* db_ = nullptr;
    SqliteStatus openStatus_ = SqliteStatus::Ok;
    std::string openError_;
};

}  // namespace platform
