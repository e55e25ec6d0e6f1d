// Scene objects: creation, hierarchy, activation, lookups and destroy requests.
#include "platform/engine/game_object.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/engine/engine_state.hpp"
#include "platform/engine/transform.hpp"

namespace tessalo::engine {
namespace {

// The object whose component constructor is running now, null outside construction. The GameObject
// constructor and addComponent save the old value and put it back, so constructions can nest.
GameObject* gConstructing = nullptr;

Engine::State& st() {
  return Engine::current().state();
}

// Marks depth first, components included, so a whole subtree counts as going at once although it
// is freed later.
void markSubtreeDestroying(GameObject* o) {
  o->markDestroying();
  for (auto& c : o->components()) c->markDestroying();
  for (std::size_t i = 0; i < o->childCount(); ++i) markSubtreeDestroying(o->child(i));
}

// Empty parts are dropped: "/A//B/" gives "A" and "B", while "" and "/" give nothing. The parts
// are views into `path`, so its text must outlive them.
std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    if (end > start) parts.push_back(path.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return parts;
}

// Depth first, an object before its children. An inactive or going object ends the search of its
// whole subtree, which loses nothing: below an inactive object nothing is active in the hierarchy.
GameObject* findActive(GameObject* o, std::string_view name) {
  if (!o->activeInHierarchy() || o->isDestroying()) return nullptr;
  if (o->name() == name) return o;
  for (std::size_t i = 0; i < o->childCount(); ++i) {
    if (GameObject* f = findActive(o->child(i), name)) return f;
  }
  return nullptr;
}

void collectTagged(GameObject* o, std::string_view tag, std::vector<GameObject*>& out) {
  if (!o->activeInHierarchy() || o->isDestroying()) return;
  if (o->tag() == tag) out.push_back(o);
  for (std::size_t i = 0; i < o->childCount(); ++i) collectTagged(o->child(i), tag, out);
}

}  // namespace

void GameObject::setConstructing(GameObject* owner) {
  gConstructing = owner;
}
GameObject* GameObject::constructing() {
  return gConstructing;
}

// The active state is taken from the parent here, so a child made under an inactive parent starts
// inactive in the hierarchy although its own flag is true.
GameObject::GameObject(std::string name, GameObject* parent, std::unique_ptr<Transform> (*makeTransform)())
    : name_(std::move(name)), parent_(parent) {
  activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  GameObject* previous = gConstructing;
  gConstructing = this;
  std::unique_ptr<Transform> t = makeTransform();
  gConstructing = previous;
  transform_ = t.get();
  transform_->isTransform_ = true;
  // The transform is the first entry of components_, which owns it; transform_ only points to it.
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::createWith(std::string name, GameObject* parent,
                                   std::unique_ptr<Transform> (*makeTransform)()) {
  Engine::State& s = st();
  if (parent && !parent->liveness()->alive()) parent = nullptr;
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), parent, makeTransform));
  GameObject* raw = object.get();
  // destroy() marks just the children present when it is called, so a child added afterwards takes
  // the mark here. It needs no queue entry, since its parent owns it.
  if (parent && parent->isDestroying()) markSubtreeDestroying(raw);
  if (parent) {
    parent->children_.push_back(std::move(object));
  } else {
    s.sceneRoots.push_back(std::move(object));
  }
  // The transform goes through the lifecycle like any component (it has no frame hooks).
  Component* t = raw->transform_;
  // The object already sits in its parent's or the scene's list, so hooks run by the wake can find
  // it.
  if (s.batchDepth > 0) {
    s.batchPending.emplace_back(t);
  } else {
    s.wake({t});
  }
  return raw;
}

// The component is stored, registered and, on an object that is going, marked before it is woken.
// `c` stays valid if a hook adds more components: the vector may move its pointers, not what they
// point to.
Component* GameObject::adopt(std::unique_ptr<Component> component) {
  Engine::State& s = st();
  Component* c = component.get();
  components_.push_back(std::move(component));
  s.registerBehaviour(c);
  if (isDestroying()) c->markDestroying();
  if (s.batchDepth > 0) {
    s.batchPending.emplace_back(c);
  } else {
    s.wake({c});
  }
  return c;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  st().updateActiveInHierarchy(this);
}

GameObject* GameObject::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<GameObject*> GameObject::children() const {
  std::vector<GameObject*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) out.push_back(c.get());
  return out;
}

// Each part is matched against the direct children of the last match, and the first sibling of
// that name is taken with no way back: if two children are called "A" and only the second has a
// "B", "A/B" gives null.
GameObject* GameObject::findChild(std::string_view pathOrName) const {
  const GameObject* at = this;
  for (std::string_view part : splitPath(pathOrName)) {
    const GameObject* next = nullptr;
    for (const auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  // A path without parts never leaves this object, which counts as not found.
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

// The walk starts at the parent, so an object is not its own child, and a null ancestor gives
// false.
bool GameObject::isChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

int GameObject::siblingIndex() const {
  auto& list = st().containerOf(const_cast<GameObject*>(this));
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void GameObject::setSiblingIndex(int index) {
  auto& list = st().containerOf(this);
  const int from = siblingIndex();
  // The list holds at least this object, so the upper bound is never below 0.
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  std::unique_ptr<GameObject> self = std::move(list[static_cast<std::size_t>(from)]);
  list.erase(list.begin() + from);
  // `to` counts positions after the removal: moving A from 0 to 2 in A B C D leaves B C D, then
  // gives B C A D. The highest `to` equals the shortened list's size, which inserts at the end.
  list.insert(list.begin() + to, std::move(self));
}

void GameObject::setAsLastSibling() {
  setSiblingIndex(static_cast<int>(st().containerOf(this).size()) - 1);
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Such a move would close a ring of objects owning each other, cut off from every root.
  if (parent == this || (parent && parent->isChildOf(this))) {
    core::Log::error("[Engine]an object cannot become a child of itself or of its own child: " + name_);
    return;
  }
  Engine::State& s = st();
  // World values depend on the chain of parents, so they are read before the move.
  const core::Vector3 worldPos = transform_->position();
  const core::Quaternion worldRot = transform_->rotation();
  const core::Vector3 worldScale = transform_->lossyScale();

  // The owning list has to be looked up while parent_ and persistent_ still describe the old
  // place.
  auto& from = s.containerOf(this);
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  const bool wasKept = persistent_;
  // Below a parent only the root's flag counts, see keptAcrossScenes().
  persistent_ = false;
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(self));
  } else if (wasKept) {
    persistent_ = true;
    s.keptRoots.push_back(std::move(self));
  } else {
    // A child that was kept only through its root has no flag of its own, so detaching it makes it
    // an ordinary scene root.
    s.sceneRoots.push_back(std::move(self));
  }
  transform_->worldChanged();

  if (worldPositionStays) {
    transform_->setPosition(worldPos);
    transform_->setRotation(worldRot);
    const core::Vector3 ps = parent ? parent->transform_->lossyScale() : core::Vector3::one();
    // Local scale is world scale over the parent's: 6 under a parent of 2 gives 3. An axis the
    // parent scales to 0 gets 0 instead of a division by zero.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    transform_->setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  detail::guarded("onParentChanged", transform_, [&] { transform_->onParentChanged(); });
  // The new parent may differ in active state, so it is worked out again once the move is
  // complete.
  s.updateActiveInHierarchy(this);
}

void GameObject::removeComponent(Component* component) {
  destroy(component);
}

int GameObject::sendMessage(std::string_view methodName, const std::any& argument) {
  if (!activeInHierarchy_) return 0;
  // Receivers are picked before any handler runs and held by handle, so a handler may add or
  // remove components without upsetting the loop.
  std::vector<Handle<Component>> receivers;
  for (auto& c : components_) {
    if (c->handlesMessage(methodName)) receivers.emplace_back(c.get());
  }
  int delivered = 0;
  for (auto& h : receivers) {
    Component* c = h.get();
    if (!c) continue;
    for (const auto& [name, handler] : std::as_const(*c).sched().messages) {
      if (name != methodName || !handler) continue;
      // A copy, so the handler stays whole if it changes the message list while running.
      Component::MessageHandler call = handler;
      detail::guarded("message", c, [&] { call(argument); });
      // A handler that threw counts too; the break then limits each component to one call per
      // message.
      ++delivered;
      break;
    }
  }
  return delivered;
}

// An inactive child is left out with all below it unless asked for. Components already marked for
// destroying are included.
void GameObject::collectComponents(std::vector<Component*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) out.push_back(c.get());
  for (const auto& child : children_) child->collectComponents(out, includeInactive);
}

std::vector<GameObject*> GameObject::roots() {
  std::vector<GameObject*> out;
  // With no engine the list is empty, so the static lookups built on it find nothing rather than
  // fail.
  if (!Engine::exists()) return out;
  for (auto& r : st().sceneRoots) out.push_back(r.get());
  for (auto& r : st().keptRoots) out.push_back(r.get());
  return out;
}

GameObject* GameObject::find(std::string_view nameOrPath) {
  // A path starts at a root: "A/B" is not found when A is itself a child, and "/A" matches only a
  // root A, where plain "A" searches every level.
  if (nameOrPath.find('/') != std::string_view::npos) {
    const auto parts = splitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    for (GameObject* r : roots()) {
      if (r->name_ != parts.front() || r->isDestroying()) continue;
      GameObject* at = r;
      for (std::size_t i = 1; at && i < parts.size(); ++i) at = at->findChild(parts[i]);
      // findChild() passes through inactive objects, so the end of the path is checked here. On
      // failure the next root of the same name is tried.
      if (at && at->activeInHierarchy_ && !at->isDestroying()) return at;
    }
    return nullptr;
  }
  for (GameObject* r : roots()) {
    if (GameObject* f = findActive(r, nameOrPath)) return f;
  }
  return nullptr;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
  auto all = findGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* r : roots()) collectTagged(r, tag, out);
  return out;
}

void GameObject::destroy(GameObject* object, float delay) {
  if (!object || !object->liveness()->alive() || object->isDestroying()) return;
  Engine::State& s = st();
  if (delay > 0.0f) {
    const double due = s.time + delay;
    // One entry an object: a script that asks again every frame (a missile's "go in 20 s") only
    // moves the time, and the list that each frame walks does not grow.
    if (object->destroyAt_ < 0.0) s.delayedDestroys.emplace_back(object);
    // The earliest time wins: at time 10 a delay of 20 sets 30, at 11 a delay of 5 moves it to 16,
    // at 12 a delay of 20 changes nothing. Until then the object is unmarked and lookups still
    // find it.
    if (object->destroyAt_ < 0.0 || due < object->destroyAt_) object->destroyAt_ = due;
    return;
  }
  markSubtreeDestroying(object);
  // One entry is enough, as the object owns its children and components.
  s.destroyQueue.emplace_back(object);
}

void GameObject::destroy(Component* component) {
  if (!component || !component->liveness()->alive() || component->isDestroying()) return;
  if (component->isTransform_) {
    core::Log::error("[Engine]a transform cannot be removed; destroy its object instead");
    return;
  }
  component->markDestroying();
  st().componentDestroyQueue.emplace_back(component);
}

void GameObject::dontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* r = object->root();
  if (r->persistent_) return;
  Engine::State& s = st();
  auto it =
      std::find_if(s.sceneRoots.begin(), s.sceneRoots.end(), [&](const auto& p) { return p.get() == r; });
  // A root found in neither state, neither flagged as kept nor listed in the scene, is left as it
  // is.
  if (it == s.sceneRoots.end()) return;
  std::unique_ptr<GameObject> self = std::move(*it);
  s.sceneRoots.erase(it);
  // Flag and list change together, since setParent() and keptAcrossScenes() go by the flag.
  r->persistent_ = true;
  s.keptRoots.push_back(std::move(self));
}

bool GameObject::keptAcrossScenes() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

}  // namespace tessalo::engine
