/*
 * Does the non-template half of record reading: each typed reader checks the node's kind, then any
 * range, and sets the caller's value only when both pass. A failed check ends in Fail, which puts
 * the prefix and the current path before the message and hands it to the result. The path is one
 * shared string: the header's templates extend it through PushName or PushIndex before a nested
 * read and cut it back to the returned length afterwards.
 */
#include "platform/json/JsonRecordReader.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {

// Doubles below this magnitude round to a finite float (FLT_MAX plus half its step).
constexpr double kFloatRoundingLimit = 0x1.ffffffp+127;

}  // namespace

JsonRecordReader::JsonRecordReader(JsonReadResult& result, std::string errorPrefix)
    : result_(result), prefix_(std::move(errorPrefix)) {}

bool JsonRecordReader::ReadBool(JsonNode node, bool& value) {
    if (!Expect(node, JsonType::Bool))
        return false;
    value = *node.GetBool();
    return true;
}

bool JsonRecordReader::ReadSigned(JsonNode node, std::int64_t lo, std::int64_t hi,
                                  std::int64_t& value) {
    if (!Expect(node, JsonType::Number))
        return false;
    const auto wide = node.GetInt64();
    // An empty wide means a fraction or a number beyond 64 bits. The bounds then apply the field's
    // own limits: 300 for a signed 8-bit field fails against -128 to 127.
    if (!wide || *wide < lo || *wide > hi) {
        NotInRange(node, std::to_string(lo) + " to " + std::to_string(hi));
        return false;
    }
    value = *wide;
    return true;
}

bool JsonRecordReader::ReadUnsigned(JsonNode node, std::uint64_t hi, std::uint64_t& value) {
    if (!Expect(node, JsonType::Number))
        return false;
    const auto wide = node.GetUInt64();
    if (!wide || *wide > hi) {
        NotInRange(node, "0 to " + std::to_string(hi));
        return false;
    }
    value = *wide;
    return true;
}

bool JsonRecordReader::ReadReal(JsonNode node, bool singlePrecision, double& value) {
    if (!Expect(node, JsonType::Number))
        return false;
    double real = *node.GetDouble();
    // The parser turns 1e999 into infinity; a float field also refuses what a float
    // cannot hold, since narrowing such a double is undefined.
    if (!std::isfinite(real) || (singlePrecision && std::fabs(real) >= kFloatRoundingLimit)) {
        Fail(node.Dump() + " is out of range for " + (singlePrecision ? "a float" : "a double"));
        return false;
    }
    // Only values just above FLT_MAX that still round down to it get here. Clamping them first,
    // with the sign kept, makes the caller's cast to float well defined.
    if (singlePrecision && std::fabs(real) > std::numeric_limits<float>::max()) {
        real = std::copysign(static_cast<double>(std::numeric_limits<float>::max()), real);
    }
    value = real;
    return true;
}

bool JsonRecordReader::ReadString(JsonNode node, std::string& value) {
    if (!Expect(node, JsonType::String))
        return false;
    value.assign(*node.GetString());
    return true;
}

bool JsonRecordReader::Expect(JsonNode node, JsonType type) {
    if (node.Is(type))
        return true;
    Fail("expected " + std::string(DescribeJsonType(type)) + ", got " +
         std::string(DescribeJsonType(node.Type())));
    return false;
}

void JsonRecordReader::NotInRange(JsonNode node, std::string_view range) {
    const double real = node.GetDouble().value_or(0.0);
    // For an integer field, 2.5 is reported as not whole, while 300 in a small field or an
    // infinite 1e999 gets the range text.
    if (std::isfinite(real) && std::trunc(real) != real) {
        Fail("expected a whole number, got " + node.Dump());
    } else {
        Fail(node.Dump() + " is out of range (" + std::string(range) + ")");
    }
}

void JsonRecordReader::Fail(std::string_view what) {
    std::string text = prefix_;
    text += path_.empty() ? std::string_view("top level") : std::string_view(path_);
    text += ": ";
    text += what;
    result_.AddError(std::move(text));
}

std::size_t JsonRecordReader::PushName(std::string_view name) {
    const std::size_t mark = path_.size();
    // Only a name after something else takes a dot, so "Items", index 2 and "count" build
    // Items[2].count.
    if (!path_.empty())
        path_ += '.';
    path_ += name;
    return mark;
}

std::size_t JsonRecordReader::PushIndex(std::size_t index) {
    const std::size_t mark = path_.size();
    path_ += '[';
    path_ += std::to_string(index);
    path_ += ']';
    return mark;
}

}  // namespace platform
