// Template registry and creation batches.
#include "platform/engine/templates.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/engine_state.hpp"

namespace tessalo::engine {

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
  ++Engine::current().state().batchDepth;
}

CreationBatch::~CreationBatch() {
  Engine::State& s = Engine::current().state();
  if (--s.batchDepth > 0) return;
  std::vector<Handle<Component>> pending;
  pending.swap(s.batchPending);
  std::vector<Component*> list;
  list.reserve(pending.size());
  for (auto& h : pending) {
    if (Component* c = h.get()) list.push_back(c);
  }
  s.wake(list);
}

}  // namespace tessalo::engine
