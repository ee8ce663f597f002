/*
 * Turns a JSON manifest into sprites found by name and decides when their textures are made. Load
 * fills the entries, and Get makes a sprite at once or, while batching, hands out one without a
 * texture. EndBatch then fills those in together or leaves them for LoadDeferred and Prepare, and
 * DropUnshown puts large idle ones back into that waiting state. Sprites already handed out are
 * changed in place, so their holders see a texture come or go without asking again.
 */
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "platform/assets/AssetLoader.h"
#include "platform/json/JsonDocument.h"
#include "platform/log/Log.h"
#include "platform/render/TextureLibrary.h"

namespace platform {
namespace {

// Empty when the node gives no integer or one outside [min, max]. The range is checked in 64 bits,
// so the cast to int loses nothing.
std::optional<int> WholeNumber(const JsonNode& node, int min, int max) {
    const auto v = node.GetInt64();
    if (!v || *v < min || *v > max)
        return std::nullopt;
    return static_cast<int>(*v);
}

// Returns a reference to the one process-wide pointer, so that reading and setting share it. It is
// null until set and does not own the library.
SpriteLibrary*& CurrentLibrary() {
    static SpriteLibrary* current = nullptr;
    return current;
}

std::optional<float> Finite(const JsonNode& node) {
    const auto v = node.GetDouble();
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return static_cast<float>(*v);
}

}  // namespace

// Clears the pointer only if it is this library, so destroying another one leaves the current one
// in place. LoadDeferred would otherwise follow a dangling pointer.
SpriteLibrary::~SpriteLibrary() {
    if (CurrentLibrary() == this)
        CurrentLibrary() = nullptr;
}

SpriteLibrary* SpriteLibrary::Current() {
    return CurrentLibrary();
}

void SpriteLibrary::SetCurrent(SpriteLibrary* library) {
    CurrentLibrary() = library;
}

// A null sprite is stored as a failed entry, so Get returns null for the name without logging it
// as unknown. Entries added here have no file, which makes DropUnshown pass over them.
void SpriteLibrary::Add(std::string name, SpritePtr sprite) {
    if (name.empty())
        return;
    Entry entry;
    entry.failed = sprite == nullptr;
    entry.sprite = std::move(sprite);
    entries_.insert_or_assign(std::move(name), std::move(entry));
}

bool SpriteLibrary::Load(std::string_view manifest) {
    // Cleared before the manifest is read: a load that fails leaves the library empty, and sprites
    // given to Add before are gone too.
    entries_.clear();
    files_.clear();
    const JsonDocument doc = assets_.LoadData(manifest);
    if (!doc.Ok()) {
        if (!doc.Error().empty())
            Log::Error("Sprite manifest: " + doc.Error());
        return false;
    }
    const JsonNode sprites = doc.Root().Find("sprites");
    if (!sprites.Is(JsonType::Object)) {
        Log::Error("Sprite manifest \"" + std::string(manifest) + "\": no \"sprites\" object");
        return false;
    }
    constexpr int kMaxSide = 16384;
    // A bad entry is logged and skipped, and the rest still load.
    for (std::size_t i = 0; i < sprites.Size(); ++i) {
        const std::string name(sprites.KeyAt(i));
        const JsonNode e = sprites.At(i);
        const auto bad = [&](std::string_view why) {
            Log::Error("Sprite manifest entry \"" + name + "\": " + std::string(why));
        };
        Entry entry;
        const auto file = e.Find("file").GetString();
        const auto width = WholeNumber(e.Find("width"), 1, kMaxSide);
        const auto height = WholeNumber(e.Find("height"), 1, kMaxSide);
        if (!file || file->empty()) {
            bad("no file");
            continue;
        }
        if (!width || !height) {
            bad("width and height must be whole numbers from 1");
            continue;
        }
        entry.file.assign(*file);
        entry.width = *width;
        entry.height = *height;
        if (const JsonNode pivot = e.Find("pivot"); pivot.Exists()) {
            // Any size other than 2 leaves both values empty, so extra numbers are refused as well
            // as missing ones. The values are not limited to 0..1.
            const auto px = pivot.Size() == 2 ? Finite(pivot.At(0)) : std::nullopt;
            const auto py = pivot.Size() == 2 ? Finite(pivot.At(1)) : std::nullopt;
            if (!px || !py) {
                bad("pivot must be two numbers");
                continue;
            }
            entry.pivot = {*px, *py};
        }
        if (const JsonNode ppu = e.Find("pixelsPerUnit"); ppu.Exists()) {
            const auto v = Finite(ppu);
            if (!v || *v <= 0.0f) {
                bad("pixelsPerUnit must be a number above 0");
                continue;
            }
            entry.pixelsPerUnit = *v;
        }
        if (const JsonNode border = e.Find("border"); border.Exists()) {
            // With a size other than 4 the loop does not run, and the test below stops at the
            // empty b[0] before any value is read. The order is left, bottom, right, top. In a
            // picture 64 wide, left 40 and right 24 just fit, while 40 and 30 make 70 and are
            // refused.
            std::optional<int> b[4];
            for (std::size_t k = 0; k < 4 && border.Size() == 4; ++k)
                b[k] = WholeNumber(border.At(k), 0, kMaxSide);
            if (!b[0] || !b[1] || !b[2] || !b[3] || *b[0] + *b[2] > entry.width ||
                *b[1] + *b[3] > entry.height) {
                bad("border must be four whole numbers that fit in the picture");
                continue;
            }
            entry.border = {*b[0], *b[1], *b[2], *b[3]};
        }
        // One record per file, however many sprites name it; DropUnshown gathers its verdict
        // there.
        files_.try_emplace(entry.file);
        // When a name occurs twice, the later valid entry wins.
        entries_.insert_or_assign(name, std::move(entry));
    }
    return true;
}

SpritePtr SpriteLibrary::Get(std::string_view name) {
    if (name.empty())
        return nullptr;
    const auto found = entries_.find(name);
    if (found == entries_.end()) {
        // The insertion succeeds only the first time, so each unknown name is logged once.
        if (unknownLogged_.try_emplace(std::string(name), true).second)
            Log::Error("Sprite \"" + std::string(name) + "\": not in the sprite manifest");
        return nullptr;
    }
    Entry& e = found->second;
    // A failure is remembered like a success, so a broken picture is not tried again at every
    // call.
    if (e.sprite || e.failed)
        return e.sprite;
    if (batching_) {
        // The caller, the entry and pending_ share this one object. It has the manifest's size but
        // no texture, and EndBatch can later complete it for everyone who holds it.
        auto sprite = std::make_shared<Sprite>();
        sprite->name.assign(name);
        sprite->rect = {0, 0, e.width, e.height};
        sprite->pivot = e.pivot;
        sprite->pixelsPerUnit = e.pixelsPerUnit;
        sprite->border = e.border;
        e.sprite = sprite;
        pending_.emplace_back(std::string(name), sprite);
        return sprite;
    }
    const std::string path = std::string(kFolder) + e.file;
    SpritePtr made =
        textures_.MakeSprite(path, {0, 0, e.width, e.height}, e.pivot, e.pixelsPerUnit);
    if (!made) {
        e.failed = true;  // the texture library logged why
        return nullptr;
    }
    // Copied because the texture library's sprite is const, while the name and border are still to
    // be set. Creating the copy as non-const is also what lets DropUnshown cast const away later.
    auto sprite = std::make_shared<Sprite>(*made);
    sprite->name.assign(name);
    sprite->border = e.border;
    e.sprite = std::move(sprite);
    return e.sprite;
}

void SpriteLibrary::EndBatch(BatchEnd how) {
    batching_ = false;
    std::vector<std::string> paths;
    paths.reserve(pending_.size());
    // A Load or Add meanwhile replaced the entries: those names are left as they are now.
    std::erase_if(pending_, [this](const auto& p) {
        const auto found = entries_.find(p.first);
        return found == entries_.end() || found->second.sprite != p.second;
    });
    // Each name left in pending_ has an entry, so the lookups from here on need no check. paths[i]
    // belongs to pending_[i], and both must keep the same order.
    for (const auto& [name, sprite] : pending_)
        paths.push_back(std::string(kFolder) + entries_.find(name)->second.file);
    if (how == BatchEnd::AtFirstDraw) {
        LeaveForFirstDraw(paths);
        return;
    }
    // Decoded pictures go to the texture library, so the textures are made as Get makes
    // them; what could not be decoded is loaded there again, which logs why.
    textures_.Preload(paths);
    Log::Info("Sprites: " + std::to_string(paths.size()) + " pictures loaded together");
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Entry& e = entries_.find(pending_[i].first)->second;
        SpritePtr made =
            textures_.MakeSprite(paths[i], {0, 0, e.width, e.height}, e.pivot, e.pixelsPerUnit);
        if (!made) {
            e.failed = true;
            e.sprite = nullptr;  // the copy handed out keeps no texture: it draws nothing
            continue;
        }
        // Written into the object handed out during the batch, not into a new one.
        pending_[i].second->texture = made->texture;
        pending_[i].second->rect = made->rect;
    }
    pending_.clear();
}

void SpriteLibrary::LeaveForFirstDraw(const std::vector<std::string>& paths) {
    // The reader only gives a head start: a file left out of this list still goes through the
    // texture library in LoadNow.
    std::vector<std::filesystem::path> files;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Entry& e = entries_.find(pending_[i].first)->second;
        // A second, mutable handle on the object in e.sprite. While it is set, the entry counts as
        // waiting for its first draw.
        e.deferred = pending_[i].second;
        e.deferred->deferred = true;
        // An unsafe path is not read here: the first draw asks the asset loader, which logs.
        if (AssetLoader::IsSafeRelativePath(paths[i]) && !assets_.Root().empty())
            files.push_back(assets_.Root() / std::filesystem::path(paths[i]));
    }
    reader_ = std::make_unique<PictureFileReader>(std::move(files), AssetLoader::kMaxFileBytes);
    Log::Info("Sprites: " + std::to_string(pending_.size()) +
              " pictures left for their first draw");
    pending_.clear();
}

bool SpriteLibrary::LoadDeferred(const Sprite& sprite) {
    SpriteLibrary* library = Current();
    Entry* e = nullptr;
    // A matching name is not enough, since the entry may have been replaced under it. Comparing
    // addresses makes sure that the entry still waits for this very object.
    if (library != nullptr) {
        const auto found = library->entries_.find(sprite.name);
        if (found != library->entries_.end() && found->second.deferred.get() == &sprite)
            e = &found->second;
    }
    if (e == nullptr) {
        // The library that handed it out is gone, or its entry was replaced: nothing loads
        // it any more. Every deferred sprite was made here as a mutable one.
        const_cast<Sprite&>(sprite).deferred = false;
        return false;
    }
    return library->LoadNow(*e);
}

bool SpriteLibrary::LoadNow(Entry& e) {
    // Needs e.deferred to be set. Moving it out ends the waiting state before the load, so a
    // failure is final and not tried again at the next draw.
    const std::shared_ptr<Sprite> sprite = std::move(e.deferred);
    sprite->deferred = false;
    // From the file cache where the reader got to it first; the texture library logs
    // what fails.
    const std::string path = std::string(kFolder) + e.file;
    SpritePtr made =
        textures_.MakeSprite(path, {0, 0, e.width, e.height}, e.pivot, e.pixelsPerUnit);
    if (!made) {
        e.failed = true;
        e.sprite = nullptr;  // the copy handed out keeps no texture: it draws nothing
        return false;
    }
    sprite->texture = made->texture;
    sprite->rect = made->rect;
    return true;
}

std::size_t SpriteLibrary::DropUnshown(std::uint64_t idleFrames,
                                       std::span<const std::string> keep) {
    // Works in two passes because sprites of one file share its texture: the first gathers a
    // verdict per file from all its sprites, the second empties the sprites of the files that go.
    const std::uint64_t now = Time::FrameCount();
    for (auto& [file, use] : files_)
        use = {};
    // A file goes when it is large (by any of its sprites) and none of its sprites was
    // shown lately or is still waiting for its first draw.
    for (const auto& [name, e] : entries_) {
        if (e.file.empty() || !e.sprite)
            continue;
        const auto found = files_.find(e.file);
        if (found == files_.end())
            continue;
        FileUse& use = found->second;
        // Counted at four bytes a pixel: 1024 by 1024 makes 4,194,304 bytes.
        use.large = use.large ||
                    static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height) * 4 >=
                        kDropBytes;
        const bool loaded = e.sprite->texture != 0 && e.deferred == nullptr;
        // One sprite is enough to hold the whole file. With idleFrames 600, a sprite last shown in
        // frame 1000 holds it through frame 1600 and no longer in 1601. A sprite never shown has
        // lastShown 0, so it is idle once the frame count passes idleFrames.
        use.keep = use.keep || !loaded || e.sprite->lastShown + idleFrames >= now ||
                   std::find(keep.begin(), keep.end(), name) != keep.end();
    }
    // Counts files, not sprites: three sprites of one file add 1.
    std::size_t dropped = 0;
    for (auto& [name, e] : entries_) {
        if (e.file.empty() || !e.sprite || e.deferred != nullptr || e.sprite->texture == 0)
            continue;
        const auto found = files_.find(e.file);
        if (found == files_.end() || found->second.keep || !found->second.large)
            continue;
        // Every sprite of the library was made here as a mutable one (Get, EndBatch).
        e.deferred = std::const_pointer_cast<Sprite>(e.sprite);
        // The same state EndBatch leaves with AtFirstDraw, so LoadNow can bring the picture back
        // into the same object.
        e.deferred->texture = 0;
        e.deferred->deferred = true;
        if (!found->second.released) {
            textures_.Release(std::string(kFolder) + e.file);
            found->second.released = true;  // once, whichever of its sprites comes first
            ++dropped;
        }
    }
    return dropped;
}

// True only when this call loaded a deferred picture. A sprite that was loaded already, or that
// Get has just made, gives false. In each of these cases lastShown is renewed, which keeps
// DropUnshown from taking the picture right away.
bool SpriteLibrary::Prepare(std::string_view name) {
    const SpritePtr sprite = Get(name);
    if (sprite == nullptr)
        return false;
    sprite->lastShown = Time::FrameCount();
    // Get returned a sprite, so the entry exists and the lookup needs no check.
    Entry& e = entries_.find(name)->second;
    return e.deferred != nullptr && e.deferred.get() == sprite.get() && LoadNow(e);
}

// Includes sprites that DropUnshown emptied, but not those of a batch still open, which get their
// handle only in LeaveForFirstDraw.
std::size_t SpriteLibrary::DeferredCount() const {
    std::size_t count = 0;
    for (const auto& [name, entry] : entries_)
        count += entry.deferred != nullptr ? 1 : 0;
    return count;
}

// The views point at the entries' own keys, so they dangle after a Load, which clears the entries.
std::vector<std::string_view> SpriteLibrary::Names() const {
    std::vector<std::string_view> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_)
        names.emplace_back(name);
    return names;
}

}  // namespace platform
