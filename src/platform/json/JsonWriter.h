#pragma once
// Builds compact JSON text (no spaces, no newlines) into one string.
//
// The caller drives the structure: Begin/End pairs must match and every value inside an
// object must follow a Key. The writer only places the commas and colons, so it cannot
// catch a misplaced call; the record writer is the usual driver and always gets it right.
//
// Forms written, which saved data depends on (a later game version must read them):
//  - strings: `"` and `\` are escaped, so are control characters (\b \f \n \r \t, the
//    rest as \u00XX); every other byte of valid UTF-8 is kept as it is. Bytes that are
//    not valid UTF-8 are written as U+FFFD each, so the text always parses again.
//  - integers: plain decimal.
//  - float/double: the shortest decimal that reads back to the same value, in fixed or
//    exponent form, whichever std::to_chars finds shorter ("0.1", "1e+20", "1.5e-07").
//    Whole values carry no fraction ("3"). Negative zero is "-0.0" so its sign survives.
//    A float is checked to read back exactly through a double parse; the rare float
//    whose shortest form does not (7.038531e-26f is one) is written with the digits of
//    its exact double value instead. NaN and infinities have no JSON form: "null".

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);

    const std::string& Text() const { return text_; }
    // Hands the text over and starts empty.
    std::string Take();
    // Starts over, keeping the buffer's capacity for reuse.
    void Clear();

    // The escaped, quoted form of a string, as String() writes it.
    static void AppendString(std::string& out, std::string_view value);

private:
    void BeforeValue();

    std::string text_;
    // Set after a complete value; the next sibling needs a comma first.
    bool needComma_ = false;
};

}  // namespace platform
