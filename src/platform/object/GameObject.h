#pragma once
// A scene object: name, tag, active flag, transform and components. Created and destroyed
// only through its Scene. See Component.h for the lifecycle of components.
//
// Active state: ActiveSelf() is the object's own flag; ActiveInHierarchy() is true when it
// and every ancestor are active. Changing either (SetActive, re-parenting) enables or
// disables the components of every object whose ActiveInHierarchy() changed, walking the
// subtree parent first, components in the order they were added.
//
// Component lookup: the *InParent and *InChildren forms include the object itself first;
// by default they skip objects that are not active in the hierarchy; with includeInactive
// they visit every object. Children are visited depth first in sibling order.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace platform {

class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    GameObject* Parent() const;
    bool IsDestroying() const { return destroying_; }

    // Creates a component of type T on this object. OnCreate and OnEnable run inside this
    // call when the object is active in the hierarchy.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    std::span<const std::unique_ptr<Component>> Components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = As<T>(c.get()))
                return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = As<T>(c.get()))
                out.push_back(t);
        }
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o != nullptr; o = o->Parent()) {
            if (!includeInactive && !o->activeInHierarchy_)
                continue;
            if (T* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (Transform* child : transform_.Children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    // Appends to out (it is not cleared), self first, then depth first.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        GetComponents(out);
        for (Transform* child : transform_.Children()) {
            child->gameObject().GetComponentsInChildren(out, includeInactive);
        }
    }

private:
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }

    friend class Scene;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    // Recomputes ActiveInHierarchy for this subtree and runs the callbacks it implies.
    void RefreshActive();
    void OnParentChanged() { RefreshActive(); }

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    std::size_t sceneIndex_ = 0;
};

}  // namespace platform
