#include "platform/object/Object.h"

#include <vector>

namespace platform {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null reference
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t live = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object* ObjectRef::Get() const {
    if (slot == 0)
        return nullptr;
    const Registry& r = TheRegistry();
    if (slot >= r.slots.size())
        return nullptr;
    const Slot& s = r.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

Object::Object() {
    Registry& r = TheRegistry();
    if (!r.freeSlots.empty()) {
        slot_ = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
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
