/*
 * Owns one SQLite connection and reduces SQLite's result codes to the SqliteStatus kinds. A failed
 * Open() closes its handle but keeps the status and message, so LastStatus() and LastError() can
 * still answer without a connection. Execute() goes through Prepare() and reads any failure back
 * from the connection.
 */
#include "platform/prefs/SqliteDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace platform {
namespace {

SqliteStatus FromCode(int code) {
    // For example, SQLITE_IOERR_READ is 266, and 266 & 0xff gives 10, which is SQLITE_IOERR. ROW
    // and DONE count as Ok because they report progress, not failure.
    switch (code & 0xff) {  // primary code; extended codes only add detail
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return SqliteStatus::Ok;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return SqliteStatus::Busy;
        case SQLITE_CANTOPEN:
            return SqliteStatus::CannotOpen;
        case SQLITE_NOTADB:
            return SqliteStatus::NotADatabase;
        case SQLITE_CORRUPT:
            return SqliteStatus::Corrupt;
        case SQLITE_IOERR:
            return SqliteStatus::IoError;
        case SQLITE_READONLY:
            return SqliteStatus::ReadOnly;
        case SQLITE_FULL:
            return SqliteStatus::Full;
        default:
            return SqliteStatus::Other;
    }
}

}  // namespace

SqliteDatabase::~SqliteDatabase() {
    Close();
}

// Nulling the source's handle leaves exactly one wrapper to close the connection.
SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      openStatus_(other.openStatus_),
      openError_(std::move(other.openError_)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
    if (this != &other) {
        Close();
        db_ = std::exchange(other.db_, nullptr);
        openStatus_ = other.openStatus_;
        openError_ = std::move(other.openError_);
    }
    return *this;
}

SqliteStatus SqliteDatabase::Open(const std::filesystem::path& file) {
    Close();
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) {
        openStatus_ = FromCode(code);
        // The message belongs to the handle, so it is copied before the close. The handle is null
        // when SQLite could not allocate it, and closing null does nothing.
        openError_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close_v2(db);  // SQLite hands out a handle even on failure
        return openStatus_;
    }
    db_ = db;
    sqlite3_extended_result_codes(db_, 1);
    return SqliteStatus::Ok;
}

void SqliteDatabase::Close() {
    // close_v2 also copes with statements a caller forgot to finalize first.
    if (db_) {
        sqlite3_close_v2(db_);
    }
    db_ = nullptr;
    openStatus_ = SqliteStatus::Ok;
    openError_.clear();
}

void SqliteDatabase::SetBusyTimeout(std::chrono::milliseconds timeout) {
    if (!db_) {
        return;
    }
    // Capped before narrowing: 3000000000 ms becomes 2147483647 instead of wrapping to a negative
    // int.
    const auto ms =
        std::min<std::chrono::milliseconds::rep>(timeout.count(), std::numeric_limits<int>::max());
    sqlite3_busy_timeout(db_, static_cast<int>(ms));
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
    if (!db_ || sql.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return SqliteStatement();
    }
    sqlite3_stmt* statement = nullptr;
    // The length is passed because a string_view need not end in NUL. The result code can be
    // dropped: on failure the statement stays null and the connection keeps the error.
    sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    return SqliteStatement(statement);
}

SqliteStatus SqliteDatabase::Execute(std::string_view sql) {
    if (!db_) {
        // Without a connection, an Ok status only means that no open has failed since the last
        // Close(), so it must not be returned as success.
        return openStatus_ == SqliteStatus::Ok ? SqliteStatus::Other : openStatus_;
    }
    SqliteStatement statement = Prepare(sql);
    if (!statement.IsValid()) {
        return LastStatus();
    }
    SqliteStep step = statement.Step();
    while (step == SqliteStep::Row) {
        step = statement.Step();
    }
    return step == SqliteStep::Done ? SqliteStatus::Ok : LastStatus();
}

SqliteStatus SqliteDatabase::LastStatus() const {
    return db_ ? FromCode(sqlite3_extended_errcode(db_)) : openStatus_;
}

std::string SqliteDatabase::LastError() const {
    if (!db_) {
        return openError_.empty() ? "database is not open" : openError_;
    }
    return sqlite3_errmsg(db_);
}

bool SqliteDatabase::InTransaction() const {
    // SQLite turns autocommit off from BEGIN until COMMIT or ROLLBACK. Some errors, such as a full
    // disk, can roll back on their own, and this then returns false.
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

bool SqliteDatabase::IsReadOnly() const {
    // Compared with 1 because SQLite answers -1 for an unknown database name, which would
    // otherwise convert to true.
    return db_ && sqlite3_db_readonly(db_, "main") == 1;
}

}  // namespace platform
