#include "platform/object/Scene.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace platform {
namespace {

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
    ref.sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    if (parent != nullptr)
        ref.transform().SetParent(&parent->transform(), false);
    return ref;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroying_)
        return;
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

void Scene::List(Component& c) {
    c.listed_ = true;
    c.updateIndex_ = static_cast<int>(listed_.size());
    listed_.push_back(&c);
}

void Scene::Unlist(Component& c) {
    if (!c.listed_)
        return;
    listed_[static_cast<std::size_t>(c.updateIndex_)] = nullptr;
    ++holes_;
    c.listed_ = false;
    c.updateIndex_ = -1;
}

void Scene::Compact() {
    if (holes_ == 0 || iterating_ > 0)
        return;
    std::erase(listed_, nullptr);
    for (std::size_t i = 0; i < listed_.size(); ++i)
        listed_[i]->updateIndex_ = static_cast<int>(i);
    holes_ = 0;
}

template <class Visit>
void Scene::ForEachListed(Visit visit) {
    // Only the components listed when the phase began; holes left by components disabled
    // during the phase are skipped and compacted afterwards.
    ++iterating_;
    const std::size_t n = listed_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Component* c = listed_[i])
            visit(*c);
    }
    --iterating_;
    Compact();
}

void Scene::RunStartPhase() {
    ForEachListed([](Component& c) {
        if (!c.started_)
            c.RunStart();
    });
}

void Scene::RunUpdatePhase() {
    ForEachListed([](Component& c) {
        if (c.started_)
            c.RunUpdate();
    });
}

void Scene::RunLateUpdatePhase() {
    ForEachListed([](Component& c) {
        if (c.started_)
            c.RunLateUpdate();
    });
}

void Scene::FlushDestroyed() {
    // Callbacks run below may request more destructions: repeat until none is left.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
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
            auto it =
                std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                list.erase(it);
                owner->transform_.MarkSubtreeChanged();
            }
        }
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& h : objects) {
            if (GameObject* o = h.Get())
                CarryOutDestroy(*o);
        }
    }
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
    for (auto& h : handles) {
        GameObject* o = h.Get();
        if (o == nullptr)
            continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            o->components_[i]->RunDestroy();
    }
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
    object.transform_.children_.clear();
    if (Transform* parent = object.transform_.parent_)
        parent->RemoveChild(&object.transform_);
    object.transform_.parent_ = nullptr;
    for (auto& c : object.components_) {
        if (c->listed_)
            Unlist(*c);
    }
    const std::size_t index = object.sceneIndex_;
    if (index >= objects_.size() || objects_[index].get() != &object) {
        Log::Error("Scene lost track of object '" + object.name_ + "'");
        return;
    }
    std::unique_ptr<GameObject> doomed = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
    doomed.reset();
}

}  // namespace platform
