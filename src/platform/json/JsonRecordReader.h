#pragma once
// Reads records (see JsonRecord.h) from JSON leniently, so that data written by one
// version of the game still loads in the next.
//
//  - Members the record does not know are ignored.
//  - Fields with no member keep the value the record already had.
//  - A member of the wrong kind (or an integer that does not fit the field, a fraction
//    for an integer field, a number beyond a float's range) leaves that field as it was
//    and adds an error naming its path, e.g. "Items[2].count: expected a number, got a
//    string". Every other field is still read.
//  - null counts as the wrong kind, except for std::optional fields, where it empties
//    the optional.
//  - Nested records are read into the values they already hold (missing members keep
//    theirs). An array replaces the whole vector; each element starts from its type's
//    default value, so an element that cannot be read stays at its position as that
//    default, and the error names its index.
//  - An optional that gets a value starts from its current value, or the default one.
//  - Enums take any number that fits their underlying type; a record that cares checks
//    its enum values after reading.
//  - Text that is not JSON, or whose top level is not an object, leaves the record
//    untouched and gives a single error.
// Nothing here throws.

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonNode.h"
#include "platform/json/JsonReadResult.h"
#include "platform/json/JsonRecord.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform {

class JsonRecordReader {
public:
    // Every error goes to result, after errorPrefix (ReadJsonFile puts the file name there).
    explicit JsonRecordReader(JsonReadResult& result, std::string errorPrefix = {});

    // Called by a record's Fields list for each field.
    template <class T>
    void operator()(std::string_view name, T& field) {
        const JsonNode member = object_.Find(name);
        if (!member.Exists())
            return;
        const std::size_t mark = PushName(name);
        Read(member, field);
        path_.resize(mark);
    }

    // Reads node into value. False when value was left unchanged because the node could
    // not be read as its type (the error is already reported). A record or vector with
    // errors only inside is still read, and gives true.
    template <class T>
    bool Read(JsonNode node, T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return ReadBool(node, value);
        } else if constexpr (std::is_enum_v<T>) {
            static_assert(json_detail::FixedEnum<T>, "give the enum a fixed underlying type");
            std::underlying_type_t<T> raw{};
            if (!ReadInteger(node, raw))
                return false;
            value = static_cast<T>(raw);
            return true;
        } else if constexpr (json_detail::CharacterType<T>) {
            static_assert(json_detail::kUnsupported<T>, "use std::string or an integer type");
        } else if constexpr (std::is_integral_v<T>) {
            return ReadInteger(node, value);
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            double real = 0.0;
            if (!ReadReal(node, std::is_same_v<T, float>, real))
                return false;
            value = static_cast<T>(real);
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return ReadString(node, value);
        } else if constexpr (json_detail::kIsVector<T>) {
            if (!Expect(node, JsonType::Array))
                return false;
            T elements;
            elements.reserve(node.Size());
            for (std::size_t i = 0; i < node.Size(); ++i) {
                typename T::value_type element{};
                const std::size_t mark = PushIndex(i);
                Read(node.At(i), element);
                path_.resize(mark);
                elements.push_back(std::move(element));
            }
            value = std::move(elements);
            return true;
        } else if constexpr (json_detail::kIsOptional<T>) {
            if (node.Is(JsonType::Null)) {
                value.reset();
                return true;
            }
            typename T::value_type inner = value.has_value() ? *value : typename T::value_type{};
            if (!Read(node, inner))
                return false;
            value = std::move(inner);
            return true;
        } else if constexpr (JsonRecord<T>) {
            if (!Expect(node, JsonType::Object))
                return false;
            const JsonNode outer = object_;
            object_ = node;
            T::Fields(value, *this);
            object_ = outer;
            return true;
        } else {
            static_assert(json_detail::kUnsupported<T>, "this type cannot be a JSON record field");
        }
    }

private:
    template <class I>
    bool ReadInteger(JsonNode node, I& value) {
        using Limits = std::numeric_limits<I>;
        if constexpr (std::is_signed_v<I>) {
            std::int64_t wide = 0;
            if (!ReadSigned(node, Limits::min(), Limits::max(), wide))
                return false;
            value = static_cast<I>(wide);
        } else {
            std::uint64_t wide = 0;
            if (!ReadUnsigned(node, Limits::max(), wide))
                return false;
            value = static_cast<I>(wide);
        }
        return true;
    }

    bool ReadBool(JsonNode node, bool& value);
    bool ReadSigned(JsonNode node, std::int64_t lo, std::int64_t hi, std::int64_t& value);
    bool ReadUnsigned(JsonNode node, std::uint64_t hi, std::uint64_t& value);
    bool ReadReal(JsonNode node, bool singlePrecision, double& value);
    bool ReadString(JsonNode node, std::string& value);
    // Reports "expected <type>, got <node's type>" unless the node has that type.
    bool Expect(JsonNode node, JsonType type);
    // Reports a fractional number or a number beyond [lo, hi], described by the range text.
    void NotInRange(JsonNode node, std::string_view range);
    void Fail(std::string_view what);
    // Extend the path; return the length to cut it back to.
    std::size_t PushName(std::string_view name);
    std::size_t PushIndex(std::size_t index);

    JsonReadResult& result_;
    std::string prefix_;
    std::string path_;
    JsonNode object_;
};

// Reads record from text (see the rules at the top).
template <JsonRecord T>
JsonReadResult FromJson(std::string_view text, T& record) {
    JsonReadResult result;
    const JsonDocument doc = JsonDocument::Parse(text);
    if (!doc.Ok()) {
        result.AddError(doc.Error());
        return result;
    }
    JsonRecordReader(result).Read(doc.Root(), record);
    return result;
}

// Reads record from a node of a document the caller already holds (a content file).
template <JsonRecord T>
JsonReadResult FromJson(JsonNode node, T& record) {
    JsonReadResult result;
    JsonRecordReader(result).Read(node, record);
    return result;
}

// Reads record from a file. Every error starts with the path as given; a missing,
// unreadable or broken file leaves the record untouched.
template <JsonRecord T>
JsonReadResult ReadJsonFile(const std::filesystem::path& file, T& record) {
    JsonReadResult result;
    const JsonDocument doc = JsonDocument::ReadFile(file);
    if (!doc.Ok()) {
        result.AddError(doc.Error());
        return result;
    }
    JsonRecordReader(result, file.string() + ": ").Read(doc.Root(), record);
    return result;
}

}  // namespace platform
