#pragma once
// How one preference is kept in a row of the SQLite store's table
// prefs(key TEXT, type INTEGER, value): the type column says int, float or string, the
// value column holds an INTEGER, a REAL (NULL for a NaN, which SQLite cannot store) or
// TEXT. Engine-internal to SqlitePreferences.

#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqliteStatement.h"

#include <optional>
#include <string_view>

namespace platform {

class PreferenceRow {
public:
    // Adds the current row of "SELECT key, type, value" to `values`. A malformed row (key
    // not text, unknown type, value of the wrong kind or out of range) is left out and
    // gives false.
    static bool Read(const SqliteStatement& row, MemoryPreferences& values);

    // Binds a change for writing: the key as ?1 and, for a value, its type as ?2 and the
    // value as ?3 (nullopt, a delete, binds the key only). False when SQLite refuses the
    // key or value (too large).
    static bool Bind(SqliteStatement& statement, std::string_view key,
                     const std::optional<MemoryPreferences::Value>& change);
};

}  // namespace platform
