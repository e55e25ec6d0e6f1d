// Template registry and creation batches.
#include "platform/engine/templates.hpp"

#include <map>
#include <typeinfo>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/engine/engine_state.hpp"
#include "platform/engine/transform.hpp"

namespace tessalo::engine {

namespace {

// Copy rules are facts of the component types: one table for the run, whatever engine is alive.
template <class Rule>
std::map<std::type_index, Rule>& copyRules() {
  // Created on first use, so a rule can be added even during static initialization, before any
  // engine exists.
  static std::map<std::type_index, Rule> rules;
  return rules;
}

}  // namespace

// A reference to an object inside the copied tree becomes its copy; one to an object outside it,
// or null, comes back unchanged.
GameObject* CopyMap::operator()(GameObject* original) const {
  const auto found = objects.find(original);
  return found == objects.end() ? original : found->second;
}

Component* CopyMap::operator()(Component* original) const {
  const auto found = components.find(original);
  return found == components.end() ? original : found->second;
}

void Templates::addCopyRule(std::type_index type, CopyRule rule) {
  // A later rule for the same type replaces the earlier one.
  copyRules<CopyRule>()[type] = std::move(rule);
}

bool Templates::canCopy(const std::type_info& type) {
  // Matches the exact type: a rule for a base class does not cover classes derived from it.
  return copyRules<CopyRule>().contains(std::type_index(type));
}

// Works in passes: refuse the whole tree if a transform has a derived type, build all objects and
// components, then copy the fields through the finished map. Nothing has been created when the
// refusal returns null.
GameObject* Templates::instantiate(const GameObject& original, core::Vector3 position, GameObject* parent) {
  auto& rules = copyRules<CopyRule>();
  struct Pending final {
    const Component* from;
    Component* to;
    const CopyRule* rule;
  };
  std::vector<Pending> pending;
  CopyMap map;
  // Every transform a plain one, before anything is made.
  std::function<const GameObject*(const GameObject&)> subtype = [&](const GameObject& from) -> const GameObject* {
    // typeid on the dereferenced pointer gives the dynamic type, so a class derived from Transform
    // is caught.
    if (typeid(*from.transform()) != typeid(Transform)) return &from;
    for (GameObject* child : from.children()) {
      if (const GameObject* found = subtype(*child)) return found;
    }
    return nullptr;
  };
  if (const GameObject* odd = subtype(original)) {
    core::Log::error("[Templates]\"" + odd->name() + "\" has a transform of its own kind: \"" + original.name() +
                     "\" not copied");
    return nullptr;
  }
  // The tree first, so that every reference into it can be remapped when the fields are copied.
  std::function<GameObject*(const GameObject&, GameObject*)> copyTree = [&](const GameObject& from,
                                                                             GameObject* under) -> GameObject* {
    GameObject* to = GameObject::create(from.name(), under);
    to->setTag(from.tag());
    to->setLayer(from.layer());
    to->setActive(from.activeSelf());
    Transform* t = to->transform();
    t->setLocalPosition(from.transform()->localPosition());
    t->setLocalRotation(from.transform()->localRotation());
    t->setLocalScale(from.transform()->localScale());
    map.objects[&from] = to;
    for (const auto& component : from.components()) {
      // The new object already has its transform, whose local values were set above.
      if (component.get() == from.transform()) continue;
      const auto rule = rules.find(std::type_index(typeid(*component)));
      if (rule == rules.end()) {
        core::Log::error("[Templates]no copy rule for a component of \"" + from.name() + "\" (" +
                         typeid(*component).name() + "): left out of the copy");
        // The component is not entered in the map, so copied references to it still point at the
        // original.
        continue;
      }
      Component* made = rule->second.make(*to);
      map.components[component.get()] = made;
      // Field copying waits, since a component on the root may refer to one on a child not yet
      // made. The rule's address stays valid because map nodes do not move.
      pending.push_back({component.get(), made, &rule->second});
    }
    for (GameObject* child : from.children()) copyTree(*child, to);
    return to;
  };

  GameObject* root = nullptr;
  {
    // Holds back waking until the block ends, so the copies wake with their fields, name and
    // position already in place.
    CreationBatch batch;
    root = copyTree(original, parent);
    if (root != nullptr) {
      for (const Pending& p : pending) {
        p.rule->copy(*p.from, *p.to, map);
        p.to->setEnabled(p.from->enabled());
      }
      root->setName(original.name() + "(Clone)");
      // The root becomes active even when the original is inactive; children keep the activeSelf
      // they were given.
      root->setActive(true);
      // Replaces the position copied from the original, and comes after parenting, which create
      // has done.
      root->transform()->setPosition(position);
    }
  }
  return root;
}

bool Templates::add(std::string path, TemplateFactory factory) {
  return Engine::current().state().registry.addTemplate(std::move(path), std::move(factory));
}

bool Templates::has(std::string_view path) {
  return Engine::current().state().registry.hasTemplate(path);
}

GameObject* Templates::instantiate(std::string_view path, GameObject* parent) {
  const TemplateFactory* found = Engine::current().state().registry.findTemplate(path);
  if (!found) {
    core::Log::error("[Templates]no template at \"" + std::string(path) + "\"");
    return nullptr;
  }
  // A copy: a factory may register more templates.
  TemplateFactory factory = *found;
  GameObject* root = nullptr;
  {
    // Covers the renaming too, so a root built as "Coin" is already "Coin(Clone)" when it wakes.
    // If the factory throws, root stays null and the caller gets null after the log line.
    CreationBatch batch;
    try {
      root = factory(parent);
    } catch (const std::exception& e) {
      core::Log::error("[Templates]the factory of \"" + std::string(path) + "\" threw: " + e.what());
    } catch (...) {
      core::Log::error("[Templates]the factory of \"" + std::string(path) + "\" threw");
    }
    if (root) root->setName(root->name() + "(Clone)");
  }
  return root;
}

CreationBatch::CreationBatch() {
  // Batches nest by count: a template copied inside a scene builder raises the depth from 1 to 2.
  ++Engine::current().state().batchDepth;
}

CreationBatch::~CreationBatch() {
  Engine::State& s = Engine::current().state();
  // Only the outermost batch wakes anything. A copy made inside a scene builder takes the depth
  // from 2 back to 1 and returns, so its components wake with the rest of the scene.
  if (--s.batchDepth > 0) return;
  std::vector<Handle<Component>> pending;
  // Empties the shared list before waking, so components added to it by a nested batch during wake
  // are not mixed with this list.
  pending.swap(s.batchPending);
  std::vector<Component*> list;
  list.reserve(pending.size());
  for (auto& h : pending) {
    // Components destroyed since they were queued read as null and are dropped; those merely asked
    // to go are still passed on.
    if (Component* c = h.get()) list.push_back(c);
  }
  s.wake(list);
}

}  // namespace tessalo::engine
