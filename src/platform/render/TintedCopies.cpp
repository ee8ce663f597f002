/*
 * Keeps opaque picture regions with a tint multiplied in, so that drawing one is a plain copy. Get
 * looks for a slot holding the region under the wanted factors, else retints an older copy of it,
 * else takes a slot and fills it. Pixels shares the slots and the byte count but hands out
 * untinted rows and makes no copy. Start must come before either; the frame counter BeginFrame
 * advances decides which slots may be evicted.
 */
#include "platform/render/TintedCopies.h"

#include <SDL.h>

#include <cstring>

namespace platform {
namespace {

// Bytes 1, 2, 3, 4 give 0x04030201, so a slot's tint is compared as one number.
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

bool TintedCopies::Readable(SDL_Texture* texture) {
    Uint32 format = 0;
    int access = 0;
    return texture != nullptr &&
           SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) == 0 &&
           access == SDL_TEXTUREACCESS_STREAMING && SDL_BYTESPERPIXEL(format) == 4 &&
           !SDL_ISPIXELFORMAT_FOURCC(format);
}

SDL_Texture* TintedCopies::Get(TextureId id, SDL_Texture* source, Region region,
                               PixelTint::Factors f) {
    if (renderer_ == nullptr || source == nullptr || !Fits(region))
        return nullptr;
    // The same picture may show under two tints in one frame (two rooms in different fog):
    // each keeps a copy of its own, so neither is made again twice a frame.
    const std::uint32_t wanted = Packed(f);
    Slot* slot = nullptr;
    const Slot* same = nullptr;  // one holding the region's pixels already
    for (Slot& s : slots_) {
        if (s.seen == 0 || s.source != id || !(s.region == region))
            continue;
        if (!s.pixels.empty())
            same = &s;
        if (s.copy == nullptr)
            continue;  // pixels kept for drawing into the window (Pixels)
        if (s.factors == wanted) {
            slot = &s;
            break;
        }
        // A copy seen this frame under other factors is left alone, since it may already have been
        // handed out; only one from an earlier frame is retinted.
        if (s.seen != frame_ && slot == nullptr)
            slot = &s;
    }
    if (slot == nullptr) {
        const bool readable = Readable(source);
        // An unreadable source needs room for its kept pixels besides the copy: 64 by 64 takes
        // 16384 bytes when readable, 32768 when not. Passing same stops Take from freeing the
        // pixels Load is about to copy.
        slot = Take(BytesOf(region) * (readable ? 1 : 2), same);
        if (slot == nullptr)
            return nullptr;
        slot->source = id;
        slot->region = region;
        Uint32 format = 0;
        if (readable ? SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0
                     : !Load(*slot, source, same)) {
            // Take has already counted the bytes and marked the slot seen, so each failure from
            // here on goes through Free to give both back.
            Free(*slot);
            return nullptr;
        }
        if (readable)
            slot->format = format;
        if (slot->format != format_) {
            Free(*slot);
            return nullptr;  // pictures with alpha are blended from their pixels, not copied
        }
        if (!MakeCopy(*slot)) {
            Free(*slot);
            return nullptr;
        }
        // Not tinted yet, whatever the factors.
        if (!Tint(*slot, source, f)) {
            Free(*slot);
            return nullptr;
        }
        return slot->copy;
    }
    slot->seen = frame_;
    // When a lock fails the slot keeps its old factors, so the next request for this tint tries
    // again instead of returning the old copy as a match.
    if (slot->factors != wanted && !Tint(*slot, source, f))
        return nullptr;
    return slot->copy;
}

// Starts from the untinted pixels each time, so successive tints do not compound. Empty pixels
// mean the source itself is locked and read.
bool TintedCopies::Tint(Slot& slot, SDL_Texture* source, PixelTint::Factors f) {
    const Region& r = slot.region;
    const std::uint8_t* in = slot.pixels.data();
    std::size_t inPitch = static_cast<std::size_t>(r.width) * 4;
    void* locked = nullptr;
    int lockedPitch = 0;
    if (slot.pixels.empty()) {
        const SDL_Rect rect{r.x, r.y, r.width, r.height};
        if (SDL_LockTexture(source, &rect, &locked, &lockedPitch) != 0)
            return false;
        in = static_cast<const std::uint8_t*>(locked);
        // The locked pointer is already at the region's corner, but its rows are spaced by the
        // texture's pitch, not the region's width.
        inPitch = static_cast<std::size_t>(lockedPitch);
    }
    void* out = nullptr;
    int pitch = 0;
    const bool ok = SDL_LockTexture(slot.copy, nullptr, &out, &pitch) == 0;
    if (ok) {
        PixelTint::CopyRows(in, inPitch, static_cast<std::uint8_t*>(out),
                            static_cast<std::size_t>(pitch), r.width, r.height, f);
        SDL_UnlockTexture(slot.copy);
        slot.factors = Packed(f);
    }
    if (locked != nullptr)
        SDL_UnlockTexture(source);
    return ok;
}

const std::uint8_t* TintedCopies::Pixels(TextureId id, SDL_Texture* source, Region region) {
    if (renderer_ == nullptr || source == nullptr || !Fits(region))
        return nullptr;
    for (Slot& s : slots_) {
        // A slot Get filled for an unreadable source serves here too: its kept rows are untinted,
        // whatever its factors.
        if (s.seen != 0 && s.source == id && s.region == region && !s.pixels.empty()) {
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
    return true;
}

TintedCopies::Slot* TintedCopies::Take(std::size_t bytes, const Slot* keep) {
    // The least recently used go until the new one fits; those seen this frame stay.
    for (;;) {
        Slot* oldest = nullptr;
        Slot* freeSlot = nullptr;
        for (Slot& s : slots_) {
            // A free slot alone is not enough, the bytes must fit too, so several slots may be
            // freed before one is handed out.
            if (s.seen == 0)
                freeSlot = freeSlot != nullptr ? freeSlot : &s;
            else if (&s != keep && s.seen != frame_ && (oldest == nullptr || s.seen < oldest->seen))
                oldest = &s;
        }
        if (freeSlot != nullptr && bytes_ + bytes <= kMaxBytes) {
            freeSlot->seen = frame_;
            freeSlot->bytes = bytes;
            bytes_ += bytes;
            return freeSlot;
        }
        if (oldest == nullptr)
            return nullptr;
        Free(*oldest);
    }
}

bool TintedCopies::Load(Slot& slot, SDL_Texture* source, const Slot* same) {
    const Region& r = slot.region;
    slot.pixels.resize(BytesOf(r));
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
    // Saved because the copy and the read below work on the current render target, and the
    // caller's must be back in place afterwards.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_Texture* scratch = nullptr;
    SDL_Rect from{r.x, r.y, r.width, r.height};
    SDL_Texture* read = source;
    if (access != SDL_TEXTUREACCESS_TARGET) {
        scratch = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, r.width, r.height);
        if (scratch == nullptr)
            return false;
        SDL_SetRenderTarget(renderer_, scratch);
        // White, opaque and unblended, so the scratch gets the source's pixels unchanged and not
        // under the modulation last set for drawing.
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        const SDL_Rect to{0, 0, r.width, r.height};
        SDL_RenderCopy(renderer_, source, &from, &to);
        // The region now sits at the scratch's corner, so it is read from 0, 0; a source that is
        // itself a target is read at the region's own x and y.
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
    bytes_ -= slot.bytes;
    slot.bytes = 0;
    slot.copy = nullptr;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity
    // though its bytes are no longer counted.
    std::vector<std::uint8_t>().swap(slot.pixels);
    slot.seen = 0;
    slot.source = kNoTexture;
}

void TintedCopies::BeginFrame() {
    ++frame_;
    for (Slot& s : slots_) {
        // Last seen in frame 10, a slot stays through frame 130 and goes at 131.
        if (s.seen != 0 && s.seen + kIdleFrames < frame_)
            Free(s);
    }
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
