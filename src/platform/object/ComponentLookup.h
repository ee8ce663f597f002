#pragma once
// GetComponent<T> for code that asks every frame: the answer (a component or none) is kept
// and looked up again only when asked about another object, or when the object's set of
// components or children changed (its subtree version), so a per-frame caller pays no cast.

#include "platform/object/GameObject.h"
#include "platform/object/Object.h"

namespace platform {

template <class T>
class ComponentLookup {
public:
    // The first T on the object, as object->GetComponent<T>(); null for a null object.
    T* On(const GameObject* object) {
        if (object == nullptr)
            return nullptr;
        const std::uint64_t version = object->transform().SubtreeVersion();
        if (!(object->Ref() == object_) || version != version_) {
            found_ = object->GetComponent<T>();
            object_ = object->Ref();
            version_ = version;
        }
        return found_;
    }

private:
    ObjectRef object_;  // a live object with this ref is the one asked about
    std::uint64_t version_ = 0;
    T* found_ = nullptr;  // valid while the object lives and its version stands
};

}  // namespace platform
