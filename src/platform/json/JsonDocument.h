#pragma once
// A parsed JSON text: owns the tree that JsonNode views point into.
//
// Used directly for content files (room templates, item catalogues, phrase tables) and
// underneath the record reader. Parsing is strict JSON (no comments, no trailing commas,
// nothing after the value; a leading UTF-8 byte order mark is skipped). Nothing here
// throws: a failed parse gives a document whose Ok() is false and whose Error() says why.

#include "platform/json/JsonNode.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class JsonDocument {
public:
    // Arrays and objects nested deeper than this are refused, so hostile input cannot
    // make later recursive walks (ours or the game's) blow the stack.
    static constexpr int kMaxDepth = 64;
    // Files larger than this are refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

    // An empty document: not Ok, empty Error, missing Root.
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // Any JSON value is accepted at the top level; callers check Root().Type().
    // Errors read "not valid JSON: <where and why>" or "nested deeper than 64 levels".
    static JsonDocument Parse(std::string_view text);
    // Reads and parses a whole file. Every error starts with the path as given:
    // "<path>: file not found", "<path>: cannot read", "<path>: not valid JSON: ...".
    static JsonDocument ReadFile(const std::filesystem::path& file);

    bool Ok() const;
    // One line; empty when Ok.
    const std::string& Error() const;
    // The top-level value; missing unless Ok.
    JsonNode Root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
