/*
 * Appends JSON tokens straight to one string, with a single flag as the only structural state.
 * Each value or key first calls BeforeValue, which writes the comma owed by an earlier sibling,
 * then adds its text; finishing a value sets the flag again. Reals go through AppendReal, which
 * picks digits that read back to the same value, and keys and strings share AppendString, which
 * escapes them and replaces malformed UTF-8.
 */
#include "platform/json/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace platform {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsContinuation(unsigned char c) {
    return (c & 0xC0u) == 0x80u;
}

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when it is not one.
// Same ranges the parser accepts: no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char lead = byte(0);
    const std::size_t left = s.size() - i;
    std::size_t length = 0;
    // Four lead bytes narrow the range of the second byte: E0 80 and F0 80 would be overlong, ED
    // A0 a surrogate, and F4 90 past U+10FFFF.
    unsigned char secondLo = 0x80, secondHi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondLo = 0xA0;
        if (lead == 0xED)
            secondHi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondLo = 0x90;
        if (lead == 0xF4)
            secondHi = 0x8F;
    } else {
        return 0;
    }
    // The length test must come first, so that a sequence cut off at the end of s is rejected
    // before its later bytes are read.
    if (left < length || byte(1) < secondLo || byte(1) > secondHi)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (!IsContinuation(byte(k)))
            return 0;
    }
    return length;
}

void AppendEscape(std::string& out, unsigned char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default: {
            constexpr char kHex[] = "0123456789abcdef";
            const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            out.append(escaped, sizeof escaped);
        }
    }
}

// The returned view points into buffer, so it is valid only until the buffer is reused or
// destroyed. The longest results, such as -2.2250738585072014e-308, take 24 characters, so 40
// always suffice.
template <class T>
std::string_view Shortest(std::array<char, 40>& buffer, T value) {
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

template <class T>
void AppendReal(std::string& out, T value) {
    // ReadReal accepts only numbers, so when this null is read back, a plain real field keeps its
    // old value and an error is added.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == 0 && std::signbit(value)) {
        // "-0" would parse back as the integer 0 and lose the sign.
        out += "-0.0";
        return;
    }
    std::array<char, 40> buffer{};
    std::string_view text = Shortest(buffer, value);
    if constexpr (std::is_same_v<T, float>) {
        // Readers parse numbers as doubles and narrow them; for a handful of floats that
        // rounds twice and lands on a neighbour. The exact double digits never do.
        double parsed = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), parsed);
        // Repeats the reader's two roundings, decimal to double and then to float. Overwriting the
        // buffer is fine here because text is replaced by the new view at the same time.
        if (static_cast<float>(parsed) != value)
            text = Shortest(buffer, static_cast<double>(value));
    }
    out += text;
}

}  // namespace

// In {"a":1,"b":2} the 1 sets the flag, the key "b" writes the comma and clears it, and so the 2
// follows its colon without one.
void JsonWriter::BeforeValue() {
    if (needComma_)
        text_ += ',';
    needComma_ = false;
}

void JsonWriter::BeginObject() {
    BeforeValue();
    text_ += '{';
}

void JsonWriter::EndObject() {
    text_ += '}';
    // One flag serves every depth: Begin leaves it clear for the first child, and End sets it
    // because the closed container, even an empty one, is a finished value of its parent.
    needComma_ = true;
}

void JsonWriter::BeginArray() {
    BeforeValue();
    text_ += '[';
}

void JsonWriter::EndArray() {
    text_ += ']';
    needComma_ = true;
}

void JsonWriter::Key(std::string_view name) {
    BeforeValue();
    AppendString(text_, name);
    text_ += ':';
}

void JsonWriter::Null() {
    BeforeValue();
    text_ += "null";
    needComma_ = true;
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
    needComma_ = true;
}

void JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    // The longest values, -9223372036854775808 and 18446744073709551615, take 20 characters, so
    // the conversion cannot run out of room.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    text_.append(buffer.data(), result.ptr);
    needComma_ = true;
}

void JsonWriter::UInt(std::uint64_t value) {
    BeforeValue();
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    text_.append(buffer.data(), result.ptr);
    needComma_ = true;
}

void JsonWriter::Float(float value) {
    BeforeValue();
    AppendReal(text_, value);
    needComma_ = true;
}

void JsonWriter::Double(double value) {
    BeforeValue();
    AppendReal(text_, value);
    needComma_ = true;
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendString(text_, value);
    needComma_ = true;
}

std::string JsonWriter::Take() {
    std::string out = std::move(text_);
    // A moved-from string has unspecified content and the comma flag may still be set, so both are
    // reset before the next use.
    Clear();
    return out;
}

void JsonWriter::Clear() {
    text_.clear();
    needComma_ = false;
}

void JsonWriter::AppendString(std::string& out, std::string_view value) {
    out += '"';
    std::size_t runStart = 0;  // bytes that need no change are copied in runs
    std::size_t i = 0;
    while (i < value.size()) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            // A valid sequence is skipped whole and stays in the run. Otherwise only this one byte
            // is replaced and the scan resumes at the next: C3 28 gives U+FFFD and then a plain
            // "(".
            if (const std::size_t length = Utf8SequenceLength(value, i); length > 0) {
                i += length;
                continue;
            }
        }
        // The pending run must go out before the replacement to keep the order. For a"b this
        // copies a, then the escape is added, and the final append copies b.
        out.append(value.data() + runStart, i - runStart);
        if (c >= 0x80) {
            out += kReplacement;
        } else {
            AppendEscape(out, c);
        }
        runStart = ++i;
    }
    out.append(value.data() + runStart, value.size() - runStart);
    out += '"';
}

}  // namespace platform
