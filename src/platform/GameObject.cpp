/*
 * Builds a scene object, gives it its number and keeps its world told as components come and go or
 * its active flag changes.
 */
#include "platform/GameObject.h"

#include "platform/Component.h"
#include "platform/World.h"

namespace nb {
namespace {
unsigned nextId = 1;
}

GameObject::GameObject(World* world, std::string n)
    : name(std::move(n)), world_(world), transform_(this), id_(nextId++) {}

GameObject::~GameObject() = default;

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_->Register(raw);
    return raw;
}

// The world lets go of the component first, while it still exists; the erase then destroys it.
void GameObject::RemoveComponent(Component* c) {
    world_->Unregister(c);
    std::erase_if(components_,
                  [c](const std::unique_ptr<Component>& own) { return own.get() == c; });
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->RefreshActiveTree(this);
}

}  // namespace nb
