// A seeded storm of creations, destroys, activations, re-parenting, timed calls and routines made
// from inside hooks, run under the sanitizers: lifetimes must hold whatever the order.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"

namespace tessalo::engine {
namespace {

// Runs a random storm against the engine: Chaos components call act() from their hooks, routines
// and timed calls, and act() creates, destroys, re-parents, toggles or schedules something. The
// three globals let code deep inside hooks reach the random source, the handle list and the
// counter of the running test. They point at locals of the seed loop, so they must be set before
// an engine starts and stay valid until it is gone. After each frame the test prunes dead handles
// and compares the rest with the engine's own count.
core::Random* gRandom = nullptr;
std::vector<Handle<GameObject>>* gObjects = nullptr;
int gCreated = 0;

// Returns null for an empty list, so callers that dereference the result check it first. The index
// stays in bounds because range leaves out its upper limit.
GameObject* pick() {
  if (gObjects->empty()) return nullptr;
  return (*gObjects)[static_cast<std::size_t>(gRandom->range(0, static_cast<int>(gObjects->size())))].get();
}

class Chaos final : public Component {
 public:
  Routine wander() {
    while (true) {
      switch (gRandom->range(0, 4)) {
        case 0:
          co_await nextFrame();
          break;
        case 1:
          co_await waitSeconds(gRandom->range(0.0f, 0.1f));
          break;
        case 2:
          co_await endOfFrame();
          break;
        default:
          co_await child();
          break;
      }
      // Runs on the stack of this routine, and act() may call stopAllRoutines, so a routine can be
      // asked to stop while it is executing.
      act();
    }
  }

 protected:
  // One act adds on average at most 2/12 × 2/3 + 1/12 × 2, about 0.28 Chaos components, so a chain
  // of awake calls that create more of them dies out.
  void awake() override { act(); }
  void update() override { act(); }
  void lateUpdate() override {
    if (gRandom->range(0, 4) == 0) act();
  }
  void onDisable() override {
    if (gRandom->range(0, 8) == 0) act();
  }
  void onDestroy() override {
    if (gRandom->range(0, 4) == 0) act();
  }

 private:
  Routine child() {
    co_await waitUntil([] { return gRandom->range(0, 3) == 0; });
    if (gRandom->range(0, 6) == 0) act();
  }

  void act() {
    switch (gRandom->range(0, 12)) {
      case 0:
      case 1: {
        if (gObjects->size() > 200) break;
        GameObject* parent = gRandom->range(0, 2) == 0 ? pick() : nullptr;
        auto* o = GameObject::create("o", parent);
        ++gCreated;
        // Stored before addComponent, so whatever that call sets off can already pick the new
        // object.
        gObjects->emplace_back(o);
        if (gRandom->range(0, 3) != 0) o->addComponent<Chaos>();
        break;
      }
      case 2:
        // One time in three the destroy is delayed by 0.05 s, which is three frames at 60 Hz.
        GameObject::destroy(pick(), gRandom->range(0, 3) == 0 ? 0.05f : 0.0f);
        break;
      case 3:
        if (GameObject* o = pick()) o->setActive(!o->activeSelf());
        break;
      case 4:
        // The chosen parent may be the object itself or one of its descendants; such a cycle has
        // to be refused.
        if (GameObject* o = pick()) o->setParent(gRandom->range(0, 3) == 0 ? nullptr : pick());
        break;
      case 5:
        invoke("Act", gRandom->range(0.0f, 0.05f), [this] { act(); });
        break;
      case 6:
        // No call is scheduled as "Other", so half of these cancels match nothing.
        cancelInvoke(gRandom->range(0, 2) == 0 ? "Act" : "Other");
        break;
      case 7:
        if (gameObject()->activeInHierarchy() && runningRoutineCount() < 3) startRoutine(wander());
        break;
      case 8:
        stopAllRoutines();
        break;
      case 9:
        setEnabled(!enabled());
        break;
      case 10:
        if (GameObject* o = pick()) {
          // Takes away the component and leaves its object; the component may be the one now
          // running.
          if (auto* c = o->getComponent<Chaos>()) GameObject::destroy(c);
        }
        break;
      default:
        if (gObjects->size() < 200) {
          // Only the root gets a handle here; the "Inner" child exists in the engine but not in
          // the list.
          if (GameObject* o = Templates::instantiate("Prefabs/Pair", pick())) gObjects->emplace_back(o);
        }
        break;
    }
  }
};

TEST(EngineStressTest, RandomChangesFromInsideHooksKeepEveryLifetimeSound) {
  core::LogCapture quiet;  // refused re-parentings are logged, as they should be
  gCreated = 0;
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    core::Random random(seed);
    std::vector<Handle<GameObject>> objects;
    gRandom = &random;
    gObjects = &objects;
    {
      // The inner block ends the engine while the random source and the list still exist, because
      // onDestroy hooks use both during teardown.
      Engine engine;
      Templates::add("Prefabs/Pair", [](GameObject* parent) {
        auto* root = GameObject::create("Pair", parent);
        root->addComponent<Chaos>();
        GameObject::create("Inner", root)->addComponent<Chaos>();
        return root;
      });
      for (int i = 0; i < 20; ++i) {
        auto* o = GameObject::create("seed");
        objects.emplace_back(o);
        o->addComponent<Chaos>();
      }
      for (int frame = 0; frame < 300; ++frame) {
        engine.step(1.0 / 60.0);
        // Dead handles must go before the size check below, which compares the list with living
        // objects.
        std::erase_if(objects, [](const Handle<GameObject>& h) { return !h.alive(); });
        std::size_t live = 0;
        for (GameObject* root : GameObject::roots()) {
          ASSERT_EQ(root->parent(), nullptr);
          (void)root;
          ++live;
        }
        // An upper bound, not an equality, since "Inner" objects are counted by the engine alone.
        ASSERT_LE(objects.size(), engine.objectCount());
        ASSERT_LE(live, engine.objectCount());
      }
    }
    for (const auto& h : objects) EXPECT_FALSE(h.alive()) << "the engine's end destroys everything";
  }
  // Summed over all six seeds, and counting just the objects made directly in act(), not template
  // copies or the 20 starting ones.
  EXPECT_GT(gCreated, 500) << "the storm did reach the hooks";
  gRandom = nullptr;
  gObjects = nullptr;
}

}  // namespace
}  // namespace tessalo::engine
