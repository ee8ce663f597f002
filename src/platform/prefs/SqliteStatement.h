#pragma once
// One prepared SQLite statement, finalized when the wrapper dies.
//
// Engine-internal: only platform code that talks to SQLite uses it. Values always go in
// through Bind* (bound parameters), never into the SQL text. Indexes are 1-based for
// parameters and 0-based for result columns, as in SQLite itself. A statement must not
// outlive the SqliteDatabase that prepared it.

#include <cstdint>
#include <string_view>

struct sqlite3_stmt;

namespace platform {

enum class SqliteStep { Row, Done, Error };

// Storage class of a result column in the current row.
enum class SqliteType { Integer, Float, Text, Blob, Null };

class SqliteStatement {
public:
    SqliteStatement() = default;
    // Takes ownership of an already prepared statement (may be null: an invalid statement).
    explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool IsValid() const { return statement_ != nullptr; }

    // Bind a parameter; the value is copied. False when the index is out of range, the
    // statement is invalid or the text is too large for SQLite.
    bool BindInt(int index, std::int64_t value);
    bool BindFloat(int index, double value);
    bool BindText(int index, std::string_view text);

    // Runs the statement to the next row. After Error, the connection's LastError() names
    // the cause until the next call on that connection. An invalid statement gives Error.
    SqliteStep Step();
    // Makes the statement ready to run again and clears every binding. Safe on invalid.
    void Reset();

    // Columns of the current row (only valid right after Step() returned Row).
    SqliteType ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnFloat(int column) const;
    // Bytes of a text column, NUL bytes included; valid until the next Step/Reset.
    std::string_view ColumnText(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace platform
