/*
 * Checks the text JsonWriter produces for strings, nested structures and numbers. AppendString
 * needs no writer and appends a quoted string to the caller's buffer. The other calls build up
 * text inside a writer, where Text shows it, Take hands it out and leaves the writer empty, and
 * Clear drops it. String results are also parsed with JsonDocument, which shows that the output is
 * valid JSON even for malformed input.
 */
#include "platform/json/JsonWriter.h"

#include "platform/json/JsonDocument.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

struct TextCase {
    const char* label;
    // A std::string and not a C string, because one case contains a NUL byte that would cut it
    // short.
    std::string input;
    std::string written;  // without the quotes
};

TEST(JsonWriter, EscapesStringsAndKeepsUtf8) {
    // U+FFFD in UTF-8. In these cases every byte of a malformed sequence becomes one replacement
    // of its own: the two bytes C0 AF give two, the surrogate ED A0 80 gives three, and the
    // cut-off E2 82 gives two without swallowing the "z" after it.
    const std::string replacement = "\xEF\xBF\xBD";
    const std::vector<TextCase> cases = {
        {"plain", "fish", "fish"},
        {"quote and backslash", R"(say "hi" \o/)", R"(say \"hi\" \\o/)"},
        {"named controls", "\b\f\n\r\t", R"(\b\f\n\r\t)"},
        {"other controls", std::string("\x00\x01\x1f", 3), R"(\u0000\u0001\u001f)"},
        {"slash and delete stay", "a/b\x7f", "a/b\x7f"},
        {"Cyrillic stays", "Привет", "Привет"},
        {"four-byte stays", "\xF0\x9F\x90\xB1", "\xF0\x9F\x90\xB1"},
        {"lone continuation byte", "a\x80z", "a" + replacement + "z"},
        {"overlong slash", "\xC0\xAF", replacement + replacement},
        {"surrogate half", "\xED\xA0\x80", replacement + replacement + replacement},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80",
         std::string(replacement) + replacement + replacement + replacement},
        {"cut short at the end", "ok\xE2\x82", "ok" + replacement + replacement},
        {"cut short before ASCII", "\xE2\x82z", replacement + replacement + "z"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string out;
        JsonWriter::AppendString(out, c.input);
        EXPECT_EQ(out, "\"" + c.written + "\"");
        // whatever went in, the text parses back; without escapes it reads as written
        const JsonDocument doc = JsonDocument::Parse(out);
        ASSERT_TRUE(doc.Ok()) << doc.Error();
        // Parsing decodes escapes, so the parsed value equals the written form only when that form
        // has no backslash.
        if (c.written.find('\\') == std::string::npos) {
            EXPECT_EQ(doc.Root().GetString(), c.written);
        }
    }
}

TEST(JsonWriter, EscapedStringsReadBackExactly) {
    std::string everyByte;
    // Starts at 1 and runs through all of ASCII; the NUL is added below with an explicit length,
    // since a plain "\0" literal would append nothing.
    for (int c = 1; c < 128; ++c)
        everyByte += static_cast<char>(c);
    everyByte += std::string("\0", 1) + "Кот";
    std::string out;
    JsonWriter::AppendString(out, everyByte);
    const JsonDocument doc = JsonDocument::Parse(out);
    ASSERT_TRUE(doc.Ok()) << doc.Error();
    EXPECT_EQ(doc.Root().GetString(), everyByte);
}

TEST(JsonWriter, PlacesCommasAndColonsInNestedStructures) {
    JsonWriter w;
    w.BeginObject();
    w.Key("a");
    // The value after a key takes no comma, and neither does the first element. Later siblings do,
    // including those that follow an empty array or object.
    w.BeginArray();
    w.Int(1);
    w.BeginArray();
    w.EndArray();
    w.BeginObject();
    w.EndObject();
    w.Null();
    w.EndArray();
    // Keys are escaped like string values: the quote in this one comes out as \".
    w.Key("b\"");
    w.Bool(false);
    w.Key("c");
    w.UInt(std::numeric_limits<std::uint64_t>::max());
    w.EndObject();
    EXPECT_EQ(w.Text(), R"({"a":[1,[],{},null],"b\"":false,"c":18446744073709551615})");

    EXPECT_EQ(w.Take(), R"({"a":[1,[],{},null],"b\"":false,"c":18446744073709551615})");
    EXPECT_EQ(w.Text(), "");
    w.String("x");  // no comma carried over from before
    EXPECT_EQ(w.Text(), R"("x")");
    // Clear has to forget the earlier value as well as its text, or -5 would be written as a
    // second element after "x".
    w.Clear();
    w.Int(-5);
    EXPECT_EQ(w.Text(), "-5");
}

TEST(JsonWriter, WritesRealsInTheirShortestForm) {
    struct RealCase {
        double value;
        const char* written;
    };
    // The shorter of plain and exponent form wins: 1e20 takes 5 characters instead of 21 digits,
    // while 123456789012345680 needs 18 against 22 with an exponent. Negative zero keeps its sign,
    // and NaN and the infinities become null because JSON has no number for them.
    const std::vector<RealCase> doubles = {
        {0.0, "0"},
        {-0.0, "-0.0"},
        {1.0, "1"},
        {-42.0, "-42"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e20, "1e+20"},
        {1.5e-7, "1.5e-07"},
        {123456789012345680.0, "123456789012345680"},
        {-2.5e+27, "-2.5e+27"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const RealCase& c : doubles) {
        JsonWriter w;
        w.Double(c.value);
        EXPECT_EQ(w.Text(), c.written);
    }
    struct FloatCase {
        float value;
        const char* written;
    };
    // Digits are chosen for float precision. Widened to double first, 0.1f would come out as
    // 0.10000000149011612.
    const std::vector<FloatCase> floats = {
        {0.1f, "0.1"},
        {-0.0f, "-0.0"},
        {16777216.0f, "16777216"},
        {3.4028235e38f, "3.4028235e+38"},
        {0.3f, "0.3"},
        {std::numeric_limits<float>::infinity(), "null"},
    };
    for (const FloatCase& c : floats) {
        JsonWriter w;
        w.Float(c.value);
        EXPECT_EQ(w.Text(), c.written);
    }
    // the one float whose shortest text misreads through a double takes the double digits
    JsonWriter w;
    w.Float(7.038531e-26f);
    EXPECT_NE(w.Text(), "7.038531e-26");
    // Eight characters are enough to tell the double digits, 7.038530..., from the float's short
    // form, 7.038531.
    EXPECT_EQ(w.Text().substr(0, 8), "7.038530");
}

}  // namespace
}  // namespace platform
