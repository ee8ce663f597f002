#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/app/Window.h"
#include "platform/log/Log.h"
#include "platform/render/ColorFill.h"
#include "platform/render/Letterbox.h"
#include "platform/render/PixelOrder.h"
#include "platform/render/QuadGeometry.h"
#include "platform/render/ScaledPicture.h"
#include "platform/render/SlotTable.h"
#include "platform/render/TintWatch.h"
#include "platform/render/TintedCopies.h"
#include "platform/render/TransformCache.h"
#include "platform/render/TurnWatch.h"
#include "platform/render/TurnedPicture.h"

namespace platform {
namespace {

constexpr std::size_t kTransformCacheBytes = 48u * 1024u * 1024u;
// Larger pictures are drawn directly: rare, and their copies would crowd the cache.
constexpr int kMaxTransformedSide = 1024;

struct TextureEntry {
    SDL_Texture* texture = nullptr;
    TextureSize size;
    bool target = false;
    bool transformCopy = false;  // made by the transform cache, never a source of its own
    bool opaque = false;         // every pixel opaque: drawn without blending
    // The window's own picture (no texture: SDL's target null). Software renderers only.
    bool screen = false;
};

// Whether every pixel of an RGBA picture is opaque.
bool AllOpaque(const Image& image) {
    const auto bytes = image.Bytes();
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint8_t* row = bytes.data() + static_cast<std::size_t>(y) * image.Pitch();
        std::uint8_t all = 255;
        for (int x = 0; x < image.Width(); ++x)
            all &= row[static_cast<std::size_t>(x) * 4 + 3];
        if (all != 255)
            return false;
    }
    return true;
}

// Alpha blending of an opaque picture at full alpha changes nothing but the cost: the
// software renderer then copies rows instead of blending every pixel.
BlendMode Effective(BlendMode blend, bool opaque, std::uint8_t alpha) {
    return blend == BlendMode::Alpha && opaque && alpha == 255 ? BlendMode::None : blend;
}

SDL_BlendMode ToSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Color ToSdl(Color c) {
    const Rgba8 p = Rgba8::From(c);
    return {p.r, p.g, p.b, p.a};
}

std::uint32_t Packed(Rgba8 c) {
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) |
           c.a;
}

std::vector<std::string> RenderDriverNames() {
    std::vector<std::string> names;
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name != nullptr)
            names.emplace_back(info.name);
    }
    return names;
}

// Whether the system shows a GPU: on Linux a DRM render node. Without one, OpenGL can only
// be Mesa's software rasteriser, and asking it (loading Mesa) costs tens of milliseconds.
bool HasGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD"))
            return true;
    }
    return false;
#else
    return true;
#endif
}

bool OpenGlForcedToSoftware() {
    const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (always != nullptr && *always != '\0' && std::string_view(always) != "0")
        return true;
    const char* gallium = std::getenv("GALLIUM_DRIVER");
    return gallium != nullptr && IsSoftwareRasteriser(gallium);
}

// What actually draws for an accelerated renderer: OpenGL's renderer string where it is an
// OpenGL one (the renderer's context is current after its creation), else empty.
std::string DrawingDevice(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        !std::string_view(info.name).starts_with("opengl"))
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// The software renderer draws into the window's surface: where that is XRGB8888 (an X11
// display of depth 24, most desktops), targets and opaque pictures take it too.
Uint32 SolidFormatFor(SDL_Renderer* renderer, SDL_Window* window) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0)
        return SDL_PIXELFORMAT_ARGB8888;
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    return surface != nullptr && surface->format != nullptr &&
                   surface->format->format == SDL_PIXELFORMAT_RGB888
               ? static_cast<Uint32>(SDL_PIXELFORMAT_RGB888)
               : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

void Modulate(SDL_Texture* texture, Rgba8 c, BlendMode blend) {
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, ToSdl(blend));
}

}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // off screen only: what the software renderer draws on
    bool videoStarted = false;       // window renderers hold the video subsystem
    bool software = false;           // SDL's software renderer: transformed copies are cached
    // The format of render targets and opaque pictures: the window's own (XRGB8888) where
    // the software renderer draws into a window of that format, so that presenting and
    // drawing floors are plain row copies instead of per-pixel conversions; else ARGB8888.
    // Pictures with transparency (and the transformed copies) are always ARGB8888.
    Uint32 solidFormat = SDL_PIXELFORMAT_ARGB8888;
    ScreenSize logical;
    std::string name;
    SlotTable<TextureEntry> textures;
    TextureId white = kNoTexture;   // 1 x 1 white, for turned plain-colour quads
    TextureId screen = kNoTexture;  // ScreenTarget's, once asked for
    TextureId current = kNoTexture;
    int targetHeight = 0;
    bool clipped = false;
    TransformCache transforms{kTransformCacheBytes, [this](TextureId t) { Release(t); }};
    TintWatch tints;
    TintedCopies tinted;
    TurnedPicture turned;
    TurnWatch turns;
    ScaledPicture scaled;
    TextureEntry tintedEntry;          // the tinted copy a Blit draws this time
    std::vector<SDL_Vertex> vertices;  // reused by DrawGeometry
    std::vector<int> indices;
    std::vector<std::uint8_t> converted;  // WritePixels: the picture in the targets' format
    static constexpr std::size_t kKeptUploadBytes = 256 * 1024;
    std::vector<std::uint8_t> uploading;  // a picture on its way into a texture

    explicit Impl(ScreenSize logicalSize) : logical(logicalSize) {}

    ~Impl() {
        tinted.Clear();
        transforms.Clear();
        textures.ForEach([](TextureId, TextureEntry& e) {
            if (e.texture != nullptr)
                SDL_DestroyTexture(e.texture);
        });
        if (renderer != nullptr)
            SDL_DestroyRenderer(renderer);
        if (surface != nullptr)
            SDL_FreeSurface(surface);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Release(TextureId id) {
        TextureEntry* e = textures.Get(id);
        if (e == nullptr)
            return;
        if (!e->transformCopy)
            transforms.ForgetSource(id);
        tinted.Forget(id);
        if (id == current)
            current = kNoTexture;
        if (id == screen)
            screen = kNoTexture;
        if (e->texture != nullptr)
            SDL_DestroyTexture(e->texture);
        textures.Remove(id);
    }

    TextureId Add(SDL_Texture* texture, TextureEntry entry) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        entry.texture = texture;
        const TextureId id = textures.Add(entry);
        if (id == kNoTexture) {
            Log::Error("Renderer: too many textures");
            SDL_DestroyTexture(texture);
        }
        return id;
    }

    bool Finish() {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        name = info.name != nullptr ? info.name : "sdl";
        software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        if (software)
            tinted.Start(renderer, solidFormat);
        white = Create(Image(1, 1, {255, 255, 255, 255}), "white");
        return white != kNoTexture;
    }

    TextureId Create(const Image& image, std::string_view what) {
        if (image.Empty()) {
            Log::Error("Renderer: texture \"" + std::string(what) + "\" has an empty picture");
            return kNoTexture;
        }
        // In the targets' format where opaque: SDL's software blitters have fast paths only
        // between pictures of one format, and a GPU takes it as well.
        const bool opaque = AllOpaque(image);
        SDL_Texture* t = SDL_CreateTexture(renderer, FormatFor(opaque), AccessFor(opaque),
                                           image.Width(), image.Height());
        if (t == nullptr || !Upload(t, image)) {
            Log::Error("Renderer: texture \"" + std::string(what) + "\" (" +
                       std::to_string(image.Width()) + " x " + std::to_string(image.Height()) +
                       ") refused: " + SDL_GetError());
            if (t != nullptr)
                SDL_DestroyTexture(t);
            return kNoTexture;
        }
        return Add(t, {nullptr, {image.Width(), image.Height()}, false, false, opaque});
    }

    Uint32 FormatFor(bool opaque) const {
        return opaque ? solidFormat : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    }

    // The software renderer's pictures are lockable, so that drawing into the window blends
    // or tints them from their own pixels (OnScreen, TintedCopies) with no copy of them
    // kept; a streaming texture there is the same surface as a static one.
    int AccessFor(bool /*opaque*/) const {
        return software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    }

    // Alpha the words read from a target lack (none where the targets keep alpha).
    std::uint32_t MissingAlpha() const {
        return solidFormat == SDL_PIXELFORMAT_ARGB8888 ? 0u : 0xFF000000u;
    }

    // The RGBA picture into a texture of ARGB8888 or XRGB8888 (the same words: the latter
    // ignores the top byte).
    bool Upload(SDL_Texture* texture, const Image& image) {
        // A lockable texture takes the words where it keeps its pixels: no copy of the
        // picture on the way.
        void* locked = nullptr;
        int lockedPitch = 0;
        if (TintedCopies::Readable(texture) &&
            SDL_LockTexture(texture, nullptr, &locked, &lockedPitch) == 0) {
            PixelOrder::SwapRows(
                image.Bytes().data(), image.Pitch(), static_cast<std::uint8_t*>(locked),
                static_cast<std::size_t>(lockedPitch), image.Width(), image.Height());
            SDL_UnlockTexture(texture);
            return true;
        }
        const int pitch = image.Width() * 4;
        uploading.resize(static_cast<std::size_t>(pitch) *
                         static_cast<std::size_t>(image.Height()));
        PixelOrder::SwapRows(image.Bytes().data(), image.Pitch(), uploading.data(),
                             static_cast<std::size_t>(pitch), image.Width(), image.Height());
        const bool ok = SDL_UpdateTexture(texture, nullptr, uploading.data(), pitch) == 0;
        // Pictures load at their first draw all through the game: the copy of a large one
        // is not kept (texts' copies are small and made often).
        if (uploading.capacity() > kKeptUploadBytes)
            std::vector<std::uint8_t>().swap(uploading);
        return ok;
    }

    // A rectangle in logical pixels (y up) on the current target (y down).
    SDL_FRect Flip(const Rect& r) const {
        return {r.x, static_cast<float>(targetHeight) - r.y - r.height, r.width, r.height};
    }

    void Triangles(SDL_Texture* texture, std::span<const Vertex> in, std::span<const int> index,
                   BlendMode blend) {
        vertices.resize(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            const Vertex& v = in[i];
            vertices[i] = {{v.position.x, static_cast<float>(targetHeight) - v.position.y},
                           ToSdl(v.color),
                           {v.uv.x, v.uv.y}};
        }
        indices.assign(index.begin(), index.end());
        if (texture != nullptr)
            Modulate(texture, {255, 255, 255, 255}, blend);  // the colour is in the vertices
        else
            SDL_SetRenderDrawBlendMode(renderer, ToSdl(blend));
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }

    // The source region scaled, turned about its centre, mirrored and tinted into a texture
    // of its own; null when the device refuses. `tintedOver`: it will be drawn under a
    // changing tint, which an opaque copy takes from its own pixels (Lockable).
    const TransformedTexture* MakeTransformed(const TransformKey& key, const TextureEntry& e,
                                              bool tintedOver) {
        const float degrees = key.quarterDegrees * 0.25f;
        TextureSize box = QuadGeometry::TurnedBox(key.width, key.height, degrees);
        if (key.quarterDegrees != 0) {
            box.width += 2;  // room for the smoothed edges
            box.height += 2;
        }
        const std::uint32_t t = key.tint;
        // Unturned, an opaque picture stays opaque when the tint is.
        const bool opaque = e.opaque && key.quarterDegrees == 0 && (t & 0xFFu) == 0xFFu;
        if (SDL_Texture* own = software ? TurnedLockable(key, e, box) : nullptr) {
            const TextureId id = Add(own, {nullptr, box, false, true, false});
            if (id == kNoTexture)
                return nullptr;
            transforms.Add(key, {id, box});
            return transforms.Find(key);
        }
        if (SDL_Texture* own = software ? ScaledLockable(key, e, box, opaque) : nullptr) {
            const TextureId id = Add(own, {nullptr, box, false, true, opaque});
            if (id == kNoTexture)
                return nullptr;
            transforms.Add(key, {id, box});
            return transforms.Find(key);
        }
        SDL_Texture* copy = SDL_CreateTexture(renderer, FormatFor(opaque), SDL_TEXTUREACCESS_TARGET,
                                              box.width, box.height);
        if (copy == nullptr)
            return nullptr;
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, copy);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        // BlendMode::None: the pixels as they are, with the tint multiplied in.
        Modulate(e.texture, {Uint8(t >> 24), Uint8(t >> 16), Uint8(t >> 8), Uint8(t)},
                 BlendMode::None);
        const SDL_Rect src{key.source.x, key.source.y, key.source.width, key.source.height};
        const SDL_FRect dst{(box.width - key.width) * 0.5f, (box.height - key.height) * 0.5f,
                            static_cast<float>(key.width), static_cast<float>(key.height)};
        const int flip =
            (key.flipX ? SDL_FLIP_HORIZONTAL : 0) | (key.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer, e.texture, &src, &dst, -degrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        SDL_Texture* lockable = opaque && !tintedOver ? nullptr : Lockable(box, FormatFor(opaque));
        SDL_SetRenderTarget(renderer, previous);
        if (lockable != nullptr) {
            SDL_DestroyTexture(copy);
            copy = lockable;
        }
        const TextureId id = Add(copy, {nullptr, box, false, true, opaque});
        if (id == kNoTexture)
            return nullptr;
        transforms.Add(key, {id, box});
        return transforms.Find(key);
    }

    // A new streaming texture of `format` and `box`, locked for writing, with the region
    // `part` of `from` locked for reading; null (nothing left made or locked) where either
    // fails. The caller unlocks both.
    SDL_Texture* NewLocked(Uint32 format, TextureSize box, void*& out, int& outPitch,
                           SDL_Texture* from, const SDL_Rect& part, void*& in, int& inPitch) {
        SDL_Texture* made =
            SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, box.width, box.height);
        if (made == nullptr)
            return nullptr;
        if (SDL_LockTexture(made, nullptr, &out, &outPitch) != 0) {
            SDL_DestroyTexture(made);
            return nullptr;
        }
        if (SDL_LockTexture(from, &part, &in, &inPitch) != 0) {
            SDL_UnlockTexture(made);
            SDL_DestroyTexture(made);
            return nullptr;
        }
        return made;
    }

    // Software only: a turn of a picture with alpha made by our own loop (TurnedPicture.h)
    // into a lockable texture, instead of SDL's turn into a target and a read back; null
    // where it is not one.
    SDL_Texture* TurnedLockable(const TransformKey& key, const TextureEntry& e, TextureSize box) {
        const TurnedPicture::Turn turn{key.width, key.height, key.quarterDegrees, key.flipX,
                                       key.flipY};
        const PixelRect& region = key.source;
        SDL_Texture* from = nullptr;
        SDL_Rect part{};
        if (key.quarterDegrees == 0 || e.opaque || !TurnedPicture::OwnTurns() || region.x < 0 ||
            region.y < 0 || region.x + region.width > e.size.width ||
            region.y + region.height > e.size.height ||
            !TurnFrom(key.texture, e, region, turn, from, part))
            return nullptr;
        void* in = nullptr;
        void* out = nullptr;
        int inPitch = 0, outPitch = 0;
        SDL_Texture* made =
            NewLocked(SDL_PIXELFORMAT_ARGB8888, box, out, outPitch, from, part, in, inPitch);
        if (made == nullptr)
            return nullptr;
        const std::uint32_t t = key.tint;
        // Bytes in memory order: blue, green, red, alpha.
        turned.Render({static_cast<const std::uint8_t*>(in), static_cast<std::size_t>(inPitch),
                       part.w, part.h},
                      turn, static_cast<std::uint8_t*>(out), static_cast<std::size_t>(outPitch),
                      {{Uint8(t >> 8), Uint8(t >> 16), Uint8(t >> 24), Uint8(t)}});
        SDL_UnlockTexture(from);
        SDL_UnlockTexture(made);
        return made;
    }

    // Software only: an unturned copy scaled by our own loop (ScaledPicture.h) straight into
    // a lockable texture, instead of SDL's scaled copy into a target; null where it is not
    // one, or where the source's format is not the copy's (SDL converts those).
    SDL_Texture* ScaledLockable(const TransformKey& key, const TextureEntry& e, TextureSize box,
                                bool opaque) {
        const PixelRect& region = key.source;
        Uint32 format = 0;
        int access = 0;
        if (key.quarterDegrees != 0 || !ScaledPicture::OwnScales() || region.x < 0 ||
            region.y < 0 || region.width <= 0 || region.height <= 0 ||
            region.x + region.width > e.size.width || region.y + region.height > e.size.height ||
            SDL_QueryTexture(e.texture, &format, &access, nullptr, nullptr) != 0 ||
            access != SDL_TEXTUREACCESS_STREAMING || format != FormatFor(opaque))
            return nullptr;
        const SDL_Rect part{region.x, region.y, region.width, region.height};
        void* in = nullptr;
        void* out = nullptr;
        int inPitch = 0, outPitch = 0;
        SDL_Texture* made = NewLocked(format, box, out, outPitch, e.texture, part, in, inPitch);
        if (made == nullptr)
            return nullptr;
        scaled.Render({static_cast<const std::uint8_t*>(in), static_cast<std::size_t>(inPitch),
                       part.w, part.h},
                      {box.width, box.height, key.flipX, key.flipY},
                      static_cast<std::uint8_t*>(out), static_cast<std::size_t>(outPitch),
                      ScaledPicture::TintFor(key.tint));
        SDL_UnlockTexture(e.texture);
        SDL_UnlockTexture(made);
        return made;
    }

    // Software only: the copy just drawn (the current target) read into a streaming
    // texture, so that it is blended or tinted from its own pixels as the pictures are
    // (AccessFor); null where that fails (the target is kept).
    SDL_Texture* Lockable(TextureSize size, Uint32 format) {
        if (!software)
            return nullptr;
        SDL_Texture* streaming = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING,
                                                   size.width, size.height);
        void* pixels = nullptr;
        int pitch = 0;
        if (streaming == nullptr || SDL_LockTexture(streaming, nullptr, &pixels, &pitch) != 0) {
            if (streaming != nullptr)
                SDL_DestroyTexture(streaming);
            return nullptr;
        }
        const bool read = SDL_RenderReadPixels(renderer, nullptr, format, pixels, pitch) == 0;
        SDL_UnlockTexture(streaming);
        if (!read) {
            SDL_DestroyTexture(streaming);
            return nullptr;
        }
        return streaming;
    }

    // A quad as a plain copy: a picture at its own size, where the quad lands.
    struct PlainCopy {
        const TextureEntry* entry = nullptr;
        TextureId id = kNoTexture;  // the entry's
        SDL_Rect source{};          // in the entry's texture
        SDL_Rect target{};          // on the current target, y down
        Rgba8 mod{255, 255, 255, 255};
    };

    // Software only: a scaled, turned, mirrored or tinted quad as a plain copy of a cached
    // transformed picture (several times cheaper than SDL's scaled or tinted copies). False
    // when the quad should be drawn directly.
    bool TransformedCopy(const QuadDraw& q, const TextureEntry& e, PlainCopy& out) {
        TransformKey key;
        key.texture = q.texture;
        key.source = q.source.width > 0 && q.source.height > 0
                         ? q.source
                         : PixelRect{0, 0, e.size.width, e.size.height};
        key.width = static_cast<int>(std::lround(q.rect.width));
        key.height = static_cast<int>(std::lround(q.rect.height));
        key.quarterDegrees = TransformKey::QuarterDegrees(q.rotation);
        key.flipX = q.flipX;
        key.flipY = q.flipY;
        key.tint = Packed(Rgba8::From(q.color));
        const bool sameShape = key.quarterDegrees == 0 && !key.flipX && !key.flipY &&
                               key.width == key.source.width && key.height == key.source.height;
        if ((sameShape && key.tint == 0xFFFFFFFFu) || key.width <= 0 || key.height <= 0 ||
            key.width > kMaxTransformedSide || key.height > kMaxTransformedSide)
            return false;
        const TransformedTexture* t = transforms.Find(key);
        // A tint that changes each frame is applied while copying an uncoloured copy (or
        // the picture itself): baked in, it would cost a new scaled copy every frame.
        Rgba8 applied{255, 255, 255, 255};
        if (t == nullptr && key.tint != 0xFFFFFFFFu && tints.Changing(key, key.tint)) {
            if (sameShape)
                return false;
            applied = Rgba8::From(q.color);
            key.tint = 0xFFFFFFFFu;
            t = transforms.Find(key);
        }
        if (t == nullptr && transforms.MayAdd())
            t = MakeTransformed(key, e, !(applied == Rgba8{255, 255, 255, 255}));
        const TextureEntry* copy = t ? textures.Get(t->texture) : nullptr;
        if (copy == nullptr)
            return false;
        const Vec2 center = QuadGeometry::TurnedCenter(q);
        out.entry = copy;
        out.id = t->texture;
        out.source = {0, 0, t->size.width, t->size.height};
        out.target = {
            static_cast<int>(std::lround(center.x - t->size.width * 0.5f)),
            targetHeight - static_cast<int>(std::lround(center.y + t->size.height * 0.5f)),
            t->size.width, t->size.height};
        out.mod = applied;  // the tint is in the copy, unless it is changing
        return true;
    }

    // The quad as SDL's own unscaled copy would draw it: a picture at its size, unturned
    // and unmirrored, at whole pixels. False for any other.
    bool DirectCopy(const QuadDraw& q, const TextureEntry& e, PlainCopy& out) const {
        const SDL_FRect dst = Flip(q.rect);
        const PixelRect src = q.source.width > 0 && q.source.height > 0
                                  ? q.source
                                  : PixelRect{0, 0, e.size.width, e.size.height};
        const auto whole = [](float v) { return v == std::floor(v) && std::abs(v) < 1e6f; };
        if (q.rotation != 0.0f || q.flipX || q.flipY || !whole(dst.x) || !whole(dst.y) ||
            dst.w != static_cast<float>(src.width) || dst.h != static_cast<float>(src.height))
            return false;
        out.entry = &e;
        out.id = q.texture;
        out.source = {src.x, src.y, src.width, src.height};
        out.target = {static_cast<int>(dst.x), static_cast<int>(dst.y), src.width, src.height};
        out.mod = Rgba8::From(q.color);
        return true;
    }

    // The copy, or the part of it inside `within` (y down).
    void Blit(const QuadDraw& q, const PlainCopy& plain, const SDL_Rect* within) {
        if (OnScreen(q, plain, within))
            return;
        PlainCopy copy;
        const PlainCopy& c = Tinted(q, plain, copy) ? copy : plain;
        Modulate(c.entry->texture, c.mod, Effective(q.blend, c.entry->opaque, c.mod.a));
        if (within == nullptr) {
            SDL_RenderCopy(renderer, c.entry->texture, &c.source, &c.target);
            return;
        }
        SDL_Rect part{};
        if (SDL_IntersectRect(&c.target, within, &part) == SDL_FALSE)
            return;
        const SDL_Rect from{c.source.x + part.x - c.target.x, c.source.y + part.y - c.target.y,
                            part.w, part.h};
        SDL_RenderCopy(renderer, c.entry->texture, &from, &part);
    }

    // The window's own picture where our loops can draw into it (32-bit pixels, no lock
    // needed), with its pixel format; null where they cannot.
    SDL_Surface* WindowPicture(Uint32& format) const {
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
        format = surface != nullptr && surface->format != nullptr
                     ? surface->format->format
                     : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
        if ((format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) ||
            SDL_MUSTLOCK(surface))
            return nullptr;
        return surface;
    }

    // Drawing into the window's own picture, a copy is done on its pixels: SDL's copies
    // with a colour or alpha modulation go through its general blitter, a pixel at a time,
    // where PixelTint gives the same pixels several times faster; plain opaque copies are
    // row copies here too, without the cost of SDL's queue.
    // False where the copy is SDL's (another target, a clip, a blend mode other than alpha).
    bool OnScreen(const QuadDraw& q, const PlainCopy& c, const SDL_Rect* within) {
        const Rgba8 m = c.mod;
        const bool plain = m.r == 255 && m.g == 255 && m.b == 255 && m.a == 255;
        const bool opaque = c.entry->opaque;
        if (!software || clipped || current == kNoTexture || current != screen ||
            c.id == kNoTexture)
            return false;
        const BlendMode blend = Effective(q.blend, opaque, m.a);
        if (opaque ? blend != BlendMode::None : blend != BlendMode::Alpha)
            return false;
        Uint32 format = 0;
        SDL_Surface* surface = WindowPicture(format);
        if (surface == nullptr || (opaque && format != solidFormat))
            return false;
        SDL_Rect part = c.target;
        const SDL_Rect bounds{0, 0, surface->w, surface->h};
        if ((within != nullptr && SDL_IntersectRect(&part, within, &part) == SDL_FALSE) ||
            SDL_IntersectRect(&part, &bounds, &part) == SDL_FALSE)
            return true;  // nothing of it shows
        // A picture is read where it lies (AccessFor); else (an opaque turned or scaled copy,
        // a render target) from a kept copy.
        int access = 0;
        SDL_QueryTexture(c.entry->texture, nullptr, &access, nullptr, nullptr);
        if (access != SDL_TEXTUREACCESS_STREAMING && plain)
            return false;
        SDL_RenderFlush(renderer);  // what SDL has queued lies below
        void* locked = nullptr;
        int lockedPitch = 0;
        if (access != SDL_TEXTUREACCESS_STREAMING ||
            SDL_LockTexture(c.entry->texture, &c.source, &locked, &lockedPitch) != 0)
            locked = nullptr;
        if (locked == nullptr && plain)
            return false;
        const std::uint8_t* pixels =
            locked != nullptr ? static_cast<const std::uint8_t*>(locked)
                              : tinted.Pixels(c.id, c.entry->texture,
                                              {c.source.x, c.source.y, c.source.w, c.source.h});
        if (pixels == nullptr)
            return false;
        const std::size_t inPitch = locked != nullptr ? static_cast<std::size_t>(lockedPitch)
                                                      : static_cast<std::size_t>(c.source.w) * 4;
        const std::uint8_t* from = pixels +
                                   static_cast<std::size_t>(part.y - c.target.y) * inPitch +
                                   static_cast<std::size_t>(part.x - c.target.x) * 4;
        std::uint8_t* to =
            static_cast<std::uint8_t*>(surface->pixels) +
            static_cast<std::size_t>(part.y) * static_cast<std::size_t>(surface->pitch) +
            static_cast<std::size_t>(part.x) * 4;
        const bool targetAlpha = format == SDL_PIXELFORMAT_ARGB8888;
        const auto outPitch = static_cast<std::size_t>(surface->pitch);
        // Bytes in memory order: blue, green, red, alpha.
        if (opaque && plain) {
            for (int y = 0; y < part.h; ++y)
                std::memcpy(to + static_cast<std::size_t>(y) * outPitch,
                            from + static_cast<std::size_t>(y) * inPitch,
                            static_cast<std::size_t>(part.w) * 4);
        } else if (opaque) {
            PixelTint::CopyRows(
                from, inPitch, to, outPitch, part.w, part.h,
                {{m.b, m.g, m.r, static_cast<std::uint8_t>(targetAlpha ? 255 : 0)}});
        } else if (plain) {
            PixelTint::BlendPlainRows(from, inPitch, to, outPitch, part.w, part.h);
        } else {
            PixelTint::BlendRows(from, inPitch, to, outPitch, part.w, part.h,
                                 {{m.b, m.g, m.r, m.a}}, targetAlpha);
        }
        if (locked != nullptr)
            SDL_UnlockTexture(c.entry->texture);
        return true;
    }

    // An opaque copy whose changing tint SDL would multiply in a pixel at a time, as a
    // plain copy of a tinted copy (TintedCopies.h); false for any other.
    bool Tinted(const QuadDraw& q, const PlainCopy& c, PlainCopy& out) {
        const Rgba8 m = c.mod;
        if (!software || clipped || (m.r == 255 && m.g == 255 && m.b == 255) || m.a != 255 ||
            !c.entry->opaque || Effective(q.blend, true, 255) != BlendMode::None)
            return false;
        // Bytes in memory order (blue, green, red, then alpha): SDL writes no alpha into
        // XRGB8888.
        const PixelTint::Factors f{
            {m.b, m.g, m.r,
             static_cast<std::uint8_t>(solidFormat == SDL_PIXELFORMAT_RGB888 ? 0 : 255)}};
        SDL_Texture* t = c.id == kNoTexture
                             ? nullptr
                             : tinted.Get(c.id, c.entry->texture,
                                          {c.source.x, c.source.y, c.source.w, c.source.h}, f);
        if (t == nullptr)
            return false;
        tintedEntry = {t, {c.source.w, c.source.h}, false, true, true};
        out.entry = &tintedEntry;
        out.source = {0, 0, c.source.w, c.source.h};
        out.target = c.target;
        out.mod = {255, 255, 255, 255};
        return true;
    }

    // What a turn of a picture with alpha samples, lockable: its region, or where it is
    // scaled SDL's scaled copy of it (kept while it is drawn), as SDL's own turns do (scaled
    // and turned in one step it would look a little sharper). False where there is none.
    bool TurnFrom(TextureId id, const TextureEntry& e, PixelRect region,
                  const TurnedPicture::Turn& turn, SDL_Texture*& from, SDL_Rect& part) {
        from = e.texture;
        part = {region.x, region.y, region.width, region.height};
        if (turn.width == region.width && turn.height == region.height)
            return !e.opaque;
        TransformKey key;
        key.texture = id;
        key.source = region;
        key.width = turn.width;
        key.height = turn.height;
        const TransformedTexture* t = transforms.Find(key);
        if (t == nullptr && transforms.MayAdd())
            t = MakeTransformed(key, e, false);
        const TextureEntry* scaled = t != nullptr ? textures.Get(t->texture) : nullptr;
        if (scaled == nullptr || scaled->opaque)
            return false;
        from = scaled->texture;
        part = {0, 0, t->size.width, t->size.height};
        return true;
    }

    // Into the window's own picture, a turned picture with alpha is drawn on its pixels
    // (TurnedPicture.h): one that turns a little each frame would otherwise make a turned
    // copy each frame. False where the quad is drawn as before.
    bool TurnedOnScreen(const QuadDraw& q, const TextureEntry& e) {
        if (!software || clipped || current == kNoTexture || current != screen || e.opaque ||
            q.blend != BlendMode::Alpha || !TurnedPicture::OwnTurns())
            return false;
        TurnedPicture::Turn turn;
        turn.width = static_cast<int>(std::lround(q.rect.width));
        turn.height = static_cast<int>(std::lround(q.rect.height));
        turn.quarterDegrees = TransformKey::QuarterDegrees(q.rotation);
        turn.flipX = q.flipX;
        turn.flipY = q.flipY;
        const PixelRect region = q.source.width > 0 && q.source.height > 0
                                     ? q.source
                                     : PixelRect{0, 0, e.size.width, e.size.height};
        if (turn.quarterDegrees == 0 || turn.width <= 0 || turn.height <= 0 ||
            turn.width > kMaxTransformedSide || turn.height > kMaxTransformedSide || region.x < 0 ||
            region.y < 0 || region.x + region.width > e.size.width ||
            region.y + region.height > e.size.height)
            return false;
        // A steady turn is drawn from its kept copy: a plain copy costs less than a turn.
        TransformKey geometry;
        geometry.texture = q.texture;
        geometry.source = region;
        geometry.width = turn.width;
        geometry.height = turn.height;
        geometry.flipX = turn.flipX;
        geometry.flipY = turn.flipY;
        if (turns.Steady(geometry, turn.quarterDegrees))
            return false;
        Uint32 format = 0;
        SDL_Surface* surface = WindowPicture(format);
        if (surface == nullptr)
            return false;
        const TextureSize box = TurnedPicture::Box(turn);
        const Vec2 center = QuadGeometry::TurnedCenter(q);
        const int left = static_cast<int>(std::lround(center.x - box.width * 0.5f));
        const int top = targetHeight - static_cast<int>(std::lround(center.y + box.height * 0.5f));
        if (left >= surface->w || top >= surface->h || left + box.width <= 0 ||
            top + box.height <= 0)
            return true;  // nothing of it shows
        SDL_Texture* from = nullptr;
        SDL_Rect part{};
        if (!TurnFrom(q.texture, e, region, turn, from, part))
            return false;
        SDL_RenderFlush(renderer);  // what SDL has queued lies below
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(from, &part, &pixels, &pitch) != 0)
            return false;
        const Rgba8 m = Rgba8::From(q.color);
        // Bytes in memory order: blue, green, red, alpha.
        turned.Draw(
            {static_cast<const std::uint8_t*>(pixels), static_cast<std::size_t>(pitch), part.w,
             part.h},
            turn, left, top,
            {static_cast<std::uint8_t*>(surface->pixels), static_cast<std::size_t>(surface->pitch),
             surface->w, surface->h, format == SDL_PIXELFORMAT_ARGB8888},
            {{m.b, m.g, m.r, m.a}});
        SDL_UnlockTexture(from);
        return true;
    }

    // A translucent fill of the window's own picture, blended on its pixels where SDL's
    // software fill would take a pixel at a time (ColorFill.h); false where SDL draws it.
    bool FillOnScreen(const SDL_FRect& dst, Rgba8 c) {
        if (!software || clipped || current == kNoTexture || current != screen)
            return false;
        const auto inRange = [](float v) { return std::abs(v) < 1e6f; };  // also not NaN
        if (!inRange(dst.x) || !inRange(dst.y) || !inRange(dst.w) || !inRange(dst.h))
            return false;
        Uint32 format = 0;
        SDL_Surface* surface = WindowPicture(format);
        if (surface == nullptr)
            return false;
        // Whole pixels as SDL's software renderer takes a filled rectangle: cut toward zero,
        // at least one pixel wide and high.
        SDL_Rect part{static_cast<int>(dst.x), static_cast<int>(dst.y),
                      std::max(static_cast<int>(dst.w), 1), std::max(static_cast<int>(dst.h), 1)};
        const SDL_Rect bounds{0, 0, surface->w, surface->h};
        if (SDL_IntersectRect(&part, &bounds, &part) == SDL_FALSE)
            return true;            // nothing of it shows
        SDL_RenderFlush(renderer);  // what SDL has queued lies below
        std::uint8_t* at =
            static_cast<std::uint8_t*>(surface->pixels) +
            static_cast<std::size_t>(part.y) * static_cast<std::size_t>(surface->pitch) +
            static_cast<std::size_t>(part.x) * 4;
        ColorFill::BlendRows(at, static_cast<std::size_t>(surface->pitch), part.w, part.h, c.r, c.g,
                             c.b, c.a, format == SDL_PIXELFORMAT_ARGB8888);
        return true;
    }

    bool DrawTransformed(const QuadDraw& q, const TextureEntry& e) {
        if (TurnedOnScreen(q, e))
            return true;
        PlainCopy c;
        if (TransformedCopy(q, e, c)) {
            Blit(q, c, nullptr);
            return true;
        }
        // A picture at its own size whose tint is changing.
        PlainCopy tintedCopy;
        if (!DirectCopy(q, e, c))
            return false;
        if (OnScreen(q, c, nullptr))
            return true;
        if (!Tinted(q, c, tintedCopy))
            return false;
        Blit(q, tintedCopy, nullptr);
        return true;
    }
};

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(Window& window, RendererRequest request,
                                                          const AssetLoader& assets,
                                                          ScreenSize logical) {
    auto impl = std::make_unique<Impl>(logical);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Renderer: no video: ") + SDL_GetError());
        return nullptr;
    }
    impl->videoStarted = true;
    auto* sdlWindow = static_cast<SDL_Window*>(window.NativeHandle());
    const std::vector<std::string> drivers = RenderDriverNames();
    RendererFacts facts;
    const char* video = SDL_GetCurrentVideoDriver();
    facts.videoDriver = video != nullptr ? video : "";
    facts.renderDrivers = drivers;
    facts.gpuDevice = HasGpuDevice();
    facts.softwareForced = OpenGlForcedToSoftware();
    RendererDecision decision = ChooseRenderer(request, facts);
    std::string probed;
    if (decision.pick != RendererDecision::Pick::Software)
        impl->renderer = SDL_CreateRenderer(sdlWindow, -1,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (decision.pick == RendererDecision::Pick::Probe) {
        facts.probed = true;
        probed = impl->renderer != nullptr ? DrawingDevice(impl->renderer) : std::string();
        facts.probedRenderer = probed;
        decision = ChooseRenderer(request, facts);
        if (decision.pick == RendererDecision::Pick::Software && impl->renderer != nullptr) {
            SDL_DestroyRenderer(impl->renderer);
            impl->renderer = nullptr;
        }
    }
    if (decision.pick != RendererDecision::Pick::Software && impl->renderer == nullptr) {
        decision = {RendererDecision::Pick::Software, false,
                    std::string("the accelerated renderer cannot start (") + SDL_GetError() + ")"};
    }
    if (impl->renderer == nullptr) {
        // The window's picture goes to the display without passing through OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION,
                    decision.framebufferAcceleration ? "1" : "0");
        impl->renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    }
    if (impl->renderer == nullptr) {
        Log::Error(std::string("Renderer: cannot draw in the window: ") + SDL_GetError());
        return nullptr;
    }
    impl->solidFormat = SolidFormatFor(impl->renderer, sdlWindow);
    if (!impl->Finish())
        return nullptr;
    Log::Info("Renderer: \"" + impl->name + "\"" +
              (impl->software && !decision.framebufferAcceleration
                   ? " (framebuffer acceleration off)"
                   : "") +
              ", because " + decision.reason);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl), assets));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(const AssetLoader& assets,
                                                          ScreenSize logical, bool likeX11Window) {
    auto impl = std::make_unique<Impl>(logical);
    if (likeX11Window)
        impl->solidFormat = SDL_PIXELFORMAT_RGB888;
    impl->surface =
        SDL_CreateRGBSurfaceWithFormat(0, logical.width, logical.height, 32, impl->solidFormat);
    impl->renderer = impl->surface ? SDL_CreateSoftwareRenderer(impl->surface) : nullptr;
    if (impl->renderer == nullptr) {
        Log::Error(std::string("Renderer: cannot draw off screen: ") + SDL_GetError());
        return nullptr;
    }
    if (!impl->Finish())
        return nullptr;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl), assets));
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl, const AssetLoader& assets)
    : impl_(std::move(impl)), text_(*this, assets) {}
SdlRenderer::~SdlRenderer() = default;

std::string_view SdlRenderer::Name() const {
    return impl_->name;
}
ScreenSize SdlRenderer::LogicalSize() const {
    return impl_->logical;
}

TextureId SdlRenderer::CreateTexture(const Image& image, std::string_view name) {
    return impl_->Create(image, name);
}

bool SdlRenderer::UpdateTexture(TextureId texture, const Image& image) {
    TextureEntry* e = impl_->textures.Get(texture);
    const bool opaque = AllOpaque(image);
    if (e != nullptr && !e->target && !e->transformCopy &&
        e->size == TextureSize{image.Width(), image.Height()}) {
        // A picture that gains or loses transparency may need the other format.
        Uint32 format = 0;
        SDL_QueryTexture(e->texture, &format, nullptr, nullptr, nullptr);
        const Uint32 wanted = impl_->FormatFor(opaque);
        SDL_Texture* other =
            format == wanted ? nullptr
                             : SDL_CreateTexture(impl_->renderer, wanted, impl_->AccessFor(opaque),
                                                 image.Width(), image.Height());
        if (other != nullptr) {
            SDL_SetTextureScaleMode(other, SDL_ScaleModeLinear);
            SDL_DestroyTexture(e->texture);
            e->texture = other;
        }
    }
    if (e == nullptr || e->target || e->transformCopy ||
        e->size != TextureSize{image.Width(), image.Height()} ||
        !impl_->Upload(e->texture, image)) {
        Log::Error("Renderer: cannot update texture " + std::to_string(texture));
        return false;
    }
    e->opaque = opaque;
    impl_->transforms.ForgetSource(texture);  // its transformed copies show the old pixels
    impl_->tinted.Forget(texture);
    return true;
}

TextureId SdlRenderer::CreateRenderTarget(int width, int height) {
    SDL_Texture* t = width > 0 && height > 0
                         ? SDL_CreateTexture(impl_->renderer, impl_->solidFormat,
                                             SDL_TEXTUREACCESS_TARGET, width, height)
                         : nullptr;
    if (t == nullptr) {
        Log::Error("Renderer: render target of " + std::to_string(width) + " x " +
                   std::to_string(height) + " refused: " + SDL_GetError());
        return kNoTexture;
    }
    return impl_->Add(t, {nullptr, {width, height}, true});
}

void SdlRenderer::ReleaseTexture(TextureId texture) {
    impl_->Release(texture);
}

TextureSize SdlRenderer::QueryTexture(TextureId texture) const {
    const TextureEntry* e = impl_->textures.Get(texture);
    return e ? e->size : TextureSize{};
}

bool SdlRenderer::IsOpaque(TextureId texture) const {
    const TextureEntry* e = impl_->textures.Get(texture);
    return e != nullptr && e->opaque;
}

void SdlRenderer::SetTarget(TextureId target) {
    const TextureEntry* e = impl_->textures.Get(target);
    if (e == nullptr || !e->target) {
        Log::Error("Renderer: texture " + std::to_string(target) + " is not a render target");
        return;
    }
    SDL_SetRenderTarget(impl_->renderer, e->texture);
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    impl_->clipped = false;
    impl_->current = target;
    impl_->targetHeight = e->size.height;
}

void SdlRenderer::Clear(Color color) {
    if (impl_->current == kNoTexture)
        return;
    // A clear ignores the clip rectangle, as the interface says; SDL's honours it.
    SDL_Rect clip{};
    SDL_RenderGetClipRect(impl_->renderer, &clip);
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(impl_->renderer);
    if (impl_->clipped)
        SDL_RenderSetClipRect(impl_->renderer, &clip);
}

void SdlRenderer::SetClipRect(const Rect* clip) {
    if (impl_->current == kNoTexture)
        return;
    impl_->clipped = clip != nullptr;
    if (clip == nullptr) {
        SDL_RenderSetClipRect(impl_->renderer, nullptr);
        return;
    }
    const SDL_FRect f = impl_->Flip(*clip);
    // Whole pixels, never wider than asked.
    const int x0 = static_cast<int>(std::ceil(f.x)), y0 = static_cast<int>(std::ceil(f.y));
    const int x1 = static_cast<int>(std::floor(f.x + f.w));
    const int y1 = static_cast<int>(std::floor(f.y + f.h));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0)
        r = {-2, -2, 1, 1};  // SDL takes an empty rectangle as "no clip": clip to nothing
    SDL_RenderSetClipRect(impl_->renderer, &r);
}

void SdlRenderer::DrawQuad(const QuadDraw& q) {
    if (impl_->current == kNoTexture || (q.color.a <= 0.0f && q.blend != BlendMode::None) ||
        q.texture == impl_->current)
        return;  // nowhere to draw, nothing to see, or a target drawn into itself
    const TextureEntry* e = q.texture != kNoTexture ? impl_->textures.Get(q.texture) : nullptr;
    if (q.texture != kNoTexture && (e == nullptr || e->screen))
        return;
    SDL_Renderer* r = impl_->renderer;
    if (impl_->clipped) {
        // SDL's software renderer drops scaled copies that the clip cuts; triangles are
        // clipped right by every renderer.
        const auto corners = QuadGeometry::Corners(q, e ? e->size : TextureSize{});
        impl_->Triangles(e ? e->texture : nullptr, corners, QuadGeometry::kIndices, q.blend);
        return;
    }
    const Rgba8 c = Rgba8::From(q.color);
    const SDL_FRect dst = impl_->Flip(q.rect);
    if (e == nullptr && q.rotation == 0.0f) {
        // At full alpha a blended fill is a plain one (the same bytes, SDL's fast fill).
        const BlendMode blend = Effective(q.blend, true, c.a);
        if (blend == BlendMode::Alpha && impl_->FillOnScreen(dst, c))
            return;
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_SetRenderDrawBlendMode(r, ToSdl(blend));
        SDL_RenderFillRectF(r, &dst);
        return;
    }
    // A render target changes every frame: a cached copy of it would show an old picture.
    if (e != nullptr && impl_->software && !e->target && impl_->DrawTransformed(q, *e))
        return;
    if (e == nullptr)
        e = impl_->textures.Get(impl_->white);
    Modulate(e->texture, c, Effective(q.blend, e->opaque, c.a));
    const SDL_Rect src{q.source.x, q.source.y, q.source.width, q.source.height};
    const bool whole = q.texture == kNoTexture || src.w <= 0 || src.h <= 0;
    if (q.rotation == 0.0f && !q.flipX && !q.flipY) {
        SDL_RenderCopyF(r, e->texture, whole ? nullptr : &src, &dst);
        return;
    }
    const SDL_FPoint center{q.pivot.x, q.rect.height - q.pivot.y};
    const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on a y-down target: the same turn seen with y up is -rotation.
    SDL_RenderCopyExF(r, e->texture, whole ? nullptr : &src, &dst, -q.rotation, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawQuadParts(const QuadDraw& q, std::span<const Rect> parts) {
    const TextureEntry* e = q.texture != kNoTexture ? impl_->textures.Get(q.texture) : nullptr;
    Impl::PlainCopy copy;
    // Parts of a plain copy are copies of the same pixels; anything else is drawn whole.
    if (!impl_->software || impl_->clipped || impl_->current == kNoTexture || e == nullptr ||
        e->target || q.texture == impl_->current || q.color.a <= 0.0f ||
        !(impl_->TransformedCopy(q, *e, copy) || impl_->DirectCopy(q, *e, copy))) {
        DrawQuad(q);
        return;
    }
    for (const Rect& part : parts) {
        const SDL_FRect f = impl_->Flip(part);
        const int x0 = static_cast<int>(std::floor(f.x)), y0 = static_cast<int>(std::floor(f.y));
        const SDL_Rect within{x0, y0, static_cast<int>(std::ceil(f.x + f.w)) - x0,
                              static_cast<int>(std::ceil(f.y + f.h)) - y0};
        impl_->Blit(q, copy, &within);
    }
}

void SdlRenderer::DrawText(const TextDraw& text) {
    if (impl_->current != kNoTexture)
        text_.Draw(text);
}

Vec2 SdlRenderer::MeasureText(std::string_view font, int pixelSize, std::string_view text,
                              int wrapWidth) {
    return text_.Measure(font, pixelSize, text, wrapWidth);
}

std::size_t SdlRenderer::CachedTextCount() const {
    return text_.CachedCount();
}

std::size_t SdlRenderer::TransformedCopyCount() const {
    return impl_->transforms.Count();
}

void SdlRenderer::DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
                               std::span<const int> indices, BlendMode blend) {
    if (impl_->current == kNoTexture || vertices.empty() || indices.size() < 3)
        return;
    const TextureEntry* e = texture == kNoTexture ? nullptr : impl_->textures.Get(texture);
    if (texture != kNoTexture && (e == nullptr || e->screen || texture == impl_->current))
        return;
    const std::span<const int> whole = indices.first(indices.size() / 3 * 3);
    const auto count = static_cast<int>(vertices.size());
    if (std::any_of(whole.begin(), whole.end(), [count](int i) { return i < 0 || i >= count; }))
        return;
    impl_->Triangles(e ? e->texture : nullptr, vertices, whole, blend);
}

TextureId SdlRenderer::ScreenTarget() {
    Impl& m = *impl_;
    int w = 0, h = 0;
    if (!m.software || m.surface != nullptr || SDL_GetRendererOutputSize(m.renderer, &w, &h) != 0 ||
        w != m.logical.width || h != m.logical.height)
        return kNoTexture;
    if (m.screen == kNoTexture) {
        TextureEntry entry{nullptr, {m.logical.width, m.logical.height}, true};
        entry.screen = true;
        m.screen = m.textures.Add(entry);
    }
    return m.screen;
}

void SdlRenderer::Present(TextureId image) {
    SDL_Renderer* r = impl_->renderer;
    const TextureEntry* e = impl_->textures.Get(image);
    SDL_SetRenderTarget(r, nullptr);
    impl_->current = kNoTexture;
    impl_->clipped = false;
    SDL_RenderSetClipRect(r, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    const Rect fit = Letterbox::Fit(impl_->logical, w, h);
    // Drawn in the window already; the window's size may have changed since (its picture
    // is then stale for one frame, and the next is drawn into a target and letterboxed).
    if (e != nullptr && e->screen) {
        SDL_RenderPresent(r);
        impl_->transforms.BeginFrame();
        impl_->tints.BeginFrame();
        impl_->turns.BeginFrame();
        impl_->tinted.BeginFrame();
        return;
    }
    // The bars only: a picture that fills the window covers everything a clear would.
    if (e == nullptr || !Letterbox::Fills(fit, w, h)) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    if (e != nullptr) {
        const SDL_FRect dst{fit.x, fit.y, fit.width, fit.height};
        Modulate(e->texture, {255, 255, 255, 255}, BlendMode::None);
        SDL_RenderCopyF(r, e->texture, nullptr, &dst);
    }
    SDL_RenderPresent(r);
    impl_->transforms.BeginFrame();
    impl_->tints.BeginFrame();
    impl_->turns.BeginFrame();
    impl_->tinted.BeginFrame();
}

bool SdlRenderer::ReadPixels(TextureId target, Image& out) {
    PixelOrder order;
    if (!ReadTargetPixels(target, out, order))
        return false;
    order.ToRgba(out, 0, out.Height());
    return true;
}

bool SdlRenderer::ReadTargetPixels(TextureId target, Image& out, PixelOrder& order) {
    const TextureEntry* e = impl_->textures.Get(target);
    if (e == nullptr || !e->target) {
        Log::Error("Renderer: cannot read back texture " + std::to_string(target));
        return false;
    }
    // Switching targets drops SDL's clip rectangle: keep the caller's across the read.
    SDL_Texture* previous = SDL_GetRenderTarget(impl_->renderer);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(impl_->renderer, &clip);
    SDL_SetRenderTarget(impl_->renderer, e->texture);
    if (out.Width() != e->size.width || out.Height() != e->size.height)
        out = Image(e->size.width, e->size.height);
    // In the target's own format: a plain copy on the software renderer.
    const int ok = SDL_RenderReadPixels(impl_->renderer, nullptr, impl_->solidFormat,
                                        out.MutableBytes().data(), static_cast<int>(out.Pitch()));
    order = PixelOrder::SwappedRedAndBlue(impl_->MissingAlpha());
    SDL_SetRenderTarget(impl_->renderer, previous);
    if (impl_->clipped)
        SDL_RenderSetClipRect(impl_->renderer, &clip);
    if (ok != 0) {
        Log::Error(std::string("Renderer: read back failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRenderer::WritePixels(TextureId target, const Image& image) {
    const TextureEntry* e = impl_->textures.Get(target);
    // Targets are ARGB8888 or the window's XRGB8888 (the fast path for copies); pictures are
    // RGBA bytes, and SDL_UpdateTexture does not convert.
    const int pitch = image.Width() * 4;
    std::vector<std::uint8_t>& converted = impl_->converted;
    converted.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(image.Height()));
    const bool fits = e != nullptr && e->target && !e->screen &&
                      e->size == TextureSize{image.Width(), image.Height()};
    if (fits)
        PixelOrder::SwapRows(image.Bytes().data(), image.Pitch(), converted.data(),
                             static_cast<std::size_t>(pitch), image.Width(), image.Height());
    if (!fits || SDL_UpdateTexture(e->texture, nullptr, converted.data(), pitch) != 0) {
        Log::Error("Renderer: cannot write pixels into texture " + std::to_string(target));
        return false;
    }
    return true;
}

bool SdlRenderer::WriteTargetPixels(TextureId target, const Image& image) {
    const TextureEntry* e = impl_->textures.Get(target);
    // The words as ReadTargetPixels gives them: SDL copies them in as they are.
    const bool fits = e != nullptr && e->target && !e->screen &&
                      e->size == TextureSize{image.Width(), image.Height()};
    if (!fits || SDL_UpdateTexture(e->texture, nullptr, image.Bytes().data(),
                                   static_cast<int>(image.Pitch())) != 0) {
        Log::Error("Renderer: cannot write pixels into texture " + std::to_string(target));
        return false;
    }
    return true;
}

bool SdlRenderer::CheapReadBack() const {
    return impl_->software;
}

bool SdlRenderer::SetVSync(bool on) {
    return SDL_RenderSetVSync(impl_->renderer, on ? 1 : 0) == 0;
}

}  // namespace platform
