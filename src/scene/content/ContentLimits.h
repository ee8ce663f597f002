#pragma once
// The one validation of what content files hold, shared by the game's loading and the
// content checker: every number and every list length of a file is checked against the
// limits the game relies on, before anything is built from it. A value out of range is
// reported as "<file>: <field>: <value> is above <max>" (or below its min), e.g.
// "RoomTemplates.json: templates[3].maxLength: 2147483647 is above 65".
//
// How a file declares its limits: its record (a *File.h) gets a table
//
//   static constexpr FieldLimit kLimits[] = {
//       {"pickups", 0, 64},              // a list: how many entries it may hold
//       {"pickups[].radius", 0.01, 2},   // a number, in every entry of the list
//   };
//
// and ContentChecker::CheckLimits (which GameContent::Load runs right after reading every
// file, before anything is built) gets one line for it:
//
//   ok = content::CheckLimits(GameContent::kPickupsFile, content.pickups, PickupsFile::kLimits,
//                             out) && ok;
//
// Every number and list of the record must be in the table: one without a limit is itself
// reported, so no field is forgotten. A list longer than its limit is reported once and not
// walked, so the walk stays bounded whatever the file holds. Stored records read the same
// way can use the same table and walk. Limits that tie fields together (a door inside the wall, a
// fitting door) are the checker's (ContentChecker).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/json/JsonRecord.h"
#include "scene/content/FieldLimit.h"

namespace game::content {

class ContentLimits {
public:
    // Errors kept per file; the rest are counted in one more line.
    static constexpr std::size_t kMaxErrorsPerFile = 50;

    ContentLimits(std::string_view file, std::span<const FieldLimit> limits,
                  std::vector<std::string>& errors);
    ~ContentLimits();
    ContentLimits(const ContentLimits&) = delete;
    ContentLimits& operator=(const ContentLimits&) = delete;

    // Walks a record; false when anything was reported.
    template <platform::JsonRecord T>
    bool Check(const T& record) {
        const std::size_t before = found_;
        T::Fields(record, *this);
        return found_ == before;
    }

    // Called by a record's Fields list for each field.
    template <class T>
    void operator()(std::string_view name, const T& field) {
        const Mark mark = Push(name);
        Visit(field);
        Pop(mark);
    }

private:
    struct Mark {
        std::size_t path = 0;
        std::size_t key = 0;
    };

    template <class T>
    void Visit(const T& value) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
            // Names and switches: nothing to range-check.
        } else if constexpr (std::is_enum_v<T>) {
            Number(static_cast<double>(static_cast<std::underlying_type_t<T>>(value)));
        } else if constexpr (std::is_arithmetic_v<T>) {
            Number(static_cast<double>(value));
        } else if constexpr (platform::json_detail::kIsVector<T>) {
            if (!List(value.size()))
                return;
            for (std::size_t i = 0; i < value.size(); ++i) {
                const Mark mark = PushIndex(i);
                Visit(value[i]);
                Pop(mark);
            }
        } else if constexpr (platform::json_detail::kIsOptional<T>) {
            if (value.has_value())
                Visit(*value);
        } else {
            T::Fields(value, *this);
        }
    }

    const FieldLimit* Find() const;
    void Number(double value);
    // False when the list is too long to walk.
    bool List(std::size_t size);
    void Report(const std::string& what);
    Mark Push(std::string_view name);
    Mark PushIndex(std::size_t index);
    void Pop(Mark mark);

    std::string_view file_;
    std::span<const FieldLimit> limits_;
    std::vector<std::string>& errors_;
    std::string path_;  // with indices: "templates[3].maxLength"
    std::string key_;   // as the table names it: "templates[].maxLength"
    std::size_t found_ = 0;
};

// Checks one file's record against its table; false when anything was reported.
template <platform::JsonRecord T>
bool CheckLimits(std::string_view file, const T& record, std::span<const FieldLimit> limits,
                 std::vector<std::string>& errors) {
    return ContentLimits(file, limits, errors).Check(record);
}

}  // namespace game::content
