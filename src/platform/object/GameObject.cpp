/*
 * Turns changes of the active flag, the parent or the component list into component callbacks.
 * SetActive and re-parenting both end in RefreshActive, which compares the cached
 * activeInHierarchy_ with what the flag, the parent and destroying_ imply, then goes down the
 * subtree. Attach handles a component that arrives on an object already active.
 */
#include "platform/object/GameObject.h"

#include "platform/object/Scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Parent() const {
    Transform* p = transform_.Parent();
    return p ? &p->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    // Bumped before the callbacks, so a ComponentLookup asked from inside them already finds the
    // new component.
    transform_.MarkSubtreeChanged();
    if (!activeInHierarchy_ || destroying_)
        return;
    c->RunCreate();
    // Tested again because the create callback may have deactivated the object, disabled the
    // component or already got it enabled.
    if (c->enabled_ && activeInHierarchy_ && !c->listed_ && !c->destroying_)
        c->RunEnable();
}

void GameObject::RefreshActive() {
    const GameObject* parent = Parent();
    const bool want =
        activeSelf_ && (parent == nullptr || parent->activeInHierarchy_) && !destroying_;
    if (want != activeInHierarchy_) {
        activeInHierarchy_ = want;
        // Index loops: callbacks may add components or children while we walk.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (want) {
                if (!activeInHierarchy_)
                    break;  // a callback deactivated us again
                if (!c->created_)
                    c->RunCreate();
                if (c->enabled_ && activeInHierarchy_ && !c->listed_ && !c->destroying_)
                    c->RunEnable();
            } else {
                if (c->listed_)
                    c->RunDisable();
                if (activeInHierarchy_)
                    break;  // a callback activated us again
                scene_.Routines().StopAll(c);
            }
        }
    }
    // Reached even when this object's own state did not change; a child whose state already agrees
    // runs no callbacks.
    for (std::size_t i = 0; i < transform_.ChildCount(); ++i) {
        transform_.Child(i)->gameObject().RefreshActive();
    }
}

}  // namespace platform
