#include "platform/render/TintedCopies.h"

#include <SDL.h>

#include <cstring>

namespace platform {
namespace {

std::uint32_t Packed(PixelTint::Factors f) {
    return std::uint32_t{f.byte[0]} | (std::uint32_t{f.byte[1]} << 8) |
           (std::uint32_t{f.byte[2]} << 16) | (std::uint32_t{f.byte[3]} << 24);
}

}  // namespace

void TintedCopies::Start(SDL_Renderer* renderer, std::uint32_t format) {
    Clear();
    renderer_ = renderer;
    format_ = format;
}

SDL_Texture* TintedCopies::Get(TextureId id, SDL_Texture* source, Region region,
                               PixelTint::Factors f) {
    if (renderer_ == nullptr || source == nullptr || region.width <= 0 || region.height <= 0 ||
        region.width > 4096 || region.height > 4096 || BytesOf(region) > kMaxBytes)
        return nullptr;
    // The same picture may show under two tints in one frame (two rooms in different fog):
    // each keeps a copy of its own, so neither is made again twice a frame.
    const std::uint32_t wanted = Packed(f);
    Slot* slot = nullptr;
    const Slot* same = nullptr;  // one holding the region's pixels already
    for (Slot& s : slots_) {
        if (s.seen == 0 || s.source != id || !(s.region == region))
            continue;
        same = &s;
        if (s.factors == wanted) {
            slot = &s;
            break;
        }
        if (s.seen != frame_ && slot == nullptr)
            slot = &s;
    }
    if (slot == nullptr) {
        slot = Take(BytesOf(region), same);
        if (slot == nullptr)
            return nullptr;
        slot->source = id;
        slot->region = region;
        if (!Load(*slot, source, same)) {
            Free(*slot);
            return nullptr;
        }
        slot->factors = ~wanted;  // not tinted yet
    }
    if (slot->format != format_)
        return nullptr;  // pictures with alpha are blended from their pixels, not copied
    slot->seen = frame_;
    if (slot->copy == nullptr && !MakeCopy(*slot))
        return nullptr;
    if (slot->factors != Packed(f)) {
        void* out = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(slot->copy, nullptr, &out, &pitch) != 0)
            return nullptr;
        PixelTint::CopyRows(slot->pixels.data(), static_cast<std::size_t>(region.width) * 4,
                            static_cast<std::uint8_t*>(out), static_cast<std::size_t>(pitch),
                            region.width, region.height, f);
        SDL_UnlockTexture(slot->copy);
        slot->factors = Packed(f);
    }
    return slot->copy;
}

const std::uint8_t* TintedCopies::Pixels(TextureId id, SDL_Texture* source, Region region) {
    if (renderer_ == nullptr || source == nullptr || region.width <= 0 || region.height <= 0 ||
        region.width > 4096 || region.height > 4096 || BytesOf(region) > kMaxBytes)
        return nullptr;
    for (Slot& s : slots_) {
        if (s.seen != 0 && s.source == id && s.region == region) {
            s.seen = frame_;
            return s.pixels.data();
        }
    }
    Slot* slot = Take(BytesOf(region), nullptr);
    if (slot == nullptr)
        return nullptr;
    slot->source = id;
    slot->region = region;
    if (!Load(*slot, source, nullptr)) {
        Free(*slot);
        return nullptr;
    }
    slot->factors = 0;
    return slot->pixels.data();
}

bool TintedCopies::MakeCopy(Slot& slot) {
    slot.copy = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING,
                                  slot.region.width, slot.region.height);
    if (slot.copy == nullptr)
        return false;
    SDL_SetTextureBlendMode(slot.copy, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(slot.copy, SDL_ScaleModeLinear);
    slot.factors = 0;
    return true;
}

TintedCopies::Slot* TintedCopies::Take(std::size_t bytes, const Slot* keep) {
    // The least recently used go until the new one fits; those seen this frame stay.
    for (;;) {
        Slot* oldest = nullptr;
        Slot* freeSlot = nullptr;
        for (Slot& s : slots_) {
            if (s.seen == 0)
                freeSlot = freeSlot != nullptr ? freeSlot : &s;
            else if (&s != keep && s.seen != frame_ && (oldest == nullptr || s.seen < oldest->seen))
                oldest = &s;
        }
        if (freeSlot != nullptr && bytes_ + bytes <= kMaxBytes)
            return freeSlot;
        if (oldest == nullptr)
            return nullptr;
        Free(*oldest);
    }
}

bool TintedCopies::Load(Slot& slot, SDL_Texture* source, const Slot* same) {
    const Region& r = slot.region;
    bytes_ += BytesOf(r);
    slot.seen = frame_;
    slot.pixels.resize(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4);
    if (same != nullptr) {
        slot.format = same->format;
        std::memcpy(slot.pixels.data(), same->pixels.data(), slot.pixels.size());
        return true;
    }
    // Pictures cannot be read back: the region is copied as it is into a target first
    // (transformed copies already are targets).
    int access = 0;
    Uint32 format = 0;
    if (SDL_QueryTexture(source, &format, &access, nullptr, nullptr) != 0 ||
        SDL_BYTESPERPIXEL(format) != 4 || SDL_ISPIXELFORMAT_FOURCC(format))
        return false;
    slot.format = format;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_Texture* scratch = nullptr;
    SDL_Rect from{r.x, r.y, r.width, r.height};
    SDL_Texture* read = source;
    if (access != SDL_TEXTUREACCESS_TARGET) {
        scratch = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, r.width, r.height);
        if (scratch == nullptr)
            return false;
        SDL_SetRenderTarget(renderer_, scratch);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        const SDL_Rect to{0, 0, r.width, r.height};
        SDL_RenderCopy(renderer_, source, &from, &to);
        from = to;
        read = scratch;
    }
    SDL_SetRenderTarget(renderer_, read);
    const bool ok =
        SDL_RenderReadPixels(renderer_, &from, format, slot.pixels.data(), r.width * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    if (scratch != nullptr)
        SDL_DestroyTexture(scratch);
    return ok;
}

void TintedCopies::Free(Slot& slot) {
    if (slot.copy != nullptr)
        SDL_DestroyTexture(slot.copy);
    if (slot.seen != 0)
        bytes_ -= BytesOf(slot.region);
    slot.copy = nullptr;
    // The pixels go too: a slot kept its largest region's bytes uncounted.
    std::vector<std::uint8_t>().swap(slot.pixels);
    slot.seen = 0;
    slot.source = kNoTexture;
}

void TintedCopies::Forget(TextureId id) {
    for (Slot& s : slots_) {
        if (s.seen != 0 && s.source == id)
            Free(s);
    }
}

void TintedCopies::Clear() {
    for (Slot& s : slots_) {
        if (s.seen != 0)
            Free(s);
    }
}

}  // namespace platform
