/*
 * Owns the objects in one flat vector and keeps a call list of components for each phase. A
 * component stores its own position in each list, so leaving one needs no search. The phases walk
 * their lists through ForEach, which holds off compaction while a walk is running. Destroy only
 * flags and queues weak handles; FlushDestroyed drains the queues, and CarryOutDestroy takes a
 * subtree down in separate passes for disabling, destroy callbacks and deletion.
 */
#include "platform/object/Scene.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace platform {
namespace {

// Lists an object before everything below it. CarryOutDestroy reads this order forwards to disable
// and backwards to delete.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (std::size_t i = 0; i < root.transform().ChildCount(); ++i) {
        CollectSubtree(root.transform().Child(i)->gameObject(), out);
    }
}

}  // namespace

Scene::Scene() {
    active_ = this;
}

Scene::~Scene() {
    tearingDown_ = true;
    // Destroy every root with the usual callbacks, until nothing is left (callbacks may
    // create objects while the scene goes down).
    for (int guard = 0; guard < 16 && !objects_.empty(); ++guard) {
        // Gathered first because carrying out a destruction reorders objects_. Roots created by
        // callbacks during a round wait for the next one.
        std::vector<Handle<GameObject>> roots;
        for (const auto& o : objects_) {
            if (o->transform().Parent() == nullptr)
                roots.emplace_back(o.get());
        }
        for (auto& r : roots) {
            if (GameObject* o = r.Get())
                CarryOutDestroy(*o);
        }
    }
    routines_.StopEverything();
    objects_.clear();
    if (active_ == this)
        active_ = nullptr;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    // The object's position in objects_, which lets RemoveObject find it without a search.
    ref.sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    // Linking also re-evaluates the active state, so an object created under an inactive parent
    // ends up inactive in the hierarchy.
    if (parent != nullptr)
        ref.transform().SetParent(&parent->transform(), false);
    return ref;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroying_)
        return;
    // Blocks a second request. The object otherwise stays active until the flush, unless
    // RefreshActive runs on it first and, seeing the flag, turns it off.
    object.destroying_ = true;
    pendingObjects_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroying_)
        return;
    component.destroying_ = true;
    pendingComponents_.emplace_back(&component);
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->activeInHierarchy_ && o->tag_ == tag)
            return o.get();
    }
    return nullptr;
}

void Scene::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (const auto& o : objects_) {
        if (o->activeInHierarchy_ && o->tag_ == tag)
            out.push_back(o.get());
    }
}

GameObject* Scene::FindByName(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->name_ == name)
            return o.get();
    }
    return nullptr;
}

void Scene::Add(CallList& list, IndexOf index, Component& c) {
    c.*index = static_cast<int>(list.items.size());
    list.items.push_back(&c);
}

// Leaves a null instead of erasing, so the positions stored in other components and the loop in
// ForEach stay valid. An index of -1 means not on the list, which makes a repeated removal do
// nothing.
void Scene::Remove(CallList& list, IndexOf index, Component& c) {
    if (c.*index < 0)
        return;
    list.items[static_cast<std::size_t>(c.*index)] = nullptr;
    ++list.holes;
    c.*index = -1;
}

void Scene::List(Component& c) {
    c.listed_ = true;
    ++listedCount_;
    // A component that has started before goes straight back to the other lists when enabled
    // again.
    if (!c.started_)
        Add(starting_, &Component::startIndex_, c);
    if (!c.noUpdate_)
        Add(updating_, &Component::updateIndex_, c);
    if (!c.noLateUpdate_)
        Add(lateUpdating_, &Component::lateIndex_, c);
}

void Scene::Unlist(Component& c) {
    if (!c.listed_)
        return;
    Remove(starting_, &Component::startIndex_, c);
    Remove(updating_, &Component::updateIndex_, c);
    Remove(lateUpdating_, &Component::lateIndex_, c);
    c.listed_ = false;
    --listedCount_;
}

void Scene::Compact(CallList& list, IndexOf index) {
    // Closing holes during a walk would shift items under the loop, so it waits until no phase is
    // running.
    if (list.holes == 0 || iterating_ > 0)
        return;
    // For example, A, null, C becomes A, C, and the index stored in C must then drop from 2 to 1.
    std::erase(list.items, nullptr);
    for (std::size_t i = 0; i < list.items.size(); ++i)
        list.items[i]->*index = static_cast<int>(i);
    list.holes = 0;
}

void Scene::Compact() {
    Compact(starting_, &Component::startIndex_);
    Compact(updating_, &Component::updateIndex_);
    Compact(lateUpdating_, &Component::lateIndex_);
}

template <class Visit>
void Scene::ForEach(CallList& list, IndexOf index, Visit visit) {
    // Only the components listed when the phase began; holes left by components disabled
    // during the phase are skipped and compacted afterwards.
    ++iterating_;
    // A callback may enable components and make the vector reallocate, so items are reached by
    // index. The list cannot shrink below n here, as compaction is held off.
    const std::size_t n = list.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Component* c = list.items[i])
            visit(*c);
    }
    // Lowered before compacting, since Compact returns at once while the count is above zero.
    --iterating_;
    Compact(list, index);
}

void Scene::RunStartPhase() {
    ForEach(starting_, &Component::startIndex_, [this](Component& c) {
        if (c.started_)
            return;
        c.RunStart();
        // OnStart may have disabled it, which took it off the list already.
        Remove(starting_, &Component::startIndex_, c);
    });
}

void Scene::RunUpdatePhase() {
    ForEach(updating_, &Component::updateIndex_, [this](Component& c) {
        // A component enabled after this frame's start phase stays on the list but is passed over
        // until it has started.
        if (!c.started_)
            return;
        c.RunUpdate();
        // Once the flag is set the component leaves the list, and List does not add it again while
        // the flag stays set.
        if (c.noUpdate_)
            Remove(updating_, &Component::updateIndex_, c);
    });
}

void Scene::RunLateUpdatePhase() {
    ForEach(lateUpdating_, &Component::lateIndex_, [this](Component& c) {
        if (!c.started_)
            return;
        c.RunLateUpdate();
        if (c.noLateUpdate_)
            Remove(lateUpdating_, &Component::lateIndex_, c);
    });
}

void Scene::FlushDestroyed() {
    // Callbacks run below may request more destructions: repeat until none is left.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // Moved to a local so that callbacks can queue further requests without disturbing this
        // loop; those are picked up by a later round.
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& h : components) {
            Component* c = h.Get();
            if (c == nullptr)
                continue;
            if (c->listed_)
                c->RunDisable();
            routines_.StopAll(c);
            c->RunDestroy();
            GameObject* owner = c->owner_;
            auto& list = owner->components_;
            // Searched only after the callbacks, which may have added components to the owner and
            // moved the elements.
            auto it =
                std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                list.erase(it);
                // The erase deleted the component, so a ComponentLookup still holding it must see
                // a new version and look again.
                owner->transform_.MarkSubtreeChanged();
            }
        }
        // Taken after the component loop, so objects whose destruction those callbacks requested
        // go in this same round.
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& h : objects) {
            if (GameObject* o = h.Get())
                CarryOutDestroy(*o);
        }
    }
    // Components disabled outside a phase leave holes too, and these are closed here.
    Compact();
}

void Scene::CarryOutDestroy(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    std::vector<Handle<GameObject>> handles(subtree.begin(), subtree.end());
    // Disable first, parent before children, as a deactivation would.
    for (auto& h : handles) {
        GameObject* o = h.Get();
        if (o == nullptr)
            continue;
        // Set before the callbacks, so a RefreshActive that one of them triggers cannot make the
        // object active again.
        o->destroying_ = true;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroying_ = true;
            if (c->listed_)
                c->RunDisable();
            routines_.StopAll(c);
        }
        o->activeInHierarchy_ = false;
    }
    // A separate pass, so destroy callbacks begin only after the whole collected subtree has been
    // disabled.
    for (auto& h : handles) {
        GameObject* o = h.Get();
        if (o == nullptr)
            continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            o->components_[i]->RunDestroy();
    }
    // The list has at least one entry, as CollectSubtree starts with the root. RemoveChild also
    // bumps the versions of the remaining ancestors.
    if (GameObject* r = handles.front().Get()) {
        if (Transform* parent = r->transform().parent_) {
            parent->RemoveChild(&r->transform());
            r->transform().parent_ = nullptr;
        }
    }
    // Delete children before parents so no transform points at a deleted one.
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
        if (GameObject* o = it->Get())
            RemoveObject(*o);
    }
}

void Scene::RemoveObject(GameObject& object) {
    // Detach what is left below (children created during the callbacks above).
    for (Transform* child : object.transform_.children_)
        child->parent_ = nullptr;
    // The detached children stay in objects_ and become roots.
    object.transform_.children_.clear();
    if (Transform* parent = object.transform_.parent_)
        parent->RemoveChild(&object.transform_);
    object.transform_.parent_ = nullptr;
    for (auto& c : object.components_) {
        // Runs no callback; it only takes the pointer off the call lists before the component is
        // deleted.
        if (c->listed_)
            Unlist(*c);
    }
    const std::size_t index = object.sceneIndex_;
    if (index >= objects_.size() || objects_[index].get() != &object) {
        Log::Error("Scene lost track of object '" + object.name_ + "'");
        return;
    }
    // Held here so that objects_ and the indices are consistent again before the object's
    // destructor runs.
    std::unique_ptr<GameObject> doomed = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        // The last object fills the gap: removing index 1 of 5 moves the object at 4 to 1, and its
        // sceneIndex_ must follow.
        objects_[index] = std::move(objects_.back());
        objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
    doomed.reset();
}

}  // namespace platform
