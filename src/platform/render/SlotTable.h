#pragma once
// Values kept under 32-bit ids that are never reused for another value: the low 20 bits
// pick a slot, the high 12 bits count how often the slot was reused, so an id kept after
// its value was removed finds nothing (until a slot has been reused 4096 times, which a
// renderer's texture table does not reach in practice). Id 0 is never handed out.

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

template <class T>
class SlotTable {
public:
    static constexpr std::uint32_t kIndexBits = 20;
    static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr std::uint32_t kMaxSlots = kIndexMask;  // index 0 stays unused

    // The new value's id; 0 when every slot is taken.
    std::uint32_t Add(T value) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (slots_.size() + 1 > kMaxSlots)
                return 0;
            slots_.emplace_back();
            index = static_cast<std::uint32_t>(slots_.size());
        }
        Slot& s = slots_[index - 1];
        s.value = std::move(value);
        return (s.generation << kIndexBits) | index;
    }

    // The value, or null for an id that was removed or never handed out.
    T* Get(std::uint32_t id) {
        const std::uint32_t index = id & kIndexMask;
        if (index == 0 || index > slots_.size())
            return nullptr;
        Slot& s = slots_[index - 1];
        if (!s.value || s.generation != (id >> kIndexBits))
            return nullptr;
        return &*s.value;
    }
    const T* Get(std::uint32_t id) const { return const_cast<SlotTable*>(this)->Get(id); }

    // Takes the value out; false for an unknown id.
    bool Remove(std::uint32_t id) {
        if (Get(id) == nullptr)
            return false;
        const std::uint32_t index = id & kIndexMask;
        Slot& s = slots_[index - 1];
        s.value.reset();
        s.generation = (s.generation + 1) & ((1u << (32 - kIndexBits)) - 1);
        free_.push_back(index);
        return true;
    }

    // Calls f(id, value) for every value held.
    template <class F>
    void ForEach(F&& f) {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            Slot& s = slots_[i];
            if (s.value)
                f((s.generation << kIndexBits) | (i + 1), *s.value);
        }
    }

    std::size_t Count() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        std::optional<T> value;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace platform
