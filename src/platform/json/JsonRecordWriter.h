#pragma once
// Writes records (see JsonRecord.h) as compact JSON text.
//
// Members appear in the order of the record's Fields list, with no spaces. An empty
// std::optional field is left out entirely; an empty optional inside an array is written
// as null so the other elements keep their positions. Numbers and strings take the forms
// described in JsonWriter.h.
//
//   ToJson(Inventory{})  ->  {"Items":[]}

#include "platform/json/JsonRecord.h"
#include "platform/json/JsonWriter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

class JsonRecordWriter {
public:
    explicit JsonRecordWriter(JsonWriter& out) : out_(out) {}

    // Called by a record's Fields list for each field.
    template <class T>
    void operator()(std::string_view name, const T& field) {
        if constexpr (json_detail::kIsOptional<T>) {
            if (!field.has_value())
                return;
        }
        out_.Key(name);
        Write(field);
    }

    // Writes one value of any supported field type.
    template <class T>
    void Write(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            out_.Bool(value);
        } else if constexpr (std::is_enum_v<T>) {
            using Underlying = std::underlying_type_t<T>;
            if constexpr (std::is_signed_v<Underlying>) {
                out_.Int(static_cast<std::int64_t>(value));
            } else {
                out_.UInt(static_cast<std::uint64_t>(value));
            }
        } else if constexpr (json_detail::CharacterType<T>) {
            static_assert(json_detail::kUnsupported<T>, "use std::string or an integer type");
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            out_.Int(value);
        } else if constexpr (std::is_integral_v<T>) {
            out_.UInt(value);
        } else if constexpr (std::is_same_v<T, float>) {
            out_.Float(value);
        } else if constexpr (std::is_same_v<T, double>) {
            out_.Double(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            out_.String(value);
        } else if constexpr (json_detail::kIsVector<T>) {
            out_.BeginArray();
            for (const auto& element : value)
                Write<typename T::value_type>(element);
            out_.EndArray();
        } else if constexpr (json_detail::kIsOptional<T>) {
            if (value.has_value()) {
                Write(*value);
            } else {
                out_.Null();
            }
        } else if constexpr (JsonRecord<T>) {
            out_.BeginObject();
            T::Fields(value, *this);
            out_.EndObject();
        } else {
            static_assert(json_detail::kUnsupported<T>, "this type cannot be a JSON record field");
        }
    }

private:
    JsonWriter& out_;
};

// The record as compact JSON text.
template <JsonRecord T>
std::string ToJson(const T& record) {
    JsonWriter out;
    JsonRecordWriter(out).Write(record);
    return out.Take();
}

}  // namespace platform
