#pragma once
// TrueType fonts from the assets folder, opened once per (file, size), and strings
// rasterised with them. A font that cannot be loaded is logged once and then stays
// unavailable (no retry every frame).

#include <memory>
#include <optional>
#include <string_view>

#include "platform/render/Image.h"
#include "platform/render/TextAnchor.h"

namespace platform {

class AssetLoader;

class FontLibrary {
public:
    // Keeps a reference to the loader, which must outlive the library.
    explicit FontLibrary(const AssetLoader& assets);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when the TrueType engine could not start (logged): nothing rasterises then.
    bool Available() const;

    // The string in white, its coverage in the alpha channel, tightly sized to the lines
    // (the height is a whole number of line heights). "\n" breaks lines; wrapWidth > 0 also
    // breaks them at that many pixels; several lines are aligned by `align`. Nothing for an
    // empty string, a size below 1 or an unavailable font.
    std::optional<Image> Rasterize(std::string_view font, int pixelSize, std::string_view text,
                                   int wrapWidth, HorizontalAlign align);

    // The distance between two lines' baselines; 0 when the font is unavailable.
    int LineHeight(std::string_view font, int pixelSize);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
