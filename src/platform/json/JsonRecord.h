#pragma once
// How a record type lists its fields for ToJson / FromJson.
//
// A record names every stored field once, in order, in a static member template:
//
//   struct Item {
//       std::string prefName;
//       int count = 0;
//
//       template <class Self, class Visitor>
//       static void Fields(Self& self, Visitor& v) {
//           v("prefName", self.prefName);
//           v("count", self.count);
//       }
//   };
//
// Self is `Item` when reading and `const Item` when writing, so one list serves both and
// writing can never change the record. The names are the JSON member names and the list
// order is the written order: renaming or reordering fields changes the saved text, so
// treat both as part of the save format.
//
// Field types: bool; integers (not the character types); float, double; std::string;
// enums with a fixed underlying type, such as any enum class (written as that integer);
// other records; std::vector and
// std::optional of any of these, nested as deep as needed.

#include <concepts>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {
namespace json_detail {

// Accepts any field: only used to check that a type has a usable Fields list.
struct FieldProbe {
    template <class T>
    void operator()(std::string_view, T&) {}
};

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

// A `char` field is more likely text than a number; refuse it rather than guess.
template <class T>
concept CharacterType = std::same_as<T, char> || std::same_as<T, wchar_t> ||
    std::same_as<T, char8_t> || std::same_as<T, char16_t> || std::same_as<T, char32_t>;

// Only an enum with a fixed underlying type (every enum class has one) may hold any
// value of that type; storing a read number in any other enum could be undefined.
template <class T>
concept FixedEnum = std::is_enum_v<T> && requires {
    T{std::underlying_type_t<T>{}};
};

template <class T>
inline constexpr bool kUnsupported = false;

}  // namespace json_detail

template <class T>
concept JsonRecord = requires(T& record, const T& constRecord, json_detail::FieldProbe& probe) {
    T::Fields(record, probe);
    T::Fields(constRecord, probe);
};

}  // namespace platform
