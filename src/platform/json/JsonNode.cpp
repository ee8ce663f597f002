/*
 * Reads values out of a parsed tree through a bare pointer that it does not own. The accessors
 * check for a null pointer or the wrong kind and answer with a missing node, an empty result or
 * nullopt, so lookups can be chained and tested once at the end: Find("a").At(0).GetInt64() gives
 * nullopt when "a" is absent. Nodes and string views stay good only while the JsonDocument that
 * owns the tree lives.
 */
#include "platform/json/JsonNode.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace platform {
namespace {

// The document keeps members in text order, which content files and error lists rely on.
using Tree = nlohmann::ordered_json;
using ValueKind = Tree::value_t;

// The cast is unchecked: value_ must point to an ordered_json, the type JsonDocument stores, so
// the Tree aliases in both places have to change together.
const Tree* AsTree(const void* value) {
    return static_cast<const Tree*>(value);
}

// True when d is whole and lies in [lo, hi + 1). The bounds are passed as doubles that
// the caller derived from the integer type, so 2^63 and 2^64 are handled exactly.
bool WholeInRange(double d, double lo, double hiPlusOne) {
    return std::isfinite(d) && std::trunc(d) == d && d >= lo && d < hiPlusOne;
}

}  // namespace

std::string_view DescribeJsonType(JsonType type) {
    switch (type) {
        case JsonType::Missing:
            return "nothing";
        case JsonType::Null:
            return "null";
        case JsonType::Bool:
            return "a boolean";
        case JsonType::Number:
            return "a number";
        case JsonType::String:
            return "a string";
        case JsonType::Array:
            return "an array";
        case JsonType::Object:
            return "an object";
    }
    return "nothing";
}

JsonType JsonNode::Type() const {
    if (value_ == nullptr)
        return JsonType::Missing;
    switch (AsTree(value_)->type()) {
        case ValueKind::null:
            return JsonType::Null;
        case ValueKind::boolean:
            return JsonType::Bool;
        case ValueKind::number_integer:
        case ValueKind::number_unsigned:
        case ValueKind::number_float:
            return JsonType::Number;
        case ValueKind::string:
            return JsonType::String;
        case ValueKind::array:
            return JsonType::Array;
        case ValueKind::object:
            return JsonType::Object;
        // JSON text yields neither of these kinds, so they count as no value.
        case ValueKind::binary:
        case ValueKind::discarded:
            break;
    }
    return JsonType::Missing;
}

std::size_t JsonNode::Size() const {
    if (value_ == nullptr)
        return 0;
    const Tree& tree = *AsTree(value_);
    // For a scalar such as 5 or "abc" the library's size() is 1, hence the test for a container
    // first.
    return tree.is_array() || tree.is_object() ? tree.size() : 0;
}

JsonNode JsonNode::At(std::size_t index) const {
    if (value_ == nullptr)
        return {};
    const Tree& tree = *AsTree(value_);
    if (tree.is_array()) {
        const auto& elements = tree.get_ref<const Tree::array_t&>();
        return index < elements.size() ? JsonNode(&elements[index]) : JsonNode();
    }
    if (tree.is_object()) {
        const auto& members = tree.get_ref<const Tree::object_t&>();
        if (index >= members.size())
            return {};
        // ordered_json keeps its members in a vector, so the index is a direct step and follows
        // text order; KeyAt() takes the same index for the name.
        return JsonNode(&(members.begin() + static_cast<std::ptrdiff_t>(index))->second);
    }
    return {};
}

std::string_view JsonNode::KeyAt(std::size_t index) const {
    if (value_ == nullptr || !AsTree(value_)->is_object())
        return {};
    const auto& members = AsTree(value_)->get_ref<const Tree::object_t&>();
    if (index >= members.size())
        return {};
    return (members.begin() + static_cast<std::ptrdiff_t>(index))->first;
}

JsonNode JsonNode::Find(std::string_view key) const {
    if (value_ == nullptr || !AsTree(value_)->is_object())
        return {};
    // Records and phrase tables are small; a linear scan over the ordered members is
    // what the ordered map would do anyway.
    for (const auto& [name, value] : AsTree(value_)->get_ref<const Tree::object_t&>()) {
        // A member whose value is null is found and has type Null; an absent one is Missing.
        if (name == key)
            return JsonNode(&value);
    }
    return {};
}

std::optional<bool> JsonNode::GetBool() const {
    if (value_ == nullptr || !AsTree(value_)->is_boolean())
        return std::nullopt;
    return AsTree(value_)->get<bool>();
}

// The parser stores -5 as signed, 5 as unsigned, and 5.0 or 5e0 as a float, so all three kinds
// have to be handled. Whole floats are accepted, while 5.5 gives nullopt.
std::optional<std::int64_t> JsonNode::GetInt64() const {
    if (value_ == nullptr)
        return std::nullopt;
    const Tree& tree = *AsTree(value_);
    switch (tree.type()) {
        case ValueKind::number_integer:
            return tree.get<std::int64_t>();
        case ValueKind::number_unsigned: {
            const auto u = tree.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return std::nullopt;
            }
            return static_cast<std::int64_t>(u);
        }
        case ValueKind::number_float: {
            const double d = tree.get<double>();
            // The upper bound is exclusive because 2^63 - 1 has no exact double: it rounds up to
            // 2^63, which would overflow the cast. -2^63 itself fits.
            if (!WholeInRange(d, -0x1p63, 0x1p63))
                return std::nullopt;
            return static_cast<std::int64_t>(d);
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::uint64_t> JsonNode::GetUInt64() const {
    if (value_ == nullptr)
        return std::nullopt;
    const Tree& tree = *AsTree(value_);
    switch (tree.type()) {
        case ValueKind::number_integer: {
            const auto i = tree.get<std::int64_t>();
            if (i < 0)
                return std::nullopt;
            return static_cast<std::uint64_t>(i);
        }
        case ValueKind::number_unsigned:
            return tree.get<std::uint64_t>();
        case ValueKind::number_float: {
            const double d = tree.get<double>();
            // An integer too big for 64 bits, such as 18446744073709551616, is parsed as the
            // double 2^64 and is refused by this bound.
            if (!WholeInRange(d, 0.0, 0x1p64))
                return std::nullopt;
            return static_cast<std::uint64_t>(d);
        }
        default:
            return std::nullopt;
    }
}

std::optional<double> JsonNode::GetDouble() const {
    if (value_ == nullptr || !AsTree(value_)->is_number())
        return std::nullopt;
    // Integers beyond 2^53 may lose their last digits: 9007199254740993 comes back as
    // 9007199254740992.
    return AsTree(value_)->get<double>();
}

std::optional<std::string_view> JsonNode::GetString() const {
    if (value_ == nullptr || !AsTree(value_)->is_string())
        return std::nullopt;
    return std::string_view(AsTree(value_)->get_ref<const std::string&>());
}

std::string JsonNode::Dump() const {
    if (value_ == nullptr)
        return {};
    // The parser only admits valid UTF-8, but never let a dump throw out of here.
    return AsTree(value_)->dump(-1, ' ', false, Tree::error_handler_t::replace);
}

}  // namespace platform
