/*
 * Reuses scene objects by name: a spawn takes a parked copy or runs the template's recipe, and a
 * despawn parks the copy under an inactive holder. copies_ records the built roots with an idle
 * flag, while a template's idle list holds those ready to be taken. The flag changes before the
 * notices go out and the list entry is added after them, so a callback may re-enter the pool
 * without receiving a copy that is still being put away. Objects are held by handle because other
 * code may destroy them; dead entries are skipped on use and swept out as copies_ grows.
 */
#include "platform/pool/ObjectPool.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/log/Log.h"
#include "platform/object/Scene.h"

namespace platform {
namespace {

// Index walks below tolerate callbacks that move the child just visited out of its parent:
// the next sibling then sits at the same index.
bool StillAt(const Transform& parent, std::size_t i, const Transform& child) {
    // The bound comes first because the child may have been the last one. The child is only
    // compared by address, never read.
    return i < parent.ChildCount() && parent.Child(i) == &child;
}

}  // namespace

ObjectPool::ObjectPool(Scene& scene) : scene_(scene) {}

// Reaches the scene through the live holder, not through scene_, which may refer to a scene that
// is already gone.
ObjectPool::~ObjectPool() {
    if (current_ == this)
        current_ = nullptr;
    // The holder is gone already when the scene went first.
    if (GameObject* holder = holder_.Get())
        holder->scene().Destroy(*holder);
}

void ObjectPool::RegisterTemplate(std::string name, Recipe build) {
    if (name.empty() || !build) {
        Log::Error("ObjectPool: template '" + name +
                   "' not registered: it needs a name and a recipe");
        return;
    }
    auto recipe = std::make_shared<const Recipe>(std::move(build));
    auto it = templates_.find(name);
    if (it != templates_.end()) {
        Log::Warning("ObjectPool: template '" + name +
                     "' registered again; new copies use the new recipe");
        // Only the recipe is swapped. The Template node stays, so its idle list and the source
        // pointers in copies_ remain valid.
        it->second.recipe = std::move(recipe);
        return;
    }
    Template t;
    t.name = name;
    t.recipe = std::move(recipe);
    templates_.emplace(std::move(name), std::move(t));
}

bool ObjectPool::HasTemplate(std::string_view name) const {
    return templates_.contains(name);
}

std::uint64_t ObjectPool::Key(const GameObject& object) {
    const ObjectRef ref = object.Ref();
    // Slot in the upper half, generation in the lower: slot 3, generation 7 gives 3 * 2^32 + 7 =
    // 12884901895. Including the generation keeps a later object in the same slot from matching an
    // old record.
    return (static_cast<std::uint64_t>(ref.slot) << 32) | ref.generation;
}

ObjectPool::Copy* ObjectPool::Find(const GameObject& object) {
    auto it = copies_.find(Key(object));
    return it == copies_.end() ? nullptr : &it->second;
}

const ObjectPool::Copy* ObjectPool::Find(const GameObject& object) const {
    auto it = copies_.find(Key(object));
    return it == copies_.end() ? nullptr : &it->second;
}

bool ObjectPool::IsLiveCopy(const GameObject& object) const {
    const Copy* copy = Find(object);
    return copy != nullptr && !copy->idle && !object.IsDestroying();
}

// Created on first need. A holder being destroyed counts as missing, since copies parked under it
// would be destroyed with it; the handle then moves on to the replacement.
GameObject& ObjectPool::Holder() {
    GameObject* holder = holder_.Get();
    if (holder == nullptr || holder->IsDestroying()) {
        holder = &scene_.CreateObject("ObjectPool");
        holder->SetActive(false);
        holder_ = holder;
    }
    return *holder;
}

// Works from the back, so the latest copy given back is reused first. Dead or dying entries met on
// the way are dropped for good.
GameObject* ObjectPool::TakeIdle(Template& source) {
    while (!source.idle.empty()) {
        GameObject* object = source.idle.back().Get();
        source.idle.pop_back();
        if (object != nullptr && !object->IsDestroying())
            return object;
    }
    return nullptr;
}

// Returns an inactive root whose record says idle but which is in no idle list yet: Spawn marks it
// live, Prewarm adds it to the list. A failed recipe leaves no record.
GameObject* ObjectPool::Build(Template& source) {
    GameObject& holder = Holder();
    GameObject& root = scene_.CreateObject(source.name, &holder);
    root.SetActive(false);
    // Our own reference: the recipe may re-register its template while it runs.
    const std::shared_ptr<const Recipe> recipe = source.recipe;
    try {
        (*recipe)(root);
    } catch (const std::exception& e) {
        Log::Error("ObjectPool: recipe of template '" + source.name + "' failed: " + e.what());
        scene_.Destroy(root);
        return nullptr;
    } catch (...) {
        Log::Error("ObjectPool: recipe of template '" + source.name + "' failed");
        scene_.Destroy(root);
        return nullptr;
    }
    if (root.IsDestroying()) {
        Log::Error("ObjectPool: recipe of template '" + source.name + "' destroyed its root");
        return nullptr;
    }
    // Back to idle shape whatever the recipe did with the root itself.
    root.SetActive(false);
    // Holder() is asked again because the recipe ran arbitrary code since the first call.
    root.transform().SetParent(&Holder().transform(), false);
    if (copies_.size() >= sweepAt_)
        ForgetDeadCopies();
    copies_.emplace(Key(root), Copy{&source, Handle<GameObject>(&root), true});
    return &root;
}

// Sweeps both places that hold handles, then sets the next threshold to twice the survivors, at
// least 64: 50 left gives 100, 20 left gives 64. Doubling keeps the full walk rare as the pool
// grows.
void ObjectPool::ForgetDeadCopies() {
    std::erase_if(copies_, [](const auto& entry) { return !entry.second.object; });
    for (auto& [name, t] : templates_) {
        std::erase_if(t.idle, [](const Handle<GameObject>& h) { return !h; });
    }
    sweepAt_ = std::max<std::size_t>(64, copies_.size() * 2);
}

GameObject* ObjectPool::Spawn(std::string_view name, Vec3 position, float rotationDegrees,
                              GameObject* parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        Log::Error("ObjectPool: unknown template '" + std::string(name) + "'");
        return nullptr;
    }
    Template& source = it->second;
    // Checked before a copy is taken, so a refused spawn leaves the idle list untouched.
    if (parent != nullptr && (&parent->scene() != &scene_ || parent->IsDestroying())) {
        Log::Error("ObjectPool: cannot spawn '" + source.name + "' under '" + parent->Name() +
                   "': it is in another scene or being destroyed");
        return nullptr;
    }
    GameObject* object = TakeIdle(source);
    if (object == nullptr)
        object = Build(source);
    if (object == nullptr)
        return nullptr;
    Copy* copy = Find(*object);
    // Set before activation, so that a callback which despawns this copy at once is not turned
    // away as a repeat.
    copy->idle = false;

    Transform& t = object->transform();
    object->SetActive(false);  // nothing runs before it is placed
    t.SetParent(parent != nullptr ? &parent->transform() : nullptr, false);
    // Placed after reparenting, because these are world values that must hold under the new
    // parent.
    t.SetPosition(position);
    t.SetRotation(rotationDegrees);
    object->SetActive(true);
    NotifyTree(*object, true);
    return object;
}

void ObjectPool::NotifyTree(GameObject& node, bool spawn) {
    // Index loops: callbacks may add components or children while we walk.
    for (std::size_t i = 0; i < node.Components().size(); ++i) {
        Component& c = *node.Components()[i];
        if (spawn) {
            c.NotifySpawn();
        } else {
            c.NotifyDespawn();
        }
    }
    Transform& t = node.transform();
    for (std::size_t i = 0; i < t.ChildCount();) {
        Transform& child = *t.Child(i);
        // A part spawned by OnSpawn during this walk is a live copy and got its notice from its
        // own Spawn; descending into it would send a second one.
        if (!IsLiveCopy(child.gameObject()))
            NotifyTree(child.gameObject(), spawn);
        if (StillAt(t, i, child))
            ++i;
    }
}

// Finds live copies at any depth, passing through ordinary objects. With children P (plain), K
// (live copy), Q (plain), K moves to the holder at index 1, Q slides into its place, and the index
// stays at 1 so that Q is visited too.
void ObjectPool::DespawnNested(GameObject& node) {
    Transform& t = node.transform();
    for (std::size_t i = 0; i < t.ChildCount();) {
        Transform& child = *t.Child(i);
        if (IsLiveCopy(child.gameObject())) {
            Despawn(child.gameObject());
        } else {
            DespawnNested(child.gameObject());
        }
        if (StillAt(t, i, child))
            ++i;
    }
}

void ObjectPool::Despawn(GameObject& object) {
    Copy* copy = Find(object);
    if (copy == nullptr) {
        Log::Warning("ObjectPool: '" + object.Name() +
                     "' did not come from this pool; destroying it");
        object.scene().Destroy(object);
        return;
    }
    if (copy->idle) {
        Log::Warning("ObjectPool: '" + object.Name() + "' is despawned already");
        return;
    }
    if (object.IsDestroying()) {
        Log::Warning("ObjectPool: '" + object.Name() + "' is being destroyed; not despawned");
        return;
    }
    // Idle from here on: a callback below that despawns it again is a harmless repeat.
    copy->idle = true;
    // Fetched before the callbacks, which may spawn and so trigger a sweep of copies_; the record
    // is not used after this.
    Template& source = *copy->source;
    NotifyTree(object, false);
    // Must precede the move under the holder, or nested copies would be parked inside this one
    // while their records still said live.
    DespawnNested(object);
    object.SetActive(false);
    object.transform().SetParent(&Holder().transform(), false);
    // Listed last, so a callback above that spawns the same template cannot be handed this copy
    // halfway through.
    source.idle.emplace_back(&object);
}

bool ObjectPool::Prewarm(std::string_view name, std::size_t count) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        Log::Error("ObjectPool: cannot prewarm unknown template '" + std::string(name) + "'");
        return false;
    }
    Template& source = it->second;
    // Only usable idle copies count: with 2 waiting and count 5, three are built. If a build
    // fails, those already added stay.
    for (std::size_t have = CountIdle(source); have < count; ++have) {
        GameObject* object = Build(source);
        if (object == nullptr)
            return false;
        source.idle.emplace_back(object);
    }
    return true;
}

// Null source means every template. A copy in the middle of its despawn callbacks counts neither
// as live (flag set) nor as idle (not listed yet).
std::size_t ObjectPool::CountLive(const Template* source) const {
    std::size_t n = 0;
    for (const auto& [key, copy] : copies_) {
        if (copy.idle || (source != nullptr && copy.source != source))
            continue;
        const GameObject* object = copy.object.Get();
        if (object != nullptr && !object->IsDestroying())
            ++n;
    }
    return n;
}

std::size_t ObjectPool::CountIdle(const Template& source) {
    std::size_t n = 0;
    for (const auto& h : source.idle) {
        const GameObject* object = h.Get();
        if (object != nullptr && !object->IsDestroying())
            ++n;
    }
    return n;
}

std::size_t ObjectPool::LiveCount(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? 0 : CountLive(&it->second);
}

std::size_t ObjectPool::IdleCount(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? 0 : CountIdle(it->second);
}

std::size_t ObjectPool::LiveCount() const {
    return CountLive(nullptr);
}

std::size_t ObjectPool::IdleCount() const {
    std::size_t n = 0;
    for (const auto& [name, t] : templates_)
        n += CountIdle(t);
    return n;
}

}  // namespace platform
