// The frame loop, the lifecycle of components and the deferred destroys.
#include "platform/engine/engine.hpp"

#include <algorithm>
#include <cassert>
#include <limits>
#include <unordered_set>

#include "platform/core/log.hpp"
#include "platform/core/prefetch.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine_state.hpp"
#include "platform/engine/transform.hpp"

namespace tessalo::engine {
namespace {

// Drives the engine one frame at a time over a shared State: frame() reads the clock, then runs
// input, physics steps, posted work, update, timed calls, routines, late hooks, tweens, render and
// destroys in a fixed order. Components come in through wake(), which runs awake and onEnable and
// queues start; runStarts() empties that queue ahead of the fixedUpdate and update passes. Ended
// entries are only nulled or flagged while a frame runs, and compact() removes them once the
// destroys are done. Lifecycle loops walk handles, since a hook may end something still to be
// visited.
Engine* gCurrent = nullptr;

// Prefetch distance in list slots: while slot 0 runs, slot 8 is being fetched.
constexpr std::size_t kHookAhead = 8;
constexpr unsigned kHookPrefetchBytes = 128;

// The standard heap functions keep the greatest element in front, so calling the later call
// greater puts the earliest due one there. Equal due times fall back to seq: of two calls due at
// 2.0, seq 3 comes out before seq 5.
bool laterCall(const std::shared_ptr<detail::TimedCall>& a, const std::shared_ptr<detail::TimedCall>& b) {
  return a->due > b->due || (a->due == b->due && a->seq > b->seq);
}

}  // namespace

namespace detail {
void resetApplicationStatics();

// Both c and error may be null: the component then shows as "?" and the line ends after "threw".
void reportThrow(const char* what, const Component* c, const char* error) {
  std::string line = std::string("[Engine]") + what + " of " + (c ? c->name() : std::string("?")) + " threw";
  if (error) line += std::string(": ") + error;
  core::Log::error(line);
}
}  // namespace detail

Engine::Engine(std::unique_ptr<Clock> clock) : state_(std::make_unique<State>()) {
  if (gCurrent)
    core::Log::error("[Engine]a second engine was created while one lives; it replaces it");
  assert(!gCurrent && "one engine at a time");
  gCurrent = this;
  State& s = *state_;
  if (!clock) {
    auto manual = std::make_unique<ManualClock>();
    // The raw pointer is taken before ownership moves on; the engine owns the clock for its whole
    // life, so the pointer stays valid as long.
    s.manual = manual.get();
    clock = std::move(manual);
  } else {
    // Null for any other kind of clock, and that null is how step() and the stall guard tell real
    // time from hand-stepped time.
    s.manual = dynamic_cast<ManualClock*>(clock.get());
  }
  // A hand-stepped clock means each step as given; only real time gets the stall guard.
  if (s.manual) s.maximumDeltaTime = std::numeric_limits<float>::infinity();
  s.ownedClock = std::move(clock);
  s.clock = s.ownedClock.get();
  s.startSeconds = s.clock->seconds();
  // Starting from the clock's present reading makes the first frame's delta cover only the time
  // since construction.
  s.lastSeconds = s.startSeconds;
  detail::resetApplicationStatics();
}

Engine::~Engine() {
  State& s = *state_;
  // Scene objects first, then those kept across scenes, each root with its subtree.
  while (!s.sceneRoots.empty() || !s.keptRoots.empty()) {
    // The list is chosen again on every turn because destroy hooks may add roots. teardown() takes
    // the root out of its list, which is what brings the loop to an end.
    auto& list = !s.sceneRoots.empty() ? s.sceneRoots : s.keptRoots;
    GameObject* root = list.back().get();
    s.teardown(root);
  }
  s.routines.clear();
  s.sleepers.clear();
  s.timedCalls.clear();
  // An engine created later may have taken the place already; it must keep it.
  if (gCurrent == this) gCurrent = nullptr;
}

// Precondition: an engine exists. Ask exists() first where that is not certain.
Engine& Engine::current() {
  assert(gCurrent && "no engine exists");
  return *gCurrent;
}

bool Engine::exists() {
  return gCurrent != nullptr;
}

Clock& Engine::clock() {
  return *state_->clock;
}

// Null when the engine runs on a clock that is not hand-stepped.
ManualClock* Engine::manualClock() {
  return state_->manual;
}

std::shared_ptr<MainQueue> Engine::mainQueue() const {
  return state_->queue;
}

Registry& Engine::registry() {
  return state_->registry;
}

// The hook receives the seconds its stage is raised with: unscaled for Input, the fixed step for
// PhysicsStep, scaled for Tween and Render. Keep the token, as removeStageHook needs it together
// with the same stage.
core::EventToken Engine::addStageHook(Stage stage, std::function<void(float)> hook) {
  return state_->stages[static_cast<std::size_t>(stage)].subscribe(std::move(hook));
}

bool Engine::removeStageHook(Stage stage, core::EventToken token) {
  return state_->stages[static_cast<std::size_t>(stage)].unsubscribe(token);
}

// On a real clock the argument is ignored and one ordinary frame runs after the error is logged.
void Engine::step(double seconds) {
  if (!state_->manual) {
    core::Log::error("[Engine]step() needs the hand-stepped clock; running one frame on the real one");
  } else {
    state_->manual->advance(seconds);
  }
  frame();
}

void Engine::runFrames(int count, double secondsPerFrame) {
  for (int i = 0; i < count; ++i) step(secondsPerFrame);
}

void Engine::runFor(double seconds, double secondsPerFrame) {
  if (secondsPerFrame <= 0.0) return;
  // The small allowance keeps rounding in the summed steps from adding a frame: 1.0 s in steps of
  // 0.25 gives four frames. The loop tests at its end, so even 0 seconds runs one.
  const double end = state_->clock->seconds() + seconds - detail::kTimeEpsilon;
  do {
    step(secondsPerFrame);
  } while (state_->clock->seconds() < end);
}

void Engine::setPaused(bool paused) {
  // Stored before the hooks run, so a hook that asks paused() gets the new value. frame() does not
  // look at this flag.
  state_->paused = paused;
  state_->forEachAwakeActive([paused](Component* c) {
    detail::guarded("onApplicationPause", c, [&] { c->onApplicationPause(paused); });
  });
}

bool Engine::paused() const {
  return state_->paused;
}

void Engine::setFocused(bool focused) {
  state_->forEachAwakeActive([focused](Component* c) {
    detail::guarded("onApplicationFocus", c, [&] { c->onApplicationFocus(focused); });
  });
}

void Engine::applicationQuit() {
  if (state_->quitSent) return;
  // Set before the walk, so a quit hook that calls applicationQuit() again returns at once.
  state_->quitSent = true;
  state_->forEachAwakeActive(
      [](Component* c) { detail::guarded("onApplicationQuit", c, [&] { c->onApplicationQuit(); }); });
}

// Walks both root lists with all descendants, so inactive objects count too.
std::size_t Engine::objectCount() const {
  std::size_t n = 0;
  std::function<void(const GameObject*)> count = [&](const GameObject* o) {
    ++n;
    for (std::size_t i = 0; i < o->childCount(); ++i) count(o->child(i));
  };
  for (const auto& r : state_->sceneRoots) count(r.get());
  for (const auto& r : state_->keptRoots) count(r.get());
  return n;
}

// Runs one frame hook over its list. Whether a class has the hook is learned by calling it: the
// base version sets a bit in emptyHooks_, and the component then leaves the list. An override that
// calls the base version sets the same bit and gets no further calls of that hook.
template <class Hook>
void Engine::State::runFrameHook(const char* what, int list, Hook hook) {
  std::vector<Component*>& components = hookLists[static_cast<std::size_t>(list)];
  const std::uint8_t emptyBit = Component::kEmptyBit[list];
  // The count is fixed here, so components registered by a hook during the pass wait for the next
  // one. Slots are nulled and never erased meanwhile, which keeps the indices valid.
  const std::size_t n = components.size();
  for (std::size_t i = 0; i < n && i < components.size(); ++i) {
    // Components lie apart in memory: ask for one some places ahead (the engine's fields and the
    // first of its class's) while this one runs.
    if (i + kHookAhead < components.size()) {
      if (const Component* ahead = components[i + kHookAhead]) core::prefetchSpan(ahead, kHookPrefetchBytes);
    }
    Component* c = components[i];
    // A null slot belongs to a component that ended or left the list. The second test skips those
    // not started, not enabled or being destroyed.
    if (!c || !c->runsFrameHooks()) continue;
    detail::guarded(what, c, [&] { hook(c); });
    // A class that leaves the hook empty leaves the list. Components are freed only at the end of
    // the frame, so c can still be read; its slot is read again because the hook may have ended
    // its own component.
    if ((c->emptyHooks_ & emptyBit) && i < components.size() && components[i] == c) {
      components[i] = nullptr;
      c->hookIndex_[static_cast<std::size_t>(list)] = Component::kUnlisted;
      behavioursDirty = true;
    }
  }
}

void Engine::frame() {
  State& s = *state_;
  // A nested step() has already advanced the clock when it gets here; lastSeconds is untouched, so
  // that time falls into the next frame's delta.
  if (s.inFrame) {
    core::Log::error("[Engine]frame() was called from inside a frame; ignored");
    return;
  }
  s.inFrame = true;

  // 1. Clock.
  const double now = s.clock->seconds();
  // A clock that went backwards counts as no time passed.
  double real = std::max(0.0, now - s.lastSeconds);
  s.lastSeconds = now;
  // Sums are kept in double from double steps, so long runs and hand-stepped tests stay exact.
  const double unscaled = std::min<double>(real, s.maximumDeltaTime);
  // With a maximum of 0.1 and a time scale of 0.5, a stall of 2 s counts as 0.1 s unscaled and
  // 0.05 s scaled.
  const double scaled = unscaled * s.timeScale;
  s.unscaledDeltaTime = static_cast<float>(unscaled);
  s.deltaTime = static_cast<float>(scaled);
  s.unscaledTime += unscaled;
  s.time += scaled;
  ++s.frameCount;
  s.carryOutSceneLoads();

  // 2. Input.
  s.stages[static_cast<std::size_t>(Stage::Input)].raise(s.unscaledDeltaTime);

  // 3. Physics steps, fixed length, from the accumulated scaled time.
  s.accumulator += scaled;
  // The loop below shows fixedUpdate the physics time and step through the same two fields, so the
  // frame's own values are saved here and put back after it.
  const double frameTime = s.time;
  const float frameDelta = s.deltaTime;
  const double step = s.fixedDeltaTime;
  // With a step of 0.02, an accumulated 0.05 runs two steps and carries 0.01 to the next frame. A
  // step of zero or less must not enter, as the accumulator would never run down.
  while (step > 0.0 && s.accumulator + detail::kTimeEpsilon >= step) {
    s.accumulator -= step;
    s.fixedTime += step;
    s.inFixedStep = true;
    s.time = s.fixedTime;
    s.deltaTime = s.fixedDeltaTime;
    // Repeated for each step, so a component woken during one step is started before it takes part
    // in the next.
    s.runStarts();
    s.runFrameHook("fixedUpdate", Component::kFixedHook, [](Component* c) { c->fixedUpdate(); });
    s.stages[static_cast<std::size_t>(Stage::PhysicsStep)].raise(s.fixedDeltaTime);
    s.inFixedStep = false;
  }
  // The allowance in the loop test can let a step run a hair early and leave a tiny negative rest.
  if (s.accumulator < 0.0) s.accumulator = 0.0;
  s.time = frameTime;
  s.deltaTime = frameDelta;

  // 4. Work posted from other threads.
  s.queue->drain();

  // 5. Per-frame hooks.
  s.runStarts();
  s.runFrameHook("update", Component::kUpdateHook, [](Component* c) { c->update(); });

  // 6. Timed calls, then routines.
  s.runTimedCalls();
  s.resumeRoutines(false);

  // 7. Late hooks.
  s.runFrameHook("lateUpdate", Component::kLateHook, [](Component* c) { c->lateUpdate(); });

  // 8. Tweens, 9. render.
  s.stages[static_cast<std::size_t>(Stage::Tween)].raise(s.deltaTime);
  s.stages[static_cast<std::size_t>(Stage::Render)].raise(s.deltaTime);

  // 10. End of frame.
  s.resumeRoutines(true);

  // 11. Deferred destroys.
  s.processDestroys();
  s.inFrame = false;
}

// ---- lifecycle ----

void Engine::State::queueStart(Component* c) {
  if (c->startRan() || c->startQueued_) return;
  c->startQueued_ = true;
  pendingStart.emplace_back(c);
}

// Three passes over one batch, so that every awake comes before the first onEnable. The later
// passes check state again because an earlier hook may have disabled or destroyed a component.
void Engine::State::wake(const std::vector<Component*>& list) {
  std::vector<Handle<Component>> handles(list.begin(), list.end());
  std::vector<Handle<Component>> newlyAwake;
  for (auto& h : handles) {
    Component* c = h.get();
    // A component skipped because its object is inactive keeps awoken_ false and gets its awake
    // when the object next becomes active.
    if (!c || c->awoken_ || c->isDestroying() || !c->gameObject_->activeInHierarchy_) continue;
    // Set before the hook, so an awake that leads back into wake() does not run twice.
    c->awoken_ = true;
    newlyAwake.push_back(h);
    detail::guarded("awake", c, [&] { c->awake(); });
  }
  // Walks the whole batch and not just the newly awake, because components that awoke earlier need
  // onEnable again when their object is reactivated.
  for (auto& h : handles) {
    Component* c = h.get();
    if (!c || !c->awoken_ || c->onEnableRan() || c->isDestroying() || !c->isActiveAndEnabled()) continue;
    c->setOnEnableRan(true);
    detail::guarded("onEnable", c, [&] { c->onEnable(); });
    queueStart(c);
  }
  // Only those that awoke in this call, which keeps this notice to once per component.
  for (auto& h : newlyAwake) {
    Component* c = h.get();
    if (!c || c->isDestroying() || !c->gameObject_->activeInHierarchy_) continue;
    detail::guarded("onApplicationPause", c, [&] { c->onApplicationPause(false); });
  }
}

void Engine::State::runStarts() {
  if (pendingStart.empty()) return;
  std::vector<Handle<Component>> list;
  // Taking the queue away first means that components woken by a start hook are queued for the
  // next call. If that is after the update pass, they get no lateUpdate this frame.
  list.swap(pendingStart);
  for (auto& h : list) {
    Component* c = h.get();
    if (!c) continue;
    // Cleared before the tests: a component disabled ahead of its start is dropped here and must
    // be able to queue again on its next onEnable.
    c->startQueued_ = false;
    if (c->startRan() || c->isDestroying() || !c->onEnableRan()) continue;
    // Marked before the call, so a start that throws still counts as run and is not retried.
    c->markStartRan();
    detail::guarded("start", c, [&] { c->start(); });
  }
}

namespace {

// Objects of the subtree whose activeInHierarchy would now differ, given the root's new state;
// descendants that are inactive themselves keep their state and shield their own children.
void collectFlips(GameObject* o, bool parentActive, std::vector<GameObject*>& out) {
  const bool want = parentActive && o->activeSelf();
  if (want == o->activeInHierarchy()) return;
  out.push_back(o);
  for (std::size_t i = 0; i < o->childCount(); ++i) collectFlips(o->child(i), want, out);
}

}  // namespace

void Engine::State::updateActiveInHierarchy(GameObject* object) {
  const bool parentActive = object->parent_ ? object->parent_->activeInHierarchy_ : true;
  std::vector<GameObject*> flips;
  collectFlips(object, parentActive, flips);
  if (flips.empty()) return;
  // All flips go the same way, since a subtree is entered only through an object that changes, so
  // the first one speaks for all.
  const bool nowActive = !flips.front()->activeInHierarchy_;
  std::vector<Component*> comps;
  for (GameObject* o : flips) {
    // The flags of the whole subtree change before any hook runs, so hooks see the final state.
    o->activeInHierarchy_ = nowActive;
    for (auto& c : o->components_) comps.push_back(c.get());
  }
  if (nowActive) {
    wake(comps);
    return;
  }
  std::vector<Handle<Component>> handles(comps.begin(), comps.end());
  for (auto& h : handles) {
    Component* c = h.get();
    if (!c) continue;
    // Routines stop even on components that are disabled, whose onDisable is skipped below. Timed
    // calls are left running.
    c->stopAllRoutines();
    if (!c->onEnableRan()) continue;
    // Cleared before the hook, so a nested deactivation cannot send onDisable a second time.
    c->setOnEnableRan(false);
    detail::guarded("onDisable", c, [&] { c->onDisable(); });
  }
}

// Timed calls are shared with the engine's heap, so they are only flagged here; the heap drops
// them when they come up or in compact().
void Engine::State::endSchedulesOf(Component* c) {
  if (!c->schedules_) return;
  if (!c->sched().timedCalls.empty()) callsCancelled = true;
  for (auto& call : c->sched().timedCalls) call->cancelled = true;
  c->sched().timedCalls.clear();
  // A copy is walked so that the loop holds even if stopping a routine edits the host's list.
  auto routinesCopy = c->sched().routines;
  for (auto& r : routinesCopy) r->stop();
  c->sched().routines.clear();
}

// Schedules end after the hooks, so whatever onDisable or onDestroy starts is ended as well. A
// component that never awoke gets no onDestroy.
void Engine::State::teardownComponent(Component* c, bool hooks) {
  if (hooks && c->onEnableRan()) {
    c->setOnEnableRan(false);
    detail::guarded("onDisable", c, [&] { c->onDisable(); });
  }
  if (hooks && c->awoken_) detail::guarded("onDestroy", c, [&] { c->onDestroy(); });
  endSchedulesOf(c);
}

// A root not found among the kept ones is taken to be a scene root, without checking that it is
// there.
std::vector<std::unique_ptr<GameObject>>& Engine::State::containerOf(GameObject* object) {
  if (object->parent_) return object->parent_->children_;
  for (auto& r : keptRoots) {
    if (r.get() == object) return keptRoots;
  }
  return sceneRoots;
}

namespace {

// Lists parents before their children, the order in which teardown() runs its hooks.
void collectSubtree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (std::size_t i = 0; i < o->childCount(); ++i) collectSubtree(o->child(i), out);
}

}  // namespace

// Marks the subtree as being destroyed, runs the hooks until no new object appears, marks
// everything gone, and only then frees it.
void Engine::State::teardown(GameObject* object) {
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  for (GameObject* o : subtree) {
    o->markDestroying();
    for (auto& c : o->components_) c->markDestroying();
  }
  // Hooks, parents before children. A hook may add objects under a dying one, or move objects
  // there: they go too, with their own hooks, so the walk repeats until nothing new turns up.
  std::unordered_set<const GameObject*> hooked;
  bool more = true;
  while (more) {
    more = false;
    subtree.clear();
    collectSubtree(object, subtree);
    std::vector<Handle<GameObject>> handles;
    for (GameObject* o : subtree) {
      // The insert succeeds only the first time an object is met, so a repeated walk picks up just
      // the newcomers.
      if (hooked.insert(o).second) handles.emplace_back(o);
    }
    for (auto& h : handles) {
      GameObject* o = h.get();
      if (!o) continue;
      // Set only when an object got its hooks in this round; a round without newcomers ends the
      // loop.
      more = true;
      o->markDestroying();
      std::vector<Handle<Component>> comps;
      for (auto& c : o->components_) {
        c->markDestroying();
        comps.emplace_back(c.get());
      }
      for (auto& ch : comps) {
        if (Component* c = ch.get()) teardownComponent(c, true);
      }
    }
  }
  // Collected afresh because hooks may have changed the tree since the last walk. Everything is
  // off the hook lists before any memory goes.
  subtree.clear();
  collectSubtree(object, subtree);
  for (GameObject* o : subtree) {
    o->markGone();
    for (auto& c : o->components_) {
      endSchedulesOf(c.get());
      c->markGone();
      unregister(c.get());
    }
  }
  auto& list = containerOf(object);
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == object; });
  if (it != list.end()) {
    // Moved out of the list before the erase, so the object's destructors run when the list is
    // already whole again.
    std::unique_ptr<GameObject> doomed = std::move(*it);
    list.erase(it);
    doomed.reset();
  }
}

// Joins all three hook lists whatever its class overrides; runFrameHook() weeds out the empty ones
// at their first call.
void Engine::State::registerBehaviour(Component* c) {
  if (c->isTransform_) return;
  for (std::size_t h = 0; h < hookLists.size(); ++h) {
    c->hookIndex_[h] = static_cast<std::uint32_t>(hookLists[h].size());
    hookLists[h].push_back(c);
  }
}

// The slot is nulled in place because a pass may be walking the list. The bound test also rejects
// kUnlisted, so calling this twice does no harm.
void Engine::State::unregister(Component* c) {
  for (std::size_t h = 0; h < hookLists.size(); ++h) {
    std::uint32_t& index = c->hookIndex_[h];
    if (index < hookLists[h].size() && hookLists[h][index] == c) {
      hookLists[h][index] = nullptr;
      behavioursDirty = true;
    }
    index = Component::kUnlisted;
  }
}

void Engine::State::processDestroys() {
  // Delayed destroys whose time came.
  if (!delayedDestroys.empty()) {
    std::vector<Handle<GameObject>> keep;
    for (auto& h : delayedDestroys) {
      GameObject* o = h.get();
      if (!o || o->isDestroying()) continue;
      // A negative destroyAt_ is never due, so such an object stays in the waiting list.
      if (o->destroyAt_ >= 0.0 && o->destroyAt_ <= time + detail::kTimeEpsilon) {
        GameObject::destroy(o);
      } else {
        keep.push_back(h);
      }
    }
    delayedDestroys.swap(keep);
  }
  // A destroy hook may ask for more destroys: they go in the same frame.
  while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
    std::vector<Handle<Component>> comps;
    // Swapped out so that hooks can add to the empty queue while this batch is walked; the outer
    // loop then takes up the additions.
    comps.swap(componentDestroyQueue);
    for (auto& h : comps) {
      Component* c = h.get();
      if (!c) continue;
      GameObject* owner = c->gameObject_;
      teardownComponent(c, true);
      c->markGone();
      unregister(c);
      auto& list = owner->components_;
      auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
      if (it != list.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
      }
    }
    std::vector<Handle<GameObject>> objects;
    objects.swap(destroyQueue);
    for (auto& h : objects) {
      if (GameObject* o = h.get()) teardown(o);
    }
  }
  compact();
}

void Engine::State::compact() {
  if (behavioursDirty) {
    for (std::size_t h = 0; h < hookLists.size(); ++h) {
      auto& list = hookLists[h];
      // Removal keeps the order of the rest, but shifts them, so each stored index must be
      // renumbered or unregister() would miss its slot.
      list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
      for (std::size_t i = 0; i < list.size(); ++i) list[i]->hookIndex_[h] = static_cast<std::uint32_t>(i);
    }
    behavioursDirty = false;
  }
  if (callsCancelled) {
    std::erase_if(timedCalls, [](const auto& c) { return c->cancelled; });
    // Erasing from the middle breaks the heap order, so the heap is rebuilt. The flag limits this
    // cost to frames after a cancel.
    std::make_heap(timedCalls.begin(), timedCalls.end(), laterCall);
    callsCancelled = false;
  }
  std::erase_if(routines, [](const auto& r) { return r->stopped || r->done; });
  // Stopped sleepers are dropped once the heap has doubled since the last purge: amortised, a
  // routine stopped long before its wake time costs nothing per frame.
  if (sleepers.size() >= 2 * sleepersAfterPurge + 32) purgeSleepers();
  std::erase_if(pendingStart, [](const auto& h) { return !h.alive(); });
}

// Gathers handles first and calls afterwards, so a hook may reshape the tree freely. Disabled
// components on active objects are included, and activity is not tested again before each call.
void Engine::State::forEachAwakeActive(const std::function<void(Component*)>& fn) {
  std::vector<Handle<Component>> list;
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (!o->activeInHierarchy_) return;
    for (auto& c : o->components_) {
      if (c->awoken_ && !c->isDestroying()) list.emplace_back(c.get());
    }
    for (auto& child : o->children_) walk(child.get());
  };
  for (auto& r : sceneRoots) walk(r.get());
  for (auto& r : keptRoots) walk(r.get());
  for (auto& h : list) {
    if (Component* c = h.get()) fn(c);
  }
}

// ---- schedulers ----

void Engine::State::scheduleCall(std::shared_ptr<detail::TimedCall> call) {
  timedCalls.push_back(std::move(call));
  std::push_heap(timedCalls.begin(), timedCalls.end(), laterCall);
}

void Engine::State::runTimedCalls() {
  // Only calls scheduled before this stage began, in scheduling order: all due ones leave the heap
  // before the first runs, and repeating ones go back with their next due time.
  std::vector<std::shared_ptr<detail::TimedCall>> due;
  while (!timedCalls.empty() && timedCalls.front()->due <= time + detail::kTimeEpsilon) {
    std::pop_heap(timedCalls.begin(), timedCalls.end(), laterCall);
    if (!timedCalls.back()->cancelled) due.push_back(std::move(timedCalls.back()));
    timedCalls.pop_back();
  }
  if (due.empty()) return;
  // The heap gave them by due time. Of two calls due at 1.02 (seq 1) and 1.01 (seq 2), a frame at
  // 1.05 runs seq 1 first.
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->seq < b->seq; });
  for (auto& call : due) {
    // A call that ran earlier in this pass may have cancelled this one.
    if (call->cancelled) continue;
    if (call->repeating) {
      // The next time counts from the planned one and not from now, so the rate does not drift. A
      // call due at 1.0 with rate 0.5 runs once in a frame at 2.2 and stays due at 1.5, so it
      // catches up one run per frame.
      call->due += call->rate > 0.0f ? call->rate : 0.0;
      if (call->rate <= 0.0f) call->due = time + detail::kTimeEpsilon * 2;  // every frame
      // Back in the heap before it runs, so a call that cancels itself is flagged there like any
      // other.
      scheduleCall(call);
    } else {
      // Taken off the host's list before it runs, so scheduling the same name from inside adds a
      // fresh entry beside no old one.
      call->cancelled = true;
      auto& own = call->host->sched().timedCalls;
      std::erase(own, call);
    }
    detail::guarded("timed call", call->host, [&] { call->fn(); });
  }
}

namespace {

// Same reversed order as laterCall: the earliest wake time in front, ties by start order.
bool laterWake(const Engine::State::Sleeper& a, const Engine::State::Sleeper& b) {
  return a.until > b.until || (a.until == b.until && a.routine->seq > b.routine->seq);
}

}  // namespace

// Takes over a routine waiting on game time. While it sleeps it is not in the routines list, so
// the passes do not touch it until it is due.
void Engine::State::sleep(std::shared_ptr<detail::RoutineState> routine) {
  const double until = routine->until;
  sleepers.push_back({until, std::move(routine)});
  std::push_heap(sleepers.begin(), sleepers.end(), laterWake);
}

void Engine::State::purgeSleepers() {
  std::erase_if(sleepers, [](const Sleeper& z) { return z.routine->stopped || z.routine->done; });
  std::make_heap(sleepers.begin(), sleepers.end(), laterWake);
  sleepersAfterPurge = sleepers.size();
}

// The pass after the timed calls resumes every kind of wait but EndOfFrame; the end-of-frame pass
// resumes only that kind and leaves the sleepers alone. Survivors are gathered in a new list that
// replaces the old one at the end.
void Engine::State::resumeRoutines(bool endOfFrame) {
  // Sleepers whose time has come join this pass; they were put to sleep in an earlier pass, so
  // their wait was issued in an earlier frame. Both lists are in start order and are walked merged.
  std::vector<std::shared_ptr<detail::RoutineState>> woken;
  if (!endOfFrame) {
    while (!sleepers.empty() && time + detail::kTimeEpsilon >= sleepers.front().until) {
      std::pop_heap(sleepers.begin(), sleepers.end(), laterWake);
      if (!sleepers.back().routine->stopped && !sleepers.back().routine->done) {
        woken.push_back(std::move(sleepers.back().routine));
      }
      sleepers.pop_back();
    }
    std::sort(woken.begin(), woken.end(), [](const auto& a, const auto& b) { return a->seq < b->seq; });
  }
  const std::size_t n = routines.size();
  std::vector<std::shared_ptr<detail::RoutineState>> next;
  next.reserve(n + woken.size());
  std::size_t i = 0;
  std::size_t w = 0;
  while (i < n || w < woken.size()) {
    // Takes whichever has the lower seq: with woken 4 and listed 2 and 7, the order is 2, 4, 7.
    const bool fromWoken = w < woken.size() && (i >= n || woken[w]->seq < routines[i]->seq);
    // Listed entries are copied and not referenced, because a resumed routine may start another
    // one and make the vector reallocate.
    std::shared_ptr<detail::RoutineState> r = fromWoken ? std::move(woken[w++]) : routines[i++];
    bool ready = false;
    if (r->stopped || r->done) {
      ready = false;
    } else if (fromWoken) {
      ready = true;
    } else if (endOfFrame) {
      ready = r->wait == detail::WaitKind::EndOfFrame;
    } else if (r->issuedFrame < frameCount) {
      // Only waits issued in an earlier frame get here, so a one-frame wait issued during update
      // is not over in the same frame.
      switch (r->wait) {
        case detail::WaitKind::Seconds:
          // Game-time waits still in the list are those not yet put to sleep, such as one issued
          // in the previous end-of-frame pass.
          ready = time + detail::kTimeEpsilon >= r->until;
          break;
        case detail::WaitKind::Realtime:
          // Measured on the clock itself from the engine's start, so neither the time scale nor
          // the limit on a frame's delta affects it.
          ready = clock->seconds() - startSeconds + detail::kTimeEpsilon >= r->until;
          break;
        case detail::WaitKind::Frame:
        case detail::WaitKind::None:
          ready = true;
          break;
        case detail::WaitKind::Until:
        case detail::WaitKind::While: {
          bool value = false;
          bool failed = false;
          try {
            value = r->condition();
          } catch (...) {
            failed = true;
          }
          if (failed) {
            core::Log::error("[Engine]a routine's wait condition threw; the routine ends");
            r->stop();
            // Leaves the switch with ready still false, so the ended routine is not resumed and is
            // dropped below.
            break;
          }
          ready = r->wait == detail::WaitKind::Until ? value : !value;
          break;
        }
        case detail::WaitKind::EndOfFrame:
          break;
      }
    }
    if (ready) r->resume();
    // Ended routines leave simply by not being carried into the new list.
    if (r->stopped || r->done) continue;
    // Outside the end-of-frame pass a routine on game time goes to sleep; one issued in this frame
    // is not due before the next, and the heap is not read again in this pass.
    if (!endOfFrame && r->wait == detail::WaitKind::Seconds) {
      sleep(std::move(r));
    } else {
      next.push_back(std::move(r));
    }
  }
  // Routines started during the pass come after every older one.
  for (std::size_t k = n; k < routines.size(); ++k) {
    if (!routines[k]->stopped && !routines[k]->done) next.push_back(std::move(routines[k]));
  }
  routines = std::move(next);
}

}  // namespace tessalo::engine
