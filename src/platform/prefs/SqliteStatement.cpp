/*
 * Carries one prepared statement through its life: values are bound, Step runs it row by row, the
 * Column readers take values from the current row, and Reset readies it for another run. All of
 * them work on one owned handle, which moves between wrappers. Binding, stepping and resetting
 * check for a null handle; the Column readers do not, so call them only after Step returned Row.
 */
#include "platform/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

namespace platform {

SqliteStatement::~SqliteStatement() {
    // Finalizing null does nothing, so empty and moved-from wrappers need no check.
    sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The old statement is finalized before its handle is overwritten, or it would leak.
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

bool SqliteStatement::BindInt(int index, std::int64_t value) {
    return statement_ && sqlite3_bind_int64(statement_, index, value) == SQLITE_OK;
}

bool SqliteStatement::BindFloat(int index, double value) {
    return statement_ && sqlite3_bind_double(statement_, index, value) == SQLITE_OK;
}

bool SqliteStatement::BindText(int index, std::string_view text) {
    // Checked before the size is narrowed to int below, where a longer text would get a wrong
    // length.
    if (!statement_ || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return false;
    }
    // data() of an empty view may be null, which SQLite would store as NULL, not as "".
    const char* bytes = text.empty() ? "" : text.data();
    return sqlite3_bind_text(statement_, index, bytes, static_cast<int>(text.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

SqliteStep SqliteStatement::Step() {
    if (!statement_) {
        return SqliteStep::Error;
    }
    switch (sqlite3_step(statement_)) {
        case SQLITE_ROW:
            return SqliteStep::Row;
        case SQLITE_DONE:
            return SqliteStep::Done;
        default:
            return SqliteStep::Error;
    }
}

void SqliteStatement::Reset() {
    if (!statement_) {
        return;
    }
    // sqlite3_reset keeps the bound values, hence the separate clearing; a parameter not bound
    // again then reads as NULL.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

// Ask for the type before reading the value: once a reader has converted the column, SQLite leaves
// its type undefined.
SqliteType SqliteStatement::ColumnType(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER:
            return SqliteType::Integer;
        case SQLITE_FLOAT:
            return SqliteType::Float;
        case SQLITE_TEXT:
            return SqliteType::Text;
        case SQLITE_BLOB:
            return SqliteType::Blob;
        default:
            return SqliteType::Null;
    }
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::ColumnFloat(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string_view SqliteStatement::ColumnText(int column) const {
    // Text first, then its length: that order keeps the pointer valid.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    if (!text || size <= 0) {
        return {};
    }
    return {text, static_cast<std::size_t>(size)};
}

}  // namespace platform
