#pragma once
// The game's pictures by name ("UI/panel", "Cat/ginger_body_run_0"), as the art manifest
// (Sprites/atlas.json) lists them: each entry names its PNG file under Sprites/, its size,
// pivot (0..1 from the bottom-left corner), pixels per unit and, for UI frames, a nine-slice
// border (left, bottom, right, top in pixels).
//
// Load() reads the manifest; entries that do not make sense (no file, a size that is not
// positive, a border wider than the picture, a pivot or scale that is not a number) are
// logged and left out, the rest load. Get() makes the sprite on first use (the texture
// through the TextureLibrary) and keeps it: asking again gives the same sprite. A name the
// manifest does not list, or whose picture cannot be loaded or is smaller than the listed
// size, is logged once and gives null from then on. Main thread only.
//
// This is the game's one store of pictures: sprites made in code (tests, tools) are added
// to it by name rather than kept in a second table, and scene code asks the current
// library (SetCurrent) for every picture by name.

#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/PictureFileReader.h"
#include "platform/render/Sprite.h"
#include "platform/time/Time.h"

namespace platform {

class AssetLoader;
class TextureLibrary;

class SpriteLibrary {
public:
    static constexpr std::string_view kManifest = "Sprites/atlas.json";
    static constexpr std::string_view kFolder = "Sprites/";

    // Keeps references to both, which must outlive the library.
    SpriteLibrary(TextureLibrary& textures, const AssetLoader& assets)
        : textures_(textures), assets_(assets) {}
    // A library that is the current one stops being it, so no lookup reaches it once gone.
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The library scene code looks pictures up in, or null (headless: scenes are built
    // without pictures). Setting does not transfer ownership.
    static SpriteLibrary* Current();
    static void SetCurrent(SpriteLibrary* library);

    // Makes a library current for as long as it lives, then none.
    class ScopedCurrent {
    public:
        explicit ScopedCurrent(SpriteLibrary& library) { SetCurrent(&library); }
        ~ScopedCurrent() { SetCurrent(nullptr); }
        ScopedCurrent(const ScopedCurrent&) = delete;
        ScopedCurrent& operator=(const ScopedCurrent&) = delete;
    };

    // Replaces the entries with the manifest's. False (logged) when the manifest cannot be
    // read or is not an object with a "sprites" object; the library is empty then.
    // Sprites added by hand are dropped too.
    bool Load(std::string_view manifest = kManifest);
    // Lists a sprite made in code under the name, replacing a manifest entry or an earlier
    // addition of that name. Get returns exactly this sprite; a null sprite makes the name
    // give null without logging. An empty name is ignored.
    void Add(std::string name, SpritePtr sprite);

    // Null for an empty name (nothing asked, nothing logged).
    SpritePtr Get(std::string_view name);

    // Start-up: the pictures of sprites first asked for between these two are decoded
    // together, on several threads, when the batch ends. Meanwhile Get gives the sprite at
    // once (its size, pivot and border from the manifest) without a texture; EndBatch gives
    // it its texture. A picture that cannot be loaded then is logged as Get would, its
    // sprite draws nothing and the name gives null from then on. Batches do not nest.
    //
    // AtFirstDraw (the window's start) decodes nothing then: each sprite of the batch gets
    // its texture when it is first drawn (Drawable), so the first frame waits only on the
    // pictures it shows and a picture never shown takes no memory. Meanwhile the files are
    // read once on a thread of lowest priority (PictureFileReader), so that first draw
    // reads them from the system's file cache instead of waiting on the disk.
    enum class BatchEnd { DecodeNow, AtFirstDraw };
    void BeginBatch() { batching_ = true; }
    void EndBatch(BatchEnd how = BatchEnd::DecodeNow);

    // Whether the sprite can be drawn now. A sprite left for its first draw gets its
    // texture here (main thread; logged as Get would when its picture cannot be loaded,
    // and it draws nothing from then on). The draw lists ask before drawing a sprite.
    static bool Drawable(const Sprite& sprite) {
        sprite.lastShown = Time::FrameCount();
        return sprite.texture != 0 || (sprite.deferred && LoadDeferred(sprite));
    }
    // The window's game: pictures of at least kDropBytes not asked to draw for `idleFrames`
    // frames (those of rooms left behind, of screens closed) give their textures back and
    // are left for their next draw again, which decodes them anew. A file several sprites
    // share goes only when none of them was shown. Sprites added by hand stay. Call it
    // between frames, never between building a draw list and drawing it. The number of
    // pictures released.
    static constexpr std::size_t kDropBytes = 64 * 1024;
    // The files of the sprites named in `keep` stay, shown or not.
    std::size_t DropUnshown(std::uint64_t idleFrames, std::span<const std::string> keep = {});
    // A picture about to be needed: decoded now where it is left for its first draw, and
    // counted as shown this frame (so DropUnshown keeps it). True when it decoded one;
    // a name not listed, or whose picture fails, is logged as Get would log it.
    bool Prepare(std::string_view name);
    // Sprites left for their first draw that have not been drawn yet.
    std::size_t DeferredCount() const;
    bool Has(std::string_view name) const { return entries_.contains(name); }
    // The listed names, sorted.
    std::vector<std::string_view> Names() const;
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::string file;  // under Sprites/
        int width = 0;
        int height = 0;
        Vec2 pivot{0.5f, 0.5f};
        float pixelsPerUnit = 100.0f;
        SpriteBorder border;
        SpritePtr sprite;
        bool failed = false;
        // Left for its first draw: the sprite handed out.
        std::shared_ptr<Sprite> deferred;
    };

    static bool LoadDeferred(const Sprite& sprite);
    bool LoadNow(Entry& e);
    void LeaveForFirstDraw(const std::vector<std::string>& paths);

    TextureLibrary& textures_;
    const AssetLoader& assets_;
    std::map<std::string, Entry, std::less<>> entries_;
    // The manifest's files, marked by DropUnshown (kept here so that it allocates nothing).
    struct FileUse {
        bool large = false;
        bool keep = false;
        bool released = false;
    };
    std::map<std::string, FileUse, std::less<>> files_;
    std::map<std::string, bool, std::less<>> unknownLogged_;
    bool batching_ = false;
    // What was asked for in the batch: the name and the sprite handed out.
    std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> pending_;
    std::unique_ptr<PictureFileReader> reader_;
};

}  // namespace platform
