#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/app/Window.h"
#include "platform/log/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SlotTable.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TransformCache.h"

namespace platform {
namespace {

constexpr std::size_t kTextCacheEntries = 512;
constexpr std::size_t kTextCacheBytes = 32u * 1024u * 1024u;
constexpr std::size_t kTransformCacheBytes = 48u * 1024u * 1024u;
// Larger turned pictures are drawn directly: rare, and their copies would crowd the cache.
constexpr int kMaxTransformedSide = 1024;
constexpr float kPi = 3.14159265358979f;

struct TextureEntry {
    SDL_Texture* texture = nullptr;
    TextureSize size;
    bool target = false;
    bool transformCopy = false;  // made by the transform cache, never a source of its own
};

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

}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // off screen only: what the software renderer draws on
    bool software = false;           // SDL's software renderer: turned copies are cached
    bool videoStarted = false;       // window renderers hold the video subsystem
    ScreenSize logical;
    std::string name;
    SlotTable<TextureEntry> textures;
    TextureId white = kNoTexture;  // 1 x 1 white: plain-colour quads are tinted copies of it
    TextureId current = kNoTexture;
    int targetHeight = 0;
    bool clipped = false;
    FontLibrary fonts;
    TextCache texts;
    TransformCache transforms;
    std::vector<SDL_Vertex> vertices;  // reused by DrawGeometry
    std::vector<int> indices;

    Impl(const AssetLoader& assets, ScreenSize logicalSize)
        : logical(logicalSize),
          fonts(assets),
          texts(kTextCacheEntries, kTextCacheBytes, [this](TextureId t) { Release(t); }),
          transforms(kTransformCacheBytes, [this](TextureId t) { Release(t); }) {}

    ~Impl() {
        transforms.Clear();
        texts.Clear();
        textures.ForEach([](TextureId, TextureEntry& e) { SDL_DestroyTexture(e.texture); });
        if (renderer != nullptr)
            SDL_DestroyRenderer(renderer);
        if (surface != nullptr)
            SDL_FreeSurface(surface);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Release(TextureId id) {
        if (TextureEntry* e = textures.Get(id)) {
            if (!e->transformCopy)
                transforms.ForgetSource(id);
            if (id == current)
                current = kNoTexture;
            SDL_DestroyTexture(e->texture);
            textures.Remove(id);
        }
    }

    TextureId Add(SDL_Texture* texture, TextureSize size, bool target) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        const TextureId id = textures.Add({texture, size, target});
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
        Image pixel(1, 1, {255, 255, 255, 255});
        white = Create(pixel, "white");
        return white != kNoTexture;
    }

    TextureId Create(const Image& image, std::string_view what) {
        if (image.Empty()) {
            Log::Error("Renderer: texture \"" + std::string(what) + "\" has an empty picture");
            return kNoTexture;
        }
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, image.Width(), image.Height());
        if (t == nullptr || SDL_UpdateTexture(t, nullptr, image.Bytes().data(),
                                              static_cast<int>(image.Pitch())) != 0) {
            Log::Error("Renderer: texture \"" + std::string(what) + "\" (" +
                       std::to_string(image.Width()) + " x " + std::to_string(image.Height()) +
                       ") refused: " + SDL_GetError());
            if (t != nullptr)
                SDL_DestroyTexture(t);
            return kNoTexture;
        }
        return Add(t, {image.Width(), image.Height()}, false);
    }

    // A rectangle in logical pixels (y up) on the current target (y down).
    SDL_FRect Flip(const Rect& r) const {
        return {r.x, static_cast<float>(targetHeight) - r.y - r.height, r.width, r.height};
    }

    // A quad as two triangles: corners turned about the pivot, texture coordinates from the
    // source region and the flips.
    void DrawQuadAsTriangles(const QuadDraw& q, const TextureEntry* e) {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        if (e != nullptr && q.source.width > 0 && q.source.height > 0) {
            const float tw = static_cast<float>(e->size.width);
            const float th = static_cast<float>(e->size.height);
            u0 = q.source.x / tw;
            u1 = (q.source.x + q.source.width) / tw;
            v0 = q.source.y / th;
            v1 = (q.source.y + q.source.height) / th;
        }
        if (q.flipX)
            std::swap(u0, u1);
        if (q.flipY)
            std::swap(v0, v1);
        const float radians = q.rotation * 3.14159265358979f / 180.0f;
        const float cs = std::cos(radians), sn = std::sin(radians);
        const float px = q.rect.x + q.pivot.x, py = q.rect.y + q.pivot.y;
        const float lx[4] = {-q.pivot.x, q.rect.width - q.pivot.x, q.rect.width - q.pivot.x,
                             -q.pivot.x};
        const float ly[4] = {-q.pivot.y, -q.pivot.y, q.rect.height - q.pivot.y,
                             q.rect.height - q.pivot.y};
        const float us[4] = {u0, u1, u1, u0}, vs[4] = {v1, v1, v0, v0};
        const SDL_Color colour = ToSdl(q.color);
        SDL_Vertex corners[4];
        for (int i = 0; i < 4; ++i) {
            const float x = px + lx[i] * cs - ly[i] * sn, y = py + lx[i] * sn + ly[i] * cs;
            corners[i] = {{x, static_cast<float>(targetHeight) - y}, colour, {us[i], vs[i]}};
        }
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        if (e != nullptr) {
            SDL_SetTextureColorMod(e->texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(e->texture, 255);
            SDL_SetTextureBlendMode(e->texture, ToSdl(q.blend));
        } else {
            SDL_SetRenderDrawBlendMode(renderer, ToSdl(q.blend));
        }
        SDL_RenderGeometry(renderer, e ? e->texture : nullptr, corners, 4, kIndices, 6);
    }

    // The picture scaled, turned and mirrored into a texture of its own (turned about its
    // centre); null when the device refuses.
    const TransformedTexture* MakeTransformed(const TransformKey& key, const TextureEntry& e) {
        const float radians = key.quarterDegrees * 0.25f * kPi / 180.0f;
        const float c = std::abs(std::cos(radians)), sn = std::abs(std::sin(radians));
        // A turned picture gets a pixel of margin for its smoothed edges.
        const int margin = key.quarterDegrees != 0 ? 2 : 0;
        const int w = static_cast<int>(std::ceil(key.width * c + key.height * sn)) + margin;
        const int h = static_cast<int>(std::ceil(key.width * sn + key.height * c)) + margin;
        SDL_Texture* copy =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (copy == nullptr)
            return nullptr;
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, copy);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureColorMod(e.texture, key.tint >> 24, (key.tint >> 16) & 0xFF,
                               (key.tint >> 8) & 0xFF);
        SDL_SetTextureAlphaMod(e.texture, key.tint & 0xFF);
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE);  // the pixels as they are
        const SDL_Rect src{key.source.x, key.source.y, key.source.width, key.source.height};
        const SDL_FRect dst{(w - key.width) * 0.5f, (h - key.height) * 0.5f,
                            static_cast<float>(key.width), static_cast<float>(key.height)};
        const int flip =
            (key.flipX ? SDL_FLIP_HORIZONTAL : 0) | (key.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer, e.texture, &src, &dst, -key.quarterDegrees * 0.25f, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        SDL_SetRenderTarget(renderer, previous);
        const TextureId id = textures.Add({copy, {w, h}, false, true});
        if (id == kNoTexture) {
            SDL_DestroyTexture(copy);
            return nullptr;
        }
        transforms.Add(key, {id, {w, h}});
        return transforms.Find(key);
    }

    // Software only: draws a scaled, turned, mirrored or tinted quad as a plain copy of a
    // cached transformed picture. False when it should be drawn directly instead.
    bool DrawTransformed(const QuadDraw& q, const TextureEntry& e) {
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
        const Rgba8 c = Rgba8::From(q.color);
        key.tint = (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) |
                   (std::uint32_t{c.b} << 8) | c.a;
        const bool plain = key.quarterDegrees == 0 && !key.flipX && !key.flipY &&
                           key.width == key.source.width && key.height == key.source.height &&
                           key.tint == 0xFFFFFFFFu;
        if (plain || key.width <= 0 || key.height <= 0 || key.width > kMaxTransformedSide ||
            key.height > kMaxTransformedSide)
            return false;
        const TransformedTexture* t = transforms.Find(key);
        if (t == nullptr && transforms.MayAdd())
            t = MakeTransformed(key, e);
        const TextureEntry* copy = t ? textures.Get(t->texture) : nullptr;
        if (copy == nullptr)
            return false;
        // Where the rectangle's centre goes when turned about the pivot (y up).
        const float radians = q.rotation * kPi / 180.0f;
        const float cs = std::cos(radians), sn = std::sin(radians);
        const float dx = q.rect.width * 0.5f - q.pivot.x, dy = q.rect.height * 0.5f - q.pivot.y;
        const float cx = q.rect.x + q.pivot.x + dx * cs - dy * sn;
        const float cy = q.rect.y + q.pivot.y + dx * sn + dy * cs;
        const SDL_Rect dst{static_cast<int>(std::lround(cx - t->size.width * 0.5f)),
                           targetHeight - static_cast<int>(std::lround(cy + t->size.height * 0.5f)),
                           t->size.width, t->size.height};
        SDL_SetTextureColorMod(copy->texture, 255, 255, 255);  // the tint is in the copy
        SDL_SetTextureAlphaMod(copy->texture, 255);
        SDL_SetTextureBlendMode(copy->texture, ToSdl(q.blend));
        SDL_RenderCopy(renderer, copy->texture, nullptr, &dst);
        return true;
    }

    const CachedText* Text(std::string_view font, int size, std::string_view text, int wrap,
                           HorizontalAlign align) {
        const TextKey key{font, size, text, wrap, align};
        if (const CachedText* hit = texts.Find(key))
            return hit;
        const auto image = fonts.Rasterize(font, size, text, wrap, align);
        if (!image)
            return nullptr;
        const TextureId id = Create(*image, "text");
        if (id == kNoTexture)
            return nullptr;
        texts.Insert(key, {id, {image->Width(), image->Height()}});
        return texts.Find(key);
    }
};

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(Window& window, RendererBackend backend,
                                                          const AssetLoader& assets,
                                                          ScreenSize logical) {
    auto impl = std::make_unique<Impl>(assets, logical);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Renderer: no video: ") + SDL_GetError());
        return nullptr;
    }
    impl->videoStarted = true;
    auto* sdlWindow = static_cast<SDL_Window*>(window.NativeHandle());
    if (backend == RendererBackend::Accelerated) {
        impl->renderer = SDL_CreateRenderer(sdlWindow, -1,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (impl->renderer == nullptr)
            Log::Warning(std::string("Renderer: no hardware renderer (") + SDL_GetError() +
                         "), drawing in software");
    }
    if (impl->renderer == nullptr)
        impl->renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    if (impl->renderer == nullptr) {
        Log::Error(std::string("Renderer: cannot draw in the window: ") + SDL_GetError());
        return nullptr;
    }
    if (!impl->Finish())
        return nullptr;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(const AssetLoader& assets,
                                                          ScreenSize logical) {
    auto impl = std::make_unique<Impl>(assets, logical);
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, logical.width, logical.height, 32,
                                                   SDL_PIXELFORMAT_ARGB8888);
    impl->renderer = impl->surface ? SDL_CreateSoftwareRenderer(impl->surface) : nullptr;
    if (impl->renderer == nullptr) {
        Log::Error(std::string("Renderer: cannot draw off screen: ") + SDL_GetError());
        return nullptr;
    }
    if (!impl->Finish())
        return nullptr;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

std::string_view SdlRenderer::Name() const {
    return impl_->name;
}
ScreenSize SdlRenderer::LogicalSize() const {
    return impl_->logical;
}
std::size_t SdlRenderer::CachedTextCount() const {
    return impl_->texts.Count();
}

TextureId SdlRenderer::CreateTexture(const Image& image, std::string_view name) {
    return impl_->Create(image, name);
}

TextureId SdlRenderer::CreateRenderTarget(int width, int height) {
    SDL_Texture* t = width > 0 && height > 0
                         ? SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height)
                         : nullptr;
    if (t == nullptr) {
        Log::Error("Renderer: render target of " + std::to_string(width) + " x " +
                   std::to_string(height) + " refused: " + SDL_GetError());
        return kNoTexture;
    }
    return impl_->Add(t, {width, height}, true);
}

void SdlRenderer::ReleaseTexture(TextureId texture) {
    impl_->Release(texture);
}

TextureSize SdlRenderer::QueryTexture(TextureId texture) const {
    const TextureEntry* e = impl_->textures.Get(texture);
    return e ? e->size : TextureSize{};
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
    const SDL_Color c = ToSdl(color);
    // A clear ignores the clip rectangle, as the interface says; SDL's honours it.
    SDL_Rect clip;
    SDL_RenderGetClipRect(impl_->renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(impl_->renderer) == SDL_TRUE;
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(impl_->renderer);
    if (clipped)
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
    // Whole pixels, never wider than asked; an empty clip hides everything.
    const int x0 = static_cast<int>(std::ceil(f.x)), y0 = static_cast<int>(std::ceil(f.y));
    const int x1 = static_cast<int>(std::floor(f.x + f.w));
    const int y1 = static_cast<int>(std::floor(f.y + f.h));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) {
        // SDL treats an empty rectangle as "no clip"; a one-pixel clip far outside hides all.
        const SDL_Rect nothing{-2, -2, 1, 1};
        SDL_RenderSetClipRect(impl_->renderer, &nothing);
        return;
    }
    SDL_RenderSetClipRect(impl_->renderer, &r);
}

void SdlRenderer::DrawQuad(const QuadDraw& q) {
    if (impl_->current == kNoTexture || (q.color.a <= 0.0f && q.blend != BlendMode::None) ||
        q.texture == impl_->current)
        return;  // nowhere to draw, nothing to see, or a target drawn into itself
    const TextureEntry* e = q.texture != kNoTexture ? impl_->textures.Get(q.texture) : nullptr;
    if (q.texture != kNoTexture && e == nullptr)
        return;
    SDL_Renderer* r = impl_->renderer;
    if (impl_->clipped) {
        // SDL's software renderer drops scaled copies that the clip cuts; triangles are
        // clipped right by every renderer.
        impl_->DrawQuadAsTriangles(q, e);
        return;
    }
    const Rgba8 c = Rgba8::From(q.color);
    const SDL_FRect dst = impl_->Flip(q.rect);
    if (e == nullptr && q.rotation == 0.0f) {
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_SetRenderDrawBlendMode(r, ToSdl(q.blend));
        SDL_RenderFillRectF(r, &dst);
        return;
    }
    if (e != nullptr && impl_->software && impl_->DrawTransformed(q, *e))
        return;
    if (e == nullptr)
        e = impl_->textures.Get(impl_->white);
    SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->texture, c.a);
    SDL_SetTextureBlendMode(e->texture, ToSdl(q.blend));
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

void SdlRenderer::DrawText(const TextDraw& d) {
    if (impl_->current == kNoTexture || d.text.empty() || d.color.a <= 0.0f || !(d.scale > 0.0f))
        return;
    const int wrap = d.wrap ? std::max(1, static_cast<int>(d.rect.width / d.scale)) : 0;
    const CachedText* cached =
        impl_->Text(d.font, d.pixelSize, d.text, wrap, HorizontalOf(d.anchor));
    if (cached == nullptr)
        return;
    // Nearly unscaled, unturned text goes on whole pixels at its raster size: glyphs stay as
    // sharp as they were rasterised (a world text's scale is rarely exactly 1).
    const bool crisp = std::abs(d.scale - 1.0f) < 1e-3f && d.rotation == 0.0f;
    const float scale = crisp ? 1.0f : d.scale;
    const Vec2 size{cached->size.width * scale, cached->size.height * scale};
    Rect placed = TextLayout::Place(size, d.rect, d.anchor);
    if (crisp) {
        placed.x = std::round(placed.x);
        placed.y = std::round(placed.y);
    }
    QuadDraw q;
    q.texture = cached->texture;
    q.rect = placed;
    q.rotation = d.rotation;
    q.pivot = {d.pivot.x - placed.x, d.pivot.y - placed.y};
    q.color = d.color;
    q.blend = d.blend;
    DrawQuad(q);
}

void SdlRenderer::DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
                               std::span<const int> indices, BlendMode blend) {
    if (impl_->current == kNoTexture || vertices.empty() || indices.size() < 3)
        return;
    const TextureEntry* e = texture == kNoTexture ? nullptr : impl_->textures.Get(texture);
    if (texture != kNoTexture && (e == nullptr || texture == impl_->current))
        return;
    const int count = static_cast<int>(vertices.size());
    const std::size_t whole = indices.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; ++i) {
        if (indices[i] < 0 || indices[i] >= count)
            return;
    }
    impl_->vertices.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        impl_->vertices[i] = {
            {v.position.x, static_cast<float>(impl_->targetHeight) - v.position.y},
            ToSdl(v.color),
            {v.uv.x, v.uv.y}};
    }
    impl_->indices.assign(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(whole));
    if (e != nullptr) {
        SDL_SetTextureColorMod(e->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(e->texture, 255);
        SDL_SetTextureBlendMode(e->texture, ToSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(impl_->renderer, ToSdl(blend));
    }
    SDL_RenderGeometry(impl_->renderer, e ? e->texture : nullptr, impl_->vertices.data(), count,
                       impl_->indices.data(), static_cast<int>(whole));
}

Vec2 SdlRenderer::MeasureText(std::string_view font, int pixelSize, std::string_view text,
                              int wrapWidth) {
    if (text.empty())
        return {};
    // Measuring rasterises into the cache: a measured text is about to be drawn anyway.
    const CachedText* cached =
        impl_->Text(font, pixelSize, text, std::max(wrapWidth, 0), HorizontalAlign::Left);
    return cached ? Vec2{static_cast<float>(cached->size.width),
                         static_cast<float>(cached->size.height)}
                  : Vec2{};
}

void SdlRenderer::Present(TextureId image) {
    SDL_Renderer* r = impl_->renderer;
    const TextureEntry* e = impl_->textures.Get(image);
    SDL_SetRenderTarget(r, nullptr);
    impl_->current = kNoTexture;
    impl_->clipped = false;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (e != nullptr) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        const Rect fit = Letterbox::Fit(impl_->logical, w, h);
        const SDL_FRect dst{fit.x, fit.y, fit.width, fit.height};
        SDL_SetTextureColorMod(e->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(e->texture, 255);
        SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(r, e->texture, nullptr, &dst);
    }
    SDL_RenderPresent(r);
    impl_->transforms.BeginFrame();
}

bool SdlRenderer::ReadPixels(TextureId target, Image& out) {
    const TextureEntry* e = impl_->textures.Get(target);
    if (e == nullptr || !e->target) {
        Log::Error("Renderer: cannot read back texture " + std::to_string(target));
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(impl_->renderer);
    SDL_SetRenderTarget(impl_->renderer, e->texture);
    out = Image(e->size.width, e->size.height);
    const int ok = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                        out.MutableBytes().data(), static_cast<int>(out.Pitch()));
    SDL_SetRenderTarget(impl_->renderer, previous);
    if (ok != 0) {
        Log::Error(std::string("Renderer: read back failed: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRenderer::SetVSync(bool on) {
    return SDL_RenderSetVSync(impl_->renderer, on ? 1 : 0) == 0;
}

}  // namespace platform
