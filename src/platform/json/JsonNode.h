#pragma once
// A read-only view of one value inside a parsed JsonDocument.
//
// A node is one pointer wide and cheap to copy. It stays valid as long as the document
// that produced it lives (moving the document keeps it valid). A lookup that finds
// nothing (absent key, index past the end, asking a number for a member) gives a
// "missing" node instead of failing, so lookups can be chained and checked once:
//   doc.Root().Find("room").Find("width").GetInt64().value_or(8)

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class JsonType { Missing, Null, Bool, Number, String, Array, Object };

// "null", "a boolean", "a number", "a string", "an array", "an object", "nothing":
// the wording used in read errors ("expected a number, got a string").
std::string_view DescribeJsonType(JsonType type);

class JsonNode {
public:
    // A missing node.
    JsonNode() = default;

    JsonType Type() const;
    bool Exists() const { return value_ != nullptr; }
    bool Is(JsonType type) const { return Type() == type; }

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const;
    // The index-th element of an array, or the value of the index-th member of an object
    // (members keep the order of the text). Missing when out of range or not a container.
    JsonNode At(std::size_t index) const;
    // Name of the index-th member of an object; empty when out of range or not an object.
    std::string_view KeyAt(std::size_t index) const;
    // The member with this name. Missing when absent or not an object. When the text
    // repeats a name, the last value wins.
    JsonNode Find(std::string_view key) const;

    // Typed getters: empty unless the node holds that kind of value.
    std::optional<bool> GetBool() const;
    // Any number that is whole and fits the type (3, 3.0 and 3e0 all give 3).
    std::optional<std::int64_t> GetInt64() const;
    std::optional<std::uint64_t> GetUInt64() const;
    // Any number (integers beyond 2^53 are rounded to the nearest double).
    std::optional<double> GetDouble() const;
    // Points into the document: copy it if it must outlive the document.
    std::optional<std::string_view> GetString() const;

    // Compact JSON text of this value; empty for a missing node.
    std::string Dump() const;

private:
    friend class JsonDocument;
    // Points at a value of the parser's own tree; opaque here so that game code never
    // sees the parser library.
    explicit JsonNode(const void* value) : value_(value) {}

    const void* value_ = nullptr;
};

}  // namespace platform
