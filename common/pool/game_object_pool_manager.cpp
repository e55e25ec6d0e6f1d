// The pool's single instance, its clean-up of gone objects and the kind names of its warnings.
#include "common/pool/game_object_pool_manager.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tessalo::common {

GameObjectPoolManager& GameObjectPoolManager::Instance() {
  static GameObjectPoolManager pool;
  return pool;
}

void GameObjectPoolManager::Reset() {
  Instance().gameObjectPools.clear();
  Instance().gameObjectIDs.clear();
}

std::size_t GameObjectPoolManager::QueuedCount(const std::string& recycleName) {
  const auto it = gameObjectPools.find(recycleName);
  if (it == gameObjectPools.end()) return 0;
  prune(it->second);
  return it->second.size();
}

void GameObjectPoolManager::prune(Queue& queue) {
  std::erase_if(queue, [](const engine::Handle<RecycleableBase>& entry) { return !entry.usable(); });
  // A gone object can no longer tell its identity, so the identities are taken again from what the
  // queues still hold.
  std::set<std::int32_t> queued;
  for (const auto& [name, entries] : gameObjectPools) {
    for (const auto& entry : entries) {
      if (RecycleableBase* object = entry.get()) queued.insert(object->GameObjectInstanceID());
    }
  }
  gameObjectIDs = std::move(queued);
}

std::string GameObjectPoolManager::typeName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace tessalo::common
