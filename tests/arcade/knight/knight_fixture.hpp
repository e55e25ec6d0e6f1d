// The knight and aircraft world on a hand-stepped engine (60 frames a second) and real Bullet: the
// desert's ground, props, knight, aircraft and screen, the skeletons placed by each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "arcade/knight/aircraft.hpp"
#include "arcade/knight/controls.hpp"
#include "arcade/knight/joystick.hpp"
#include "arcade/knight/knight_play.hpp"
#include "arcade/knight/knight_scenes.hpp"
#include "arcade/knight/mouse_look.hpp"
#include "arcade/knight/sound_table.hpp"
#include "arcade/knight/spawner.hpp"
#include "arcade/knight/views.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/event_system.hpp"

namespace tessalo::arcade::knight {

class KnightWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 64.0;  // exact in binary: times add up without error

  KnightWorld() {
    engine::Screen::setSize(kReferenceWidth, kReferenceHeight);
    engine::Screen::setReference({kReferenceWidth, kReferenceHeight});
    input::Input& in = input::Input::instance();
    in.reset();
    in.setScreenSize(kReferenceWidth, kReferenceHeight);
    in.setReferenceSize(kReferenceWidth, kReferenceHeight);
    engine::Time::setTimeScale(1.0f);
    ui::installInputStage(engine_);
    ui::EventSystem::reset();
    knightRandom().seed(7);
    registerKnightScenes(engine_.registry());
  }
  ~KnightWorld() override {
    input::Input::instance().reset();
    ui::EventSystem::reset();
  }

  // The world with no skeleton in it (and no spawner).
  void build(bool desert = true) {
    buildKnightWorld(desert, false);
    frames(1);
    for (engine::GameObject* o : engine::GameObject::findGameObjectsWithTag("Skeleton")) engine::GameObject::destroy(o);
    frames(1);
    findParts();
  }
  // A scene of the registry by name, as the program opens it.
  void open(const std::string& scene) {
    engine::SceneManager::loadScene(scene);
    frames(2);
    findParts();
  }
  void findParts() {
    knight_ = engine::GameObject::findWithTag("Knight");
    knightController_ = knight_->getComponent<KnightController>();
    camSwitch_ = engine::GameObject::findObjectOfType<CamSwitch>();
    gun_ = engine::GameObject::findObjectOfType<GunAircraft>();
    table_ = AudioManager::find();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.step(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  SkeletonController* skeletonAt(float x, float z, float yaw = 180.0f) {
    engine::GameObject* o = spawnSkeletonAt(x, z, yaw);
    return o != nullptr ? o->getComponent<SkeletonController>() : nullptr;
  }
  static ui::Animator* animatorOf(engine::Component* c) { return c->getComponent<ui::Animator>(); }

  engine::Engine engine_;
  physics3d::World world_{engine_};
  engine::GameObject* knight_ = nullptr;
  KnightController* knightController_ = nullptr;
  CamSwitch* camSwitch_ = nullptr;
  GunAircraft* gun_ = nullptr;
  AudioManager* table_ = nullptr;
};

}  // namespace tessalo::arcade::knight
