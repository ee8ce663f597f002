/*
 * Turns picture files into renderer textures and remembers each id under its path, one at a time
 * or in bulk. Get and Preload fill the same map, so Get only looks up a preloaded path, and
 * MakeSprite goes through Get. Preload's workers only read and decode; the map and the renderer
 * are used on the calling thread alone, before the workers start and after they are joined.
 */
#include "platform/render/TextureLibrary.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/render/ImageCodec.h"

namespace platform {

TextureId TextureLibrary::Get(std::string_view path) {
    if (const auto found = textures_.find(path); found != textures_.end())
        return found->second;
    TextureId id = kNoTexture;
    if (const auto picture = assets_.LoadPicture(path))
        id = renderer_.CreateTexture(*picture, path);
    // A failure is stored too, as kNoTexture, so later calls end at the lookup above until Release
    // or Clear forgets the path.
    textures_.emplace(std::string(path), id);
    return id;
}

namespace {

// The processors this process may run on (a pinned process gets one).
unsigned UsableProcessors() {
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
#endif
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

// Off the main thread: nothing here logs; a failure is an empty result.
std::optional<Image> Decode(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (chars.size() > AssetLoader::kMaxFileBytes)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::byte*>(chars.data());
    return ImageCodec::DecodePng({bytes, chars.size()});
}

}  // namespace

void TextureLibrary::Preload(std::span<const std::string> paths) {
    std::vector<std::string> wanted;
    std::vector<std::filesystem::path> files;
    for (const std::string& path : paths) {
        if (textures_.contains(path) ||
            std::find(wanted.begin(), wanted.end(), path) != wanted.end() ||
            !AssetLoader::IsSafeRelativePath(path) || assets_.Root().empty())
            continue;  // Get deals with it (and logs what is wrong)
        wanted.push_back(path);
        files.push_back(assets_.Root() / std::filesystem::path(path));
    }
    ImageCodec::PrepareDecoder();
    // One slot per path, sized before any thread starts: a worker writes only the slots it
    // claimed, so no lock is needed.
    std::vector<std::optional<Image>> pictures(wanted.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic increment gives each index to one thread, and a thread done early with a
        // small picture simply takes the next.
        for (std::size_t i = next++; i < files.size(); i = next++)
            pictures[i] = Decode(files[i]);
    };
    constexpr unsigned kMaxThreads = 8;
    // The count includes the calling thread: 3 files on 16 processors give min(16, 8, 3) = 3, so
    // two threads start and the work() call below is the third. With no files none start.
    const unsigned helpers =
        std::min({UsableProcessors(), kMaxThreads, static_cast<unsigned>(files.size())});
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < helpers; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // A picture that did not decode gets no entry here, so a later Get tries it again instead
        // of finding a stored failure.
        if (pictures[i])
            textures_.emplace(wanted[i], renderer_.CreateTexture(*pictures[i], wanted[i]));
        pictures[i].reset();  // the texture has its own copy: not both at once for every picture
    }
#if defined(__GLIBC__)
    // The pictures were made on the helpers' own allocation arenas, which keep what was freed
    // there; give those pages back rather than carry them for the rest of the game.
    if (helpers > 1)
        malloc_trim(0);
#endif
}

SpritePtr TextureLibrary::MakeSprite(std::string_view path, PixelRect region, Vec2 pivot,
                                     float pixelsPerUnit) {
    const TextureId texture = Get(path);
    if (texture == kNoTexture)
        return nullptr;
    const TextureSize size = renderer_.QueryTexture(texture);
    if (region.width <= 0 || region.height <= 0)
        region = {0, 0, size.width, size.height};
    // The scale test is a negated comparison so that NaN is refused along with zero and negative
    // values.
    if (region.x < 0 || region.y < 0 || region.x + region.width > size.width ||
        region.y + region.height > size.height || !(pixelsPerUnit > 0.0f)) {
        Log::Error("Sprite of \"" + std::string(path) + "\": region or scale outside the picture");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name.assign(path);
    sprite->texture = texture;
    sprite->rect = region;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

void TextureLibrary::Release(std::string_view path) {
    const auto found = textures_.find(path);
    if (found == textures_.end())
        return;
    renderer_.ReleaseTexture(found->second);
    // Erased rather than set to kNoTexture, which Get would return as a lasting failure.
    textures_.erase(found);
}

void TextureLibrary::Clear() {
    for (const auto& [path, id] : textures_)
        renderer_.ReleaseTexture(id);
    textures_.clear();
}

}  // namespace platform
