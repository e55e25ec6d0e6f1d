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

std::vector<std::string>* gTrace = nullptr;

void trace(const std::string& s) {
  if (gTrace) gTrace->push_back(s);
}

class Recorder final : public Component {
 public:
  std::string id = "?";

 protected:
  void awake() override { trace(id + ".awake"); }
  void onEnable() override { trace(id + ".onEnable"); }
  void start() override { trace(id + ".start"); }
  void update() override { trace(id + ".update"); }
  void lateUpdate() override { trace(id + ".lateUpdate"); }
  void fixedUpdate() override { trace(id + ".fixedUpdate"); }
  void onDisable() override { trace(id + ".onDisable"); }
  void onDestroy() override { trace(id + ".onDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gTrace = &log; }
  void TearDown() override { gTrace = nullptr; }
  std::vector<std::string> log;
  Engine engine;
};

Recorder* addRecorder(GameObject* o, std::string id) {
  auto* r = o->addComponent<Recorder>();
  r->id = std::move(id);
  return r;
}

TEST_F(LifecycleTest, SceneBuildRunsEveryAwakeBeforeAnyEnableAndStartsBeforeTheFirstFrame) {
  SceneManager::registerScene("Game", [] {
    auto* a = GameObject::create("A");
    addRecorder(a, "a");
    auto* b = GameObject::create("B", a);
    addRecorder(b, "b");
  });
  SceneManager::loadScene("Game");
  engine.step(0.01);
  const std::vector<std::string> expected = {"a.awake", "b.awake", "a.onEnable", "b.onEnable",
                                             "a.start", "b.start", "a.update",   "b.update",
                                             "a.lateUpdate", "b.lateUpdate"};
  EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace tessalo::engine
