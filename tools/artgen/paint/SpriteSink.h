#pragma once
// Where the painters put their pictures: each picture is saved as
// <root>/<group>/<name>.png and entered in the manifest <root>/atlas.json under the name
// "<group>/<name>", with its pixel size, pivot and pixels per unit, so the game loads sprites
// by name. Animations (frame lists with a frame rate) go into the same manifest.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "paint/Canvas.h"

namespace artgen {

// Pictures are drawn at 100 pixels per world unit.
inline constexpr float kPixelsPerUnit = 100.0f;

struct SpriteInfo {
    // Pivot in the picture, 0..1 from its bottom-left corner.
    Vec2 pivot{0.5f, 0.5f};
    // Nine-slice borders in pixels: left, bottom, right, top.
    std::optional<std::array<int, 4>> border;
    // Name (in the same group) of the recolour mask of this picture, if it has one.
    std::string mask;
    // Free words for the loader: "tileable", "tileable-x", "tileable-y", "recolourable"...
    std::vector<std::string> tags;
    // Named points in the picture (pixels from the top-left), written to the manifest in
    // world units from the pivot, y up: where a head sits on a body, where paws print.
    std::vector<std::pair<std::string, Vec2>> anchors;
};

class SpriteSink {
public:
    explicit SpriteSink(std::string root);

    // Saves the picture and records it. A failed save is counted and reported, the entry
    // left out; a repeated name replaces the earlier entry.
    void Add(std::string_view group, std::string_view name, const Canvas& picture,
             const SpriteInfo& info = {});
    // Records an animation of pictures of the group, in order; names must have been added.
    void AddAnimation(std::string_view group, std::string_view name,
                      const std::vector<std::string>& frames, float fps, bool loop);
    // Writes atlas.json; false with the reason when it cannot (or a frame is unknown).
    bool WriteManifest(std::string& error) const;

    int Saved() const { return static_cast<int>(sprites_.size()); }
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    struct Entry {
        std::string name;
        std::string file;
        int width = 0;
        int height = 0;
        SpriteInfo info;
    };
    struct Animation {
        std::string name;
        std::vector<std::string> frames;
        float fps = 0;
        bool loop = false;
    };

    std::string root_;
    std::vector<Entry> sprites_;
    std::vector<Animation> animations_;
    std::vector<std::string> errors_;
};

}  // namespace artgen

namespace artgen {

// The pivot (0..1 from the bottom-left) of a pixel position (from the top-left).
inline Vec2 PivotAt(const Canvas& picture, Vec2 pixel) {
    return {pixel.x / static_cast<float>(picture.Width()),
            1.0f - pixel.y / static_cast<float>(picture.Height())};
}

}  // namespace artgen
