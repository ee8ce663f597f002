/*
 * Parses JSON text into a JsonDocument and walks it through JsonNode handles. The tests fix three
 * promises callers can lean on: a lookup that finds nothing gives a missing node that can be
 * queried further, a getter gives a value only when kind and range fit, and a failed parse leaves
 * a short one-line error and no root. Limits on nesting depth, byte order marks, escapes and
 * moving a document are covered as well.
 */
#include "platform/json/JsonDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(JsonDocument, WalksAContentFileInTextOrder) {
    const JsonDocument doc = JsonDocument::Parse(R"({
        "name": "kitchen", "width": 12, "dark": false, "door": null,
        "tiles": [1, "two", [3], {}],
        "spawn": {"x": 1.5, "y": -2}
    })");
    // Stops the test here on a failed parse, as the lookups below would only repeat the failure.
    ASSERT_TRUE(doc.Ok()) << doc.Error();
    EXPECT_TRUE(doc.Error().empty());
    const JsonNode root = doc.Root();
    ASSERT_EQ(root.Type(), JsonType::Object);

    // This is the order of the text and not alphabetical, so a container that sorts its keys would
    // fail here.
    const std::vector<std::string_view> keys = {"name", "width", "dark", "door", "tiles", "spawn"};
    ASSERT_EQ(root.Size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(root.KeyAt(i), keys[i]);
        // Access by index and by name must reach the same value. Comparing the dumps covers nested
        // values as well.
        EXPECT_EQ(root.At(i).Dump(), root.Find(keys[i]).Dump());
    }
    EXPECT_EQ(root.Find("name").GetString(), "kitchen");
    EXPECT_EQ(root.Find("width").GetInt64(), 12);
    EXPECT_EQ(root.Find("dark").GetBool(), false);
    EXPECT_EQ(root.Find("door").Type(), JsonType::Null);
    EXPECT_EQ(root.Find("spawn").Find("x").GetDouble(), 1.5);

    const JsonNode tiles = root.Find("tiles");
    ASSERT_EQ(tiles.Size(), 4u);
    EXPECT_EQ(tiles.At(0).Type(), JsonType::Number);
    EXPECT_EQ(tiles.At(1).Type(), JsonType::String);
    EXPECT_EQ(tiles.At(2).Type(), JsonType::Array);
    EXPECT_EQ(tiles.At(3).Type(), JsonType::Object);
    EXPECT_EQ(tiles.KeyAt(0), "");  // arrays have no keys
    // Dump leaves out the spaces of the source text.
    EXPECT_EQ(root.Find("spawn").Dump(), R"({"x":1.5,"y":-2})");
}

TEST(JsonDocument, LookupsThatFindNothingGiveMissingNodes) {
    const JsonDocument doc = JsonDocument::Parse(R"({"list":[1],"n":5})");
    const JsonNode root = doc.Root();
    // Covers a chain that goes on after a miss, an index one past the end of an array and of an
    // object, a name looked up in an array ("0" is not taken as an index), and both lookups on a
    // number. A long path therefore needs one check at its end.
    const std::vector<JsonNode> missing = {
        root.Find("absent"),
        root.Find("absent").Find("deeper").At(3),
        root.Find("list").At(1),
        root.Find("list").Find("0"),
        root.Find("n").Find("x"),
        root.Find("n").At(0),
        root.At(2),
        JsonNode(),
    };
    for (const JsonNode& node : missing) {
        EXPECT_FALSE(node.Exists());
        EXPECT_EQ(node.Type(), JsonType::Missing);
        EXPECT_EQ(node.Size(), 0u);
        EXPECT_EQ(node.GetInt64(), std::nullopt);
        EXPECT_EQ(node.GetString(), std::nullopt);
        EXPECT_EQ(node.Dump(), "");
    }
    EXPECT_EQ(root.KeyAt(2), "");
    // a getter of the wrong kind is empty too
    EXPECT_EQ(root.Find("n").GetString(), std::nullopt);
    // The number 5 is not converted to true, nor an array to a number.
    EXPECT_EQ(root.Find("n").GetBool(), std::nullopt);
    EXPECT_EQ(root.Find("list").GetDouble(), std::nullopt);
}

TEST(JsonDocument, NumberGettersGiveOnlyWhatFitsExactly) {
    // An empty optional means that the getter must refuse the number.
    struct NumberCase {
        const char* text;
        std::optional<std::int64_t> asInt64;
        std::optional<std::uint64_t> asUInt64;
        double asDouble;
    };
    constexpr auto kMinInt64 = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMaxUInt64 = std::numeric_limits<std::uint64_t>::max();
    // What counts is the value, not the notation: 3.0 and 1e3 are whole numbers.
    // 9223372036854775808 is one above the int64 maximum, so only the unsigned getter takes it.
    // 18446744073709551615 is 2^64 - 1, which no double can hold, so GetDouble gives the nearest
    // one, 2^64.
    const std::vector<NumberCase> cases = {
        {"3", 3, 3u, 3.0},
        {"-3", -3, std::nullopt, -3.0},
        {"3.0", 3, 3u, 3.0},
        {"1e3", 1000, 1000u, 1000.0},
        {"3.5", std::nullopt, std::nullopt, 3.5},
        {"-0.0", 0, 0u, -0.0},
        {"-9223372036854775808", kMinInt64, std::nullopt, -0x1p63},
        {"9223372036854775808", std::nullopt, 9223372036854775808u, 0x1p63},
        {"18446744073709551615", std::nullopt, kMaxUInt64, 0x1p64},
        {"1e300", std::nullopt, std::nullopt, 1e300},
    };
    for (const NumberCase& c : cases) {
        // Names the failing text in the output, since all cases share the same lines.
        SCOPED_TRACE(c.text);
        const JsonDocument doc = JsonDocument::Parse(c.text);
        ASSERT_TRUE(doc.Ok()) << doc.Error();
        EXPECT_EQ(doc.Root().Type(), JsonType::Number);
        EXPECT_EQ(doc.Root().GetInt64(), c.asInt64);
        EXPECT_EQ(doc.Root().GetUInt64(), c.asUInt64);
        EXPECT_EQ(doc.Root().GetDouble(), c.asDouble);
    }
}

TEST(JsonDocument, RefusesNestingDeeperThanTheLimit) {
    // A depth of 3 gives "[[[]]]".
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    // Exactly the limit is accepted and one level more is refused.
    EXPECT_TRUE(JsonDocument::Parse(nested(JsonDocument::kMaxDepth)).Ok());
    const JsonDocument tooDeep = JsonDocument::Parse(nested(JsonDocument::kMaxDepth + 1));
    EXPECT_FALSE(tooDeep.Ok());
    // The number is spelled out, so a change of kMaxDepth has to change this text too.
    EXPECT_EQ(tooDeep.Error(), "nested deeper than 64 levels");
    EXPECT_FALSE(tooDeep.Root().Exists());

    // objects count as levels too, brackets inside strings do not
    std::string objects;
    // The <= makes kMaxDepth + 1 levels, matched by as many closing braces below.
    for (int i = 0; i <= JsonDocument::kMaxDepth; ++i)
        objects += R"({"a":)";
    objects += '1';
    objects.append(JsonDocument::kMaxDepth + 1, '}');
    EXPECT_FALSE(JsonDocument::Parse(objects).Ok());
    // The real depth is 1. The escaped quote matters: a scan that took it for the end of the
    // string would count the brackets after it.
    EXPECT_TRUE(JsonDocument::Parse(R"(["[[[[\"[[[[)" + std::string(100, '[') + R"("])").Ok());

    // the kind of input the limit is there for: far too deep to walk recursively
    EXPECT_FALSE(JsonDocument::Parse(std::string(1'000'000, '[')).Ok());
}

TEST(JsonDocument, ParseErrorsAreShortSingleLines) {
    const std::vector<std::string> broken = {
        "",
        "{",
        R"({"a":1,})",
        "[1 2]",
        "{'a':1}",
        "tru",
        "1 2",
        "\"unterminated " + std::string(5000, 'x'),
        "\"\xFF\"",  // not UTF-8
        "// comment\n{}",
    };
    for (const std::string& text : broken) {
        // Cut to 40 characters so that the 5000-character case does not flood the output.
        SCOPED_TRACE(text.substr(0, 40));
        const JsonDocument doc = JsonDocument::Parse(text);
        EXPECT_FALSE(doc.Ok());
        EXPECT_FALSE(doc.Root().Exists());
        EXPECT_TRUE(doc.Error().starts_with("not valid JSON: ")) << doc.Error();
        EXPECT_EQ(doc.Error().find('\n'), std::string::npos) << doc.Error();
        // The long unterminated string tests this bound: the message must not quote its input in
        // full.
        EXPECT_LT(doc.Error().size(), 300u) << doc.Error();
    }
}

TEST(JsonDocument, SkipsAByteOrderMarkAndDecodesEscapes) {
    const JsonDocument doc =
        JsonDocument::Parse("\xEF\xBB\xBF{\"cat\":\"\\u041a\\u043e\\u0442 \\ud83d\\udc31\\n\"}");
    ASSERT_TRUE(doc.Ok()) << doc.Error();
    EXPECT_EQ(doc.Root().Find("cat").GetString(), "Кот \xF0\x9F\x90\xB1\n");
}

TEST(JsonDocument, NodesSurviveMovingTheDocument) {
    JsonDocument doc = JsonDocument::Parse(R"({"a":[10,20]})");
    const JsonNode list = doc.Root().Find("a");
    // The node was taken before the move, so it must not depend on the address of the doc object.
    JsonDocument moved = std::move(doc);
    EXPECT_EQ(list.At(1).GetInt64(), 20);
    EXPECT_TRUE(moved.Ok());
    // A document that never parsed anything behaves like a failed one.
    EXPECT_FALSE(JsonDocument().Ok());
    EXPECT_FALSE(JsonDocument().Root().Exists());
}

}  // namespace
}  // namespace platform
