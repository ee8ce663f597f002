#include "platform/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "platform/assets/AssetLoader.h"
#include "platform/audio/MappedFile.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Sizes above this are refused: a glyph atlas of a typo'd size would eat memory.
constexpr int kMaxPixelSize = 512;

struct FontKey {
    std::string path;
    int size = 0;
    bool operator<(const FontKey& o) const {
        return std::tie(path, size) < std::tie(o.path, o.size);
    }
};

struct FontKeyView {
    std::string_view path;
    int size = 0;
};

struct FontKeyLess {
    using is_transparent = void;
    static auto Tie(const FontKey& k) { return std::tuple<std::string_view, int>(k.path, k.size); }
    static auto Tie(const FontKeyView& k) {
        return std::tuple<std::string_view, int>(k.path, k.size);
    }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return Tie(a) < Tie(b);
    }
};

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

int WrappedAlign(HorizontalAlign align) {
    switch (align) {
        case HorizontalAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case HorizontalAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case HorizontalAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

struct FontLibrary::Impl {
    const AssetLoader& assets;
    bool started = false;
    // A font file's bytes: TrueType reads glyphs from them lazily, so they live as long
    // as any size opened on them. Mapped where the system can: only the pages of the
    // glyphs drawn are then resident, not the whole megabyte and a half of both fonts.
    struct FontFile {
        std::shared_ptr<const MappedFile> mapped;
        std::vector<std::byte> read;
        std::span<const std::byte> Bytes() const { return mapped ? mapped->Bytes() : read; }
    };
    std::map<std::string, FontFile, std::less<>> files;
    std::map<FontKey, TTF_Font*, FontKeyLess> fonts;  // null: failed, already logged

    explicit Impl(const AssetLoader& a) : assets(a) {}

    // Empty (logged) when the file cannot be had.
    FontFile Load(std::string_view path) const {
        FontFile file;
        const auto full = assets.Resolve(path);  // logs an unsafe path
        if (!full)
            return file;
        file.mapped = MappedFile::Map(*full);
        if (file.mapped && file.mapped->Bytes().size() > AssetLoader::kMaxFileBytes)
            file.mapped = nullptr;  // the loader refuses it, naming the file
        if (!file.mapped) {
            auto bytes = assets.LoadFont(path);  // logs what went wrong
            if (bytes)
                file.read = std::move(*bytes);
        }
        return file;
    }

    TTF_Font* Open(std::string_view path, int size) {
        if (!started || size < 1)
            return nullptr;
        if (const auto found = fonts.find(FontKeyView{path, size}); found != fonts.end())
            return found->second;
        TTF_Font* font = nullptr;
        if (size > kMaxPixelSize) {
            Log::Error("Font \"" + std::string(path) + "\": size " + std::to_string(size) +
                       " refused");
        } else {
            auto file = files.find(path);
            if (file == files.end())
                file = files.emplace(std::string(path), Load(path)).first;
            const std::span<const std::byte> bytes = file->second.Bytes();
            if (!bytes.empty()) {
                SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
                font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
                if (font == nullptr)
                    Log::Error("Font \"" + std::string(path) + "\": not a usable font (" +
                               TTF_GetError() + ")");
            }
        }
        fonts.emplace(FontKey{std::string(path), size}, font);
        return font;
    }
};

FontLibrary::FontLibrary(const AssetLoader& assets) : impl_(std::make_unique<Impl>(assets)) {
    impl_->started = TTF_Init() == 0;
    if (!impl_->started)
        Log::Error(std::string("Fonts: the TrueType engine did not start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : impl_->fonts) {
        if (font != nullptr)
            TTF_CloseFont(font);
    }
    impl_->fonts.clear();
    if (impl_->started)
        TTF_Quit();
}

bool FontLibrary::Available() const {
    return impl_->started;
}

std::optional<Image> FontLibrary::Rasterize(std::string_view fontPath, int pixelSize,
                                            std::string_view text, int wrapWidth,
                                            HorizontalAlign align) {
    if (text.empty())
        return std::nullopt;
    TTF_Font* font = impl_->Open(fontPath, pixelSize);
    if (font == nullptr)
        return std::nullopt;
    // TrueType wants a terminated string; texts are short, so a copy is cheap (and only
    // made when the text cache misses).
    const std::string terminated(text);
    TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    const SDL_Color white{255, 255, 255, 255};
    std::unique_ptr<SDL_Surface, SurfaceFree> rendered(TTF_RenderUTF8_Blended_Wrapped(
        font, terminated.c_str(), white, static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0)));
    if (!rendered) {
        // A string of line breaks only has nothing to show; anything else is worth a line.
        if (terminated.find_first_not_of('\n') != std::string::npos)
            Log::Warning("Font \"" + std::string(fontPath) + "\": cannot rasterise text (" +
                         TTF_GetError() + ")");
        return std::nullopt;
    }
    std::unique_ptr<SDL_Surface, SurfaceFree> rgba(
        SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return std::nullopt;
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba.get());
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(image.MutableBytes().data() + row * image.Pitch(), src + row * rgba->pitch,
                    image.Pitch());
    SDL_UnlockSurface(rgba.get());
    return image;
}

int FontLibrary::LineHeight(std::string_view font, int pixelSize) {
    TTF_Font* f = impl_->Open(font, pixelSize);
    return f ? TTF_FontLineSkip(f) : 0;
}

}  // namespace platform
