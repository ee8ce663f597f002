#pragma once
// Base of everything the game may keep a weak reference to: scene objects and components.
//
// Every Object takes a slot in a process-wide registry when constructed and gives it back
// when destroyed, bumping the slot's generation. A Handle<T> remembers (slot, generation)
// and therefore reads as null once its object is gone, instead of dangling. Main thread only.

#include <cstdint>

namespace platform {

// A weak reference to any Object. Cheap to copy; never owns.
struct ObjectRef {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    // The object, or null once it has been destroyed (or for an empty reference).
    class Object* Get() const;
    bool operator==(const ObjectRef&) const = default;
};

namespace detail {
// The registry's slots as handles read them: inline, because the game reads handles
// thousands of times a frame. Kept by Object.cpp whenever the slots move.
struct ObjectSlot {
    class Object* object = nullptr;
    std::uint32_t generation = 1;
};
struct ObjectSlots {
    const ObjectSlot* slots = nullptr;
    std::uint32_t count = 0;
};
inline constinit ObjectSlots objectSlots{};
}  // namespace detail

inline Object* ObjectRef::Get() const {
    // Slot 0 is the null reference; slots past the end were never handed out.
    const detail::ObjectSlots& registry = detail::objectSlots;
    if (slot == 0 || slot >= registry.count)
        return nullptr;
    const detail::ObjectSlot& s = registry.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectRef Ref() const { return {slot_, generation_}; }

    // Number of live objects (tests and the headless runner watch it for leaks).
    static std::uint32_t LiveCount();

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

// A typed weak handle. T must derive from Object.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object)
        : ref_(object ? object->Ref() : ObjectRef{}) {}  // NOLINT: implicit on purpose

    // The object, or null once it has been destroyed.
    T* Get() const { return static_cast<T*>(ref_.Get()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return ref_ == o.ref_; }
    // True when the handle was never set (as opposed to set and now dead).
    bool IsEmpty() const { return ref_.slot == 0; }
    void Reset() { ref_ = {}; }

private:
    ObjectRef ref_;
};

}  // namespace platform
