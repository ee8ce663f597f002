/*
 * Translates between table rows and typed preference values, in both directions. Read checks the
 * column types before it takes a value, because SQLite would otherwise convert silently, and it
 * stores nothing from a row it rejects. Bind writes the same type codes that Read expects, so the
 * two must change together.
 */
#include "platform/prefs/PreferenceRow.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>

namespace platform {
namespace {

// Values of the type column: part of the file format, never renumber.
enum class StoredType : std::int64_t { Int = 1, Float = 2, String = 3 };

std::int64_t Code(StoredType type) {
    return static_cast<std::int64_t>(type);
}

}  // namespace

bool PreferenceRow::Read(const SqliteStatement& row, MemoryPreferences& values) {
    if (row.ColumnType(0) != SqliteType::Text || row.ColumnType(1) != SqliteType::Integer) {
        return false;
    }
    const std::string_view key = row.ColumnText(0);
    const SqliteType valueType = row.ColumnType(2);
    // Any integer may be cast to this enum, as its underlying type is fixed; a code without a case
    // falls through to the final return.
    switch (static_cast<StoredType>(row.ColumnInt(1))) {
        case StoredType::Int: {
            if (valueType != SqliteType::Integer) {
                return false;
            }
            const std::int64_t value = row.ColumnInt(2);
            // SQLite integers have 64 bits: 2147483648 is rejected here instead of wrapping to a
            // negative number.
            if (value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max()) {
                return false;
            }
            values.SetInt(key, static_cast<std::int32_t>(value));
            return true;
        }
        case StoredType::Float: {
            if (valueType == SqliteType::Null) {
                values.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
                return true;
            }
            if (valueType != SqliteType::Float) {
                return false;
            }
            const double value = row.ColumnFloat(2);
            // Infinity passes and stays infinity, while a finite 1e39 is rejected because it
            // exceeds the float maximum of about 3.4e38.
            if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max()) {
                return false;  // would not fit a float
            }
            values.SetFloat(key, static_cast<float>(value));
            return true;
        }
        case StoredType::String:
            if (valueType != SqliteType::Text) {
                return false;
            }
            values.SetString(key, row.ColumnText(2));
            return true;
    }
    return false;  // unknown type code
}

bool PreferenceRow::Bind(SqliteStatement& statement, std::string_view key,
                         const std::optional<MemoryPreferences::Value>& change) {
    if (!statement.BindText(1, key)) {
        return false;
    }
    // A delete binds no type or value, so its statement should use only ?1.
    if (!change) {
        return true;
    }
    if (const auto* i = std::get_if<std::int32_t>(&*change)) {
        return statement.BindInt(2, Code(StoredType::Int)) && statement.BindInt(3, *i);
    }
    if (const auto* f = std::get_if<float>(&*change)) {
        return statement.BindInt(2, Code(StoredType::Float)) && statement.BindFloat(3, *f);
    }
    return statement.BindInt(2, Code(StoredType::String)) &&
           statement.BindText(3, std::get<std::string>(*change));
}

}  // namespace platform
