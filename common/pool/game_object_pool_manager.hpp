// The object pool: one first-in-first-out queue and one size limit per kind name, for the whole run.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <typeinfo>

#include "common/pool/recycleable_base.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"

namespace tessalo::common {

// A plain object that outlives scenes. Queued objects live in a scene, so a queue may hold objects
// that went with their scene: those are dropped whenever a queue is read, never handed out.
// Main thread only.
class GameObjectPoolManager final {
 public:
  using Queue = std::deque<engine::Handle<RecycleableBase>>;

  static GameObjectPoolManager& Instance();
  static GameObjectPoolManager& GetInstance() { return Instance(); }
  // Forgets every queue (tests; the objects themselves are left alone).
  static void Reset();

  // A pooled object of kind T when its queue has one, else a new copy of `origin`; InitGameObject
  // runs on it either way. None (with a warning) without an origin.
  template <class T>
  T* GetRecycleableObject(T* origin);
  // Gives an object back: queued up to its kind's limit, destroyed over it. One already waiting in
  // its queue stays there once (warning).
  template <class T>
  void RecycleObject(T* obj);
  template <class T>
  T* GetGameObjectFromPool(Queue& queue);
  template <class T>
  void SetGameObjectToPool(Queue& queue, T* obj);
  // A routine that fills the pool ahead, one copy a frame; start it on any host.
  template <class T>
  engine::Routine IncrementObject(T* origin, int count);

  // Read by tests and the coin effects.
  std::size_t QueuedCount(const std::string& recycleName);
  bool IsQueued(std::int32_t instanceId) const { return gameObjectIDs.contains(instanceId); }

  std::map<std::string, Queue> gameObjectPools;
  std::set<std::int32_t> gameObjectIDs;

 private:
  GameObjectPoolManager() = default;
  // Drops entries whose object is gone (or going) and their identities.
  void prune(Queue& queue);
  template <class T>
  static std::string kindName() {
    return typeName(typeid(T).name());
  }
  static std::string typeName(const char* mangled);
};

template <class T>
T* GameObjectPoolManager::GetRecycleableObject(T* origin) {
  if (origin == nullptr) {
    core::Log::warning(kindName<T>() + "：对象原型为 null");
    return nullptr;
  }
  T* obj = nullptr;
  const auto it = gameObjectPools.find(origin->RecycleName());
  if (it != gameObjectPools.end()) {
    prune(it->second);
    if (!it->second.empty()) obj = GetGameObjectFromPool<T>(it->second);
  }
  if (obj == nullptr) obj = origin->template InstantiateGameObject<T>();
  if (obj != nullptr) obj->InitGameObject();
  return obj;
}

template <class T>
void GameObjectPoolManager::RecycleObject(T* obj) {
  if (obj == nullptr) {
    core::Log::warning(kindName<T>() + "：回收对象为 null");
    return;
  }
  obj->RecycleGameObject();
  const std::string name = obj->RecycleName();
  if (gameObjectIDs.contains(obj->GameObjectInstanceID())) {
    core::Log::warning(kindName<T>() + "：回收对象已存在");
    return;
  }
  const auto it = gameObjectPools.find(name);
  if (it != gameObjectPools.end()) {
    prune(it->second);
    if (static_cast<std::int64_t>(it->second.size()) < obj->LimitCount()) {
      SetGameObjectToPool<T>(it->second, obj);
    } else {
      obj->DestroyGameObject();
    }
    return;
  }
  if (obj->LimitCount() > 0) {
    Queue queue;
    SetGameObjectToPool<T>(queue, obj);
    gameObjectPools.emplace(name, std::move(queue));
  } else {
    obj->DestroyGameObject();
  }
}

template <class T>
T* GameObjectPoolManager::GetGameObjectFromPool(Queue& queue) {
  engine::Handle<RecycleableBase> front = queue.front();
  queue.pop_front();
  RecycleableBase* base = front.get();
  if (base == nullptr) return nullptr;
  gameObjectIDs.erase(base->GameObjectInstanceID());
  T* obj = dynamic_cast<T*>(base);
  if (obj == nullptr)
    core::Log::error("GameObjectPoolManager", "a pooled object of another kind than " + kindName<T>());
  return obj;
}

template <class T>
void GameObjectPoolManager::SetGameObjectToPool(Queue& queue, T* obj) {
  queue.emplace_back(obj);
  gameObjectIDs.insert(obj->GameObjectInstanceID());
}

template <class T>
engine::Routine GameObjectPoolManager::IncrementObject(T* origin, int count) {
  if (origin == nullptr) {
    core::Log::warning(kindName<T>() + "：对象原型为 null");
    co_return;
  }
  engine::Handle<T> source(origin);
  while (count > 0) {
    co_await engine::nextFrame();
    if (!source) co_return;
    RecycleObject<T>(source->template InstantiateGameObject<T>());
    --count;
  }
}

}  // namespace tessalo::common
