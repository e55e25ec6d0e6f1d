// The component lifecycle: hook order for scenes and templates, activation, and the frame order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"

namespace tessalo::engine {
namespace {

// Records the hooks that components receive and compares the record with exact expected sequences,
// so a changed order fails a test. Recorder turns a hook call into a string such as "a.awake" and
// passes it to trace, which appends to whatever gTrace points at. The fixture points gTrace at its
// own log before a test body and clears it afterwards. Tests build objects, drive frames with
// engine.step, and often clear the log first so that the comparison covers just the step or call
// in question.
std::vector<std::string>* gTrace = nullptr;

void trace(const std::string& s) {
  // The null check lets hooks run outside the SetUp to TearDown window, for instance while the
  // fixture's engine is being destroyed, without touching the log.
  if (gTrace) gTrace->push_back(s);
}

class Recorder final : public Component {
 public:
  explicit Recorder(std::string id_, bool traceFrames_ = true)
      : id(std::move(id_)), traceFrames(traceFrames_) {}
  std::string id;
  // When false, update and lateUpdate leave no entry, while start and the other hooks still do.
  // Tests about waking or enabling use this to keep frame noise out of their lists.
  bool traceFrames;
  // Off by default because the number of fixed steps in a frame depends on accumulated time, which
  // would make most expected lists depend on the step length.
  bool traceFixed = false;

 protected:
  void awake() override { trace(id + ".awake"); }
  void onEnable() override { trace(id + ".onEnable"); }
  void start() override { trace(id + ".start"); }
  void update() override {
    if (traceFrames) trace(id + ".update");
  }
  void lateUpdate() override {
    if (traceFrames) trace(id + ".lateUpdate");
  }
  void fixedUpdate() override {
    if (traceFixed) trace(id + ".fixedUpdate");
  }
  void onDisable() override { trace(id + ".onDisable"); }
  void onDestroy() override { trace(id + ".onDestroy"); }
  // One hook gives two names: true records ".pause" and false ".resume". A component is also
  // called with false when it wakes, which is why "resume" follows onEnable in the creation lists.
  void onApplicationPause(bool paused) override { trace(id + (paused ? ".pause" : ".resume")); }
  void onApplicationQuit() override { trace(id + ".quit"); }
  void onApplicationFocus(bool focused) override { trace(id + (focused ? ".focus" : ".blur")); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gTrace = &log; }
  void TearDown() override { gTrace = nullptr; }

  // On an active object outside a batch or scene build, the component wakes before this returns,
  // so awake, onEnable and resume are already logged. Callers that care about later hooks clear
  // the log afterwards.
  Recorder* addRecorder(GameObject* o, std::string id, bool traceFrames = true) {
    return o->addComponent<Recorder>(std::move(id), traceFrames);
  }

  std::vector<std::string> log;
  Engine engine;
};

TEST_F(LifecycleTest, SceneBuildRunsEveryAwakeBeforeAnyEnableAndStartsBeforeTheFirstFrame) {
  // The builder runs inside the next step, not here. Its own "built" entry comes first in the log
  // because the awakes of the objects it makes are held back until it has returned.
  SceneManager::registerScene("Game", [this] {
    auto* a = GameObject::create("A");
    addRecorder(a, "a");
    addRecorder(GameObject::create("B", a), "b");
    trace("built");
  });
  SceneManager::loadScene("Game");
  EXPECT_TRUE(log.empty()) << "a load waits for the next frame";
  engine.step(0.01);
  // The order goes phase by phase across both components, parent before child, and not component
  // by component. Loading, waking, starting and the first update all fit in one step.
  const std::vector<std::string> expected = {
      "built",   "a.awake", "b.awake",  "a.onEnable", "b.onEnable",   "a.resume",    "b.resume",
      "a.start", "b.start", "a.update", "b.update",   "a.lateUpdate", "b.lateUpdate"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(SceneManager::activeScene().name, "Game");
}

TEST_F(LifecycleTest, TemplateInstantiationIsOneBatchAndNamesTheCopy) {
  Templates::add("Prefabs/Pre_Pair", [this](GameObject* parent) {
    auto* root = GameObject::create("Pre_Pair", parent);
    addRecorder(root, "root", false);
    addRecorder(GameObject::create("Child", root), "child", false);
    return root;
  });
  auto* holder = GameObject::create("Holder");
  engine.step(0.01);
  log.clear();
  GameObject* copy = Templates::instantiate("Prefabs/Pre_Pair", holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Pre_Pair(Clone)");
  EXPECT_EQ(copy->parent(), holder);
  // This list is compared before any further step, so instantiate has finished waking and enabling
  // the whole copy by the time it returns. Only start is left for the next frame.
  const std::vector<std::string> created = {"root.awake",     "child.awake", "root.onEnable",
                                            "child.onEnable", "root.resume", "child.resume"};
  EXPECT_EQ(log, created);
  engine.step(0.01);
  // The last entry is a start because both recorders have frame tracing off; otherwise a
  // lateUpdate would follow it.
  EXPECT_EQ(log.back(), "child.start");
  EXPECT_EQ(Templates::instantiate("Prefabs/Missing", holder), nullptr);
}

TEST_F(LifecycleTest, OneFrameRunsItsStagesInTheDocumentedOrder) {
  auto* o = GameObject::create("O");
  auto* r = addRecorder(o, "c");
  r->traceFixed = true;
  engine.addStageHook(Stage::Input, [](float) { trace("input"); });
  // std::to_string gives "0.020000" for the step, and the first four characters leave "0.02" to
  // match the expected text.
  engine.addStageHook(Stage::PhysicsStep,
                      [](float step) { trace("physics " + std::to_string(step).substr(0, 4)); });
  engine.addStageHook(Stage::Tween, [](float) { trace("tween"); });
  // Destroying the object here, in mid-frame, shows that destruction is deferred: the end-of-frame
  // routine on the same object still resumes before onDisable and onDestroy.
  engine.addStageHook(Stage::Render, [o](float) {
    trace("render");
    GameObject::destroy(o);
  });
  engine.mainQueue()->post([] { trace("queue"); });
  // A delay of zero does not call the action at once. It runs in the coming frame, after update
  // and before waiting routines resume.
  r->invoke("Timed", 0.0f, [] { trace("timed"); });
  // These coroutines take no parameters and capture nothing, so their suspended frames hold no
  // reference to locals of the test.
  struct Routines {
    static Routine frame() {
      co_await nextFrame();
      trace("routine");
    }
    static Routine end() {
      co_await endOfFrame();
      trace("endOfFrame");
    }
  };
  r->startRoutine(Routines::frame());
  r->startRoutine(Routines::end());
  log.clear();
  engine.step(0.045);  // two physics steps of 0.02
  // Start comes after input but before the first fixed step, so fixedUpdate can rely on it. Each
  // physics round calls fixedUpdate and then the physics hook; the 0.005 left after two rounds is
  // too short for a third.
  const std::vector<std::string> expected = {"input",         "c.start",      "c.fixedUpdate", "physics 0.02",
                                             "c.fixedUpdate", "physics 0.02", "queue",         "c.update",
                                             "timed",         "routine",      "c.lateUpdate",  "tween",
                                             "render",        "endOfFrame",   "c.onDisable",   "c.onDestroy"};
  EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, PhysicsStepsAccumulateScaledTime) {
  auto* r = addRecorder(GameObject::create("O"), "c");
  engine.step(0.01);  // start runs; no step yet
  log.clear();
  int steps = 0;
  // The hook is added after the first frame, so the counter begins at 0 while the engine already
  // carries 0.01 of unspent time.
  engine.addStageHook(Stage::PhysicsStep, [&](float) { ++steps; });
  engine.step(0.015);  // 0.025 accumulated: one step, 0.005 left
  EXPECT_EQ(steps, 1);
  engine.step(0.015);  // 0.02: one more
  // The remaining 0.005 plus 0.015 just reaches the step length, so a sum equal to the step has to
  // count as a full one.
  EXPECT_EQ(steps, 2);
  Time::setTimeScale(0.0f);
  engine.step(0.1);
  EXPECT_EQ(steps, 2) << "time scale 0 stops physics";
  Time::setTimeScale(2.0f);
  engine.step(0.02);  // 0.04 scaled
  EXPECT_EQ(steps, 4);
  (void)r;
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildrenAndReactivatingEnablesThem) {
  auto* parent = GameObject::create("P");
  auto* child = GameObject::create("C", parent);
  auto* grandchild = GameObject::create("G", child);
  grandchild->setActive(false);  // stays inactive through the parent's toggles
  addRecorder(parent, "p", false);
  addRecorder(child, "c", false);
  addRecorder(grandchild, "g", false);
  engine.step(0.01);
  log.clear();

  parent->setActive(false);
  // activeInHierarchy also depends on the ancestors, while activeSelf keeps the object's own
  // setting. That is how the child comes back by itself when the parent is reactivated.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(log, (std::vector<std::string>{"p.onDisable", "c.onDisable"}));
  log.clear();
  parent->setActive(true);
  // Enabling again brings neither awake nor resume, since both belong to the first waking.
  EXPECT_EQ(log, (std::vector<std::string>{"p.onEnable", "c.onEnable"}));
  EXPECT_FALSE(grandchild->activeInHierarchy());
  log.clear();
  grandchild->setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"g.awake", "g.onEnable", "g.resume"}))
      << "a component wakes when its object first becomes active";
}

TEST_F(LifecycleTest, AComponentCanBeDisabledAloneAndStartsOnlyOnceEnabled) {
  Recorder* a = nullptr;
  Recorder* b = nullptr;
  {
    // Holds back awake and onEnable until the scope closes, so b can be disabled before it would
    // have been enabled.
    CreationBatch batch;
    auto* o = GameObject::create("O");
    a = addRecorder(o, "a");
    b = addRecorder(o, "b");
    b->setEnabled(false);  // as a template may leave it
  }
  // The disabled b still wakes and gets its resume call, because its object is active; it misses
  // only onEnable, and start stays pending.
  EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "b.awake", "a.onEnable", "a.resume", "b.resume"}));
  log.clear();
  engine.step(0.01);
  EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.update", "a.lateUpdate"}));
  log.clear();
  b->setEnabled(true);
  engine.step(0.01);
  // b.onEnable comes straight from setEnabled. Its start then runs in the step ahead of both
  // updates, and a is not started a second time.
  EXPECT_EQ(log, (std::vector<std::string>{"b.onEnable", "b.start", "a.update", "b.update", "a.lateUpdate",
                                           "b.lateUpdate"}));
  EXPECT_TRUE(a->isActiveAndEnabled());
}

TEST_F(LifecycleTest, ObjectsMadeDuringUpdateStartAndUpdateFromTheNextFrame) {
  class Spawner final : public Component {
   protected:
    void update() override {
      // Without this guard a new object would appear in each frame and add its own wake entries to
      // the second list.
      if (made_) return;
      made_ = true;
      GameObject::create("New")->addComponent<Recorder>("new");
    }

   private:
    bool made_ = false;
  };
  GameObject::create("S")->addComponent<Spawner>();
  engine.step(0.01);
  // The new component wakes inside the update call that made it, yet gets neither update nor
  // lateUpdate in that frame.
  EXPECT_EQ(log, (std::vector<std::string>{"new.awake", "new.onEnable", "new.resume"}));
  log.clear();
  engine.step(0.01);
  EXPECT_EQ(log, (std::vector<std::string>{"new.start", "new.update", "new.lateUpdate"}));
}

TEST_F(LifecycleTest, PauseFocusAndQuitReachEveryAwakeComponentOfActiveObjectsOnly) {
  addRecorder(GameObject::create("A"), "a", false);
  auto* hidden = GameObject::create("H");
  addRecorder(hidden, "h", false);
  // h has already woken by now, so its absence from the final list comes from its object being
  // inactive and not from a missing awake.
  hidden->setActive(false);
  engine.step(0.01);
  log.clear();
  engine.setPaused(true);
  engine.setFocused(false);
  engine.setPaused(false);
  engine.applicationQuit();
  // A second quit adds no entry: the expected list holds a single "a.quit".
  engine.applicationQuit();
  EXPECT_EQ(log, (std::vector<std::string>{"a.pause", "a.blur", "a.resume", "a.quit"}));
}

TEST_F(LifecycleTest, HooksThatThrowAreLoggedAndTheFrameGoesOn) {
  class Thrower final : public Component {
   protected:
    void update() override { throw std::runtime_error("boom"); }
  };
  // Created before R, so the exception comes up ahead of R's update and would skip it if it ended
  // the loop.
  GameObject::create("T")->addComponent<Thrower>();
  addRecorder(GameObject::create("R"), "r");
  engine.step(0.01);
  EXPECT_NE(std::find(log.begin(), log.end(), "r.update"), log.end());
}

TEST_F(LifecycleTest, ComponentLookupsFollowTheHierarchy) {
  auto* root = GameObject::create("Root");
  auto* mid = GameObject::create("Mid", root);
  auto* leaf = GameObject::create("Leaf", mid);
  auto* a = addRecorder(mid, "a", false);
  auto* b = addRecorder(leaf, "b", false);
  EXPECT_EQ(root->getComponentInChildren<Recorder>(), a);
  // The upward search starts at the object itself, so the leaf finds its own b and not the a on
  // its parent.
  EXPECT_EQ(leaf->getComponentInParent<Recorder>(), b);
  EXPECT_EQ(leaf->transform()->getComponentInParent<Recorder>(), b);
  EXPECT_EQ(root->getComponent<Recorder>(), nullptr);
  EXPECT_EQ(root->getComponentsInChildren<Recorder>().size(), 2u);
  mid->setActive(false);
  // Deactivating mid hides the leaf below it too, so the default search finds nothing; passing
  // true includes inactive objects.
  EXPECT_EQ(root->getComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->getComponentInChildren<Recorder>(true), a);
  EXPECT_EQ(GameObject::findObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(GameObject::findObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(a->getComponent<Transform>(), mid->transform());
}

TEST_F(LifecycleTest, MessagesReachEveryComponentThatAnswersTheName) {
  class Door final : public Component {
   public:
    std::vector<std::string> got;
    Door() {
      addMessageHandler("DoorCheck", [this](const std::any&) { got.push_back("check"); });
      // any_cast needs the exact stored type. That is why the sender wraps its literal in
      // std::string: a bare literal would be stored as const char* and the cast would throw.
      addMessageHandler("ShowHint",
                        [this](const std::any& text) { got.push_back(std::any_cast<std::string>(text)); });
    }
  };
  auto* o = GameObject::create("Door");
  auto* first = o->addComponent<Door>();
  auto* second = o->addComponent<Door>();
  addRecorder(o, "other", false);
  second->setEnabled(false);  // disabled components still answer
  // The result counts the components that answered: both doors, but not the recorder, which has no
  // handler for the name.
  EXPECT_EQ(o->sendMessage("DoorCheck"), 2);
  EXPECT_EQ(o->sendMessage("ShowHint", std::string("Find the matches")), 2);
  EXPECT_EQ(o->sendMessage("Unknown"), 0);
  EXPECT_EQ(first->got, (std::vector<std::string>{"check", "Find the matches"}));
  EXPECT_EQ(second->got, first->got);
  o->setActive(false);
  EXPECT_EQ(o->sendMessage("DoorCheck"), 0);
}

}  // namespace
}  // namespace tessalo::engine
