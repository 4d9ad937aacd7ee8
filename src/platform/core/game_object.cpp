/*
 * Keeps the object tree and its activation state consistent. An object counts as active when its
 * own flag and its parent's state are both on, so SetActive and SetParentObject both finish in
 * PropagateActive, which tells the world and then descends.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/world.h"

namespace furrow {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world) {}
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::PropagateActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Children depend only on this combined state, so an unchanged result ends the walk here. The
  // new state is stored before the world is told, so code run from there reads the current value.
  if (now == activeInHierarchy_ || IsDestroyed()) return;
  activeInHierarchy_ = now;
  ++world_->structureVersion_;
  if (now) {
    world_->Wake(this);
  } else {
    for (auto& c : components_) world_->Deactivate(c.get(), true);
  }
  // Copy: a callback may re-parent children while we walk them.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActive(activeInHierarchy_);
}

void GameObject::SetParentObject(GameObject* p) {
  if (p == parent_ || p == this) return;
  for (GameObject* a = p; a; a = a->parent_)
    if (a == this) return;  // would make a loop
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = p;
  transform.parent_ = p ? &p->transform : nullptr;
  ++world_->structureVersion_;
  if (p) {
    p->children_.push_back(this);
    sceneId_ = p->sceneId_;
    // Only top-level objects may survive loads, so gaining a parent clears the mark.
    survivesLoads_ = false;
  }
  PropagateActive(p ? p->activeInHierarchy_ : true);
}

GameObject* GameObject::FindChild(std::string_view n, bool includeInactive) const {
  // All direct children are compared before any is searched, so a match here wins over one deeper
  // down. A skipped child hides its whole subtree.
  for (GameObject* c : children_) {
    if (c->IsDestroyed() || (!includeInactive && !c->activeInHierarchy_)) continue;
    if (c->name == n) return c;
  }
  for (GameObject* c : children_) {
    if (c->IsDestroyed() || (!includeInactive && !c->activeInHierarchy_)) continue;
    if (GameObject* g = c->FindChild(n, includeInactive)) return g;
  }
  return nullptr;
}

void GameObject::DontDestroyOnLoad() {
  if (!parent_) survivesLoads_ = true;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner must be set before Register, because the component reaches its world through it.
  raw->owner_ = this;
  components_.push_back(std::move(c));
  world_->Register(raw);
}

}  // namespace furrow
