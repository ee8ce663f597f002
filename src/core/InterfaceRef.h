#pragma once
// A weak reference to a component through one of the small interfaces the run calls into
// (a laser pointer, a steering button, the cat's health...). The component is watched by
// its handle, so the reference reads as null once the component is destroyed, exactly like
// a platform::Handle. An empty reference means "not part of this scene yet": callers skip
// the call, which keeps a part that has not been built visibly unconnected.

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Object.h"

namespace game {

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    // The component must implement I; a component that does not gives an empty reference.
    InterfaceRef(platform::Component* component)  // NOLINT: implicit on purpose
        : component_(component), interface_(dynamic_cast<I*>(component)) {
        if (interface_ == nullptr)
            component_.Reset();
    }

    // The first component of the object implementing I, or an empty reference.
    static InterfaceRef On(const platform::GameObject& object) {
        for (const auto& c : object.Components()) {
            if (dynamic_cast<I*>(c.get()) != nullptr)
                return InterfaceRef(c.get());
        }
        return {};
    }
    // The same search over the object and everything below it, depth first.
    static InterfaceRef InChildren(const platform::GameObject& object,
                                   bool includeInactive = true) {
        if (!includeInactive && !object.ActiveInHierarchy())
            return {};
        if (InterfaceRef found = On(object))
            return found;
        for (platform::Transform* child : object.transform().Children()) {
            if (InterfaceRef found = InChildren(child->gameObject(), includeInactive))
                return found;
        }
        return {};
    }

    // The interface, or null when never set or when the component is gone.
    I* Get() const { return component_ ? interface_ : nullptr; }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    platform::Component* GetComponent() const { return component_.Get(); }

private:
    platform::Handle<platform::Component> component_;
    I* interface_ = nullptr;
};

}  // namespace game
