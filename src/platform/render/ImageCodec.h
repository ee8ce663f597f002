#pragma once
// PNG pictures to and from Image. Nothing here throws: failures return nothing and say why
// in `error` (when given); the caller decides whether and how to log.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/render/Image.h"

namespace platform {

class ImageCodec {
public:
    // Decodes a PNG file's bytes. Anything that is not a PNG is refused ("not a PNG
    // picture"), as is a broken one (the decoder's reason).
    static std::optional<Image> DecodePng(std::span<const std::byte> bytes,
                                          std::string* error = nullptr);
    // Sets the decoder up; after a call on one thread, DecodePng may run on several at once
    // (on different bytes). DecodePng calls it too.
    static void PrepareDecoder();
    // Reads and decodes a PNG file (for tools and tests; game content goes through the
    // asset loader, which checks its paths).
    static std::optional<Image> LoadPng(const std::filesystem::path& file,
                                        std::string* error = nullptr);
    // Writes the picture as a PNG file, replacing one that is there. An empty picture is
    // refused.
    static bool SavePng(const Image& image, const std::filesystem::path& file,
                        std::string* error = nullptr);
};

}  // namespace platform
