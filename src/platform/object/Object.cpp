#include "platform/object/Object.h"

#include <vector>

namespace platform {
namespace {

using Slot = detail::ObjectSlot;

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null reference
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t live = 0;
    // Handles read at exit, after the registry is gone, read null.
    ~Registry() { detail::objectSlots = {}; }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& r = TheRegistry();
    if (!r.freeSlots.empty()) {
        slot_ = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
        detail::objectSlots = {r.slots.data(), static_cast<std::uint32_t>(r.slots.size())};
    }
    r.slots[slot_].object = this;
    generation_ = r.slots[slot_].generation;
    ++r.live;
}

Object::~Object() {
    Registry& r = TheRegistry();
    Slot& s = r.slots[slot_];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0)
        s.generation = 1;  // 0 never matches a live object
    r.freeSlots.push_back(slot_);
    --r.live;
}

std::uint32_t Object::LiveCount() {
    return TheRegistry().live;
}

}  // namespace platform
