/*
 * Parses JSON text, or a whole file, into a tree held on the heap behind impl_. Bad files and bad
 * JSON become the document's error text: ReadFile() checks the file step by step, hands its bytes
 * to Parse() and puts the path in front of the message, and Parse() checks the nesting before the
 * parser runs. Root() gives a node that points into the tree, so the document must outlive it.
 */
#include "platform/json/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

namespace platform {
namespace {

using Tree = nlohmann::ordered_json;

constexpr std::size_t kMaxErrorBytes = 200;

// Depth of the deepest array/object, counted before the parser builds anything so a
// hostile "[[[[..." is refused cheaply. Brackets inside strings are skipped. For text
// that is not JSON the count may be off, but the parser rejects such text anyway.
bool DeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The parser's messages carry an "[json.exception...] " tag and may quote a long token;
// keep one short line, cut on a UTF-8 character boundary.
std::string CleanParseMessage(std::string_view what) {
    if (const auto tagEnd = what.find("] "); what.starts_with("[json.") && tagEnd != what.npos) {
        what.remove_prefix(tagEnd + 2);
    }
    if (what.size() > kMaxErrorBytes) {
        std::size_t cut = kMaxErrorBytes;
        // UTF-8 continuation bytes look like 10xxxxxx. If a two-byte character starts at 199,
        // what[200] is its second byte, so cut steps back to 199 and the whole character is
        // dropped.
        while (cut > 0 && (static_cast<unsigned char>(what[cut]) & 0xC0u) == 0x80u)
            --cut;
        return std::string(what.substr(0, cut)) + "...";
    }
    return std::string(what);
}

}  // namespace

struct JsonDocument::Impl {
    Tree root;
    std::string error;
    bool ok = false;
};

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
// Defaulted here because unique_ptr needs Impl complete to delete it. A move hands over the same
// Impl, so nodes taken from the source stay valid with the new owner, while the source is left
// with a null impl_, which Ok() and Error() allow for.
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument JsonDocument::Parse(std::string_view text) {
    JsonDocument doc;
    if (DeeperThan(text, kMaxDepth)) {
        doc.impl_->error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return doc;
    }
    try {
        doc.impl_->root = Tree::parse(text.begin(), text.end());
        doc.impl_->ok = true;
    } catch (const std::exception& e) {
        doc.impl_->root = nullptr;
        doc.impl_->error = "not valid JSON: " + CleanParseMessage(e.what());
    }
    return doc;
}

JsonDocument JsonDocument::ReadFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    auto fail = [&name](std::string_view why) {
        JsonDocument doc;
        doc.impl_->error = name + ": " + std::string(why);
        return doc;
    };

    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // Tested before ec, which may be set for a missing path as well; the other order could report
    // it as "cannot read".
    if (status.type() == std::filesystem::file_type::not_found)
        return fail("file not found");
    if (ec)
        return fail("cannot read (" + ec.message() + ")");
    if (!std::filesystem::is_regular_file(status))
        return fail("not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec)
        return fail("cannot read (" + ec.message() + ")");
    if (size > kMaxFileBytes)
        return fail("file too large (" + std::to_string(size) + " bytes)");

    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // A file that shrank since its size was taken makes the read fail; an empty one reads fine and
    // is then refused by Parse().
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        return fail("cannot read");
    }

    JsonDocument doc = Parse(text);
    if (!doc.Ok())
        doc.impl_->error = name + ": " + doc.impl_->error;
    return doc;
}

bool JsonDocument::Ok() const {
    return impl_ && impl_->ok;
}

const std::string& JsonDocument::Error() const {
    static const std::string kNone;
    return impl_ ? impl_->error : kNone;
}

JsonNode JsonDocument::Root() const {
    return Ok() ? JsonNode(&impl_->root) : JsonNode();
}

}  // namespace platform
