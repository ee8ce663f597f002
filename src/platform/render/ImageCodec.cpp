/*
 * Converts between PNG data and Image by way of SDL surfaces. LoadPng reads a whole file into
 * memory and hands it to DecodePng, which checks the signature, decodes, brings the surface to
 * RGBA32 and copies its rows out. SavePng goes the other way by wrapping the image's own bytes in
 * a surface. A failure comes back as an empty optional or false. Surfaces sit in owning pointers,
 * so an early return frees them, while the read stream is closed by hand.
 */
#include "platform/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace platform {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

void Say(std::string* error, std::string text) {
    if (error != nullptr)
        *error = std::move(text);
}

}  // namespace

void ImageCodec::PrepareDecoder() {
    // The image library loads its PNG decoder on first use and marks it in a flag of its
    // own: done here once, later decodes only read the flag.
    static const int prepared = IMG_Init(IMG_INIT_PNG);
    (void)prepared;
}

std::optional<Image> ImageCodec::DecodePng(std::span<const std::byte> bytes, std::string* error) {
    PrepareDecoder();
    // SDL takes the length as an int, so a longer span is refused before the cast below could
    // change its value.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Say(error, "picture too large");
        return std::nullopt;
    }
    // The stream reads from `bytes` in place, without a copy. SDL refuses a zero length, so empty
    // input ends here with SDL's message and not with "not a PNG picture".
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        Say(error, SDL_GetError());
        return std::nullopt;
    }
    // The check puts the stream back where it was, so the decoder below starts at the signature
    // again.
    if (IMG_isPNG(rw) == 0) {
        SDL_RWclose(rw);
        Say(error, "not a PNG picture");
        return std::nullopt;
    }
    SurfacePtr decoded(IMG_LoadPNG_RW(rw));
    // The loader leaves the stream open, so it is closed here once for both success and failure.
    SDL_RWclose(rw);
    if (!decoded) {
        Say(error, std::string("broken PNG picture: ") + IMG_GetError());
        return std::nullopt;
    }
    // Pictures with alpha come as RGBA already: no converted copy of those.
    SurfacePtr rgba(decoded->format->format == SDL_PIXELFORMAT_RGBA32
                        ? decoded.release()
                        : SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // After a conversion `decoded` still owns the first surface and frees it; without one,
    // release() has handed it to `rgba`, so it is not freed twice.
    if (!rgba) {
        Say(error, std::string("cannot convert picture: ") + SDL_GetError());
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    if (SDL_LockSurface(rgba.get()) != 0) {
        Say(error, SDL_GetError());
        return std::nullopt;
    }
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied row by row because a surface's rows may be padded: its pitch can exceed the width * 4
    // bytes an Image row takes.
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(image.MutableBytes().data() + row * image.Pitch(), src + row * rgba->pitch,
                    image.Pitch());
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

std::optional<Image> ImageCodec::LoadPng(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Say(error, file.string() + ": cannot open");
        return std::nullopt;
    }
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The reason is caught locally so that the file name can be put before it.
    std::string why;
    auto image = DecodePng(std::as_bytes(std::span<const char>(raw)), &why);
    if (!image)
        Say(error, file.string() + ": " + why);
    return image;
}

bool ImageCodec::SavePng(const Image& image, const std::filesystem::path& file,
                         std::string* error) {
    if (image.Empty()) {
        Say(error, "empty picture");
        return false;
    }
    // SDL only reads the pixels here; the cast does not let it write them.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.Bytes().data()), image.Width(), image.Height(), 32,
        static_cast<int>(image.Pitch()), SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Say(error, SDL_GetError());
        return false;
    }
    // The surface borrows the image's pixels and does not free them, so `image` must outlive it.
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        Say(error, file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
