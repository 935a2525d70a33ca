#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Transform.h"

namespace nb {

class Component;
class World;

class GameObject : public RefTarget {
public:
    GameObject(World* world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    /// Physics layer index (names are in the layer table).
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switching an object off calls "disabled" on its enabled components (and those of its
    /// active children), stops their sequences and takes their colliders out of the world.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }  // no string built

    /// Kept across scene loads (the object must be at the top level).
    bool keepOnLoad() const { return keepOnLoad_; }

    /// The first component of type T (or implementing interface T), or null.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// On this object, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parentObject())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    /// On this object, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (auto* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        CollectInChildren<T>(out, includeInactive);
    }
    template <class T>
    void GetComponentsInChildren(std::vector<Ref<T>>& out, bool includeInactive = false) const {
        CollectInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Adds a component while the object is being built (before its "created" hook).
    Component* AddComponent(std::unique_ptr<Component> c);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(std::make_unique<T>()));
    }
    /// Takes a component off while the object is being built (before its "created" hook), as
    /// a prefab instance does that drops one of its prefab's components. Nothing may point
    /// at it.
    void RemoveComponent(Component* c);

    GameObject* parentObject() const {
        return transform_.parent() ? transform_.parent()->gameObject() : nullptr;
    }
    /// Marked for removal at the end of the frame.
    bool destroyed() const { return destroyed_; }
    /// Unique per object for the lifetime of the process.
    unsigned id() const { return id_; }

private:
    friend class World;
    template <class T, class List>
    void CollectInChildren(List& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* c : transform_.children())
            c->gameObject()->template CollectInChildren<T>(out, includeInactive);
    }

    World* world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until the world brings it in
    bool keepOnLoad_ = false;
    bool inWorld_ = false;  // brought in by World::Activate
    bool destroyed_ = false;
    unsigned id_;
};

}  // namespace nb
