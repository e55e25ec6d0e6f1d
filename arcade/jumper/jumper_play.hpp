// The jumper's play: the controller, the platform generator, the platforms and boosters, the player,
// the camera and the menu's bouncing platform.
#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/core/random.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/physics2d/contact_handler2d.hpp"
#include "platform/ui/immediate_gui.hpp"

namespace tessalo::ui {
class Text;
}
namespace tessalo::physics2d {
class Rigidbody2D;
}

namespace tessalo::arcade::jumper {

// The world point of the screen's lower-left corner through the main camera: L is its x.
core::Vector3 lowerLeftOfView();

// The score is worked out and shown in the GUI pass.
class Game_Controller final : public engine::Component, public ui::GuiDrawer {
 public:
  engine::Handle<engine::GameObject> Player;
  float Max_Height = 0.0f;
  int Score = 0;
  engine::Handle<ui::Text> Txt_Score;
  core::Vector3 Top_Left;
  core::Vector3 Camera_Pos;
  bool Game_Over = false;
  engine::Handle<ui::Text> Txt_GameOverScore;
  engine::Handle<ui::Text> Txt_GameOverHighsocre;

  float Get_DestroyDistance();
  bool Get_GameOver() const { return Game_Over; }
  void Set_GameOver();
  int gameOvers() const { return gameOvers_; }
  // A landing of the player on a platform at `height`: it counts as climbed when it is the highest
  // landed on so far in this game.
  void landed(float height);
  int platformsClimbed() const { return climbed_; }
  void onGUI() override;

 protected:
  void awake() override;
  void fixedUpdate() override;

 private:
  void takeView();
  int gameOvers_ = 0;
  int climbed_ = 0;
  float highestLanding_ = -1e9f;
  bool viewTaken_ = false;
};

class Platform_Generator final : public engine::Component {
 public:
  // The templates the platforms are copied from, kept inactive in the scene.
  engine::Handle<engine::GameObject> Platform_Green;
  engine::Handle<engine::GameObject> Platform_Blue;
  engine::Handle<engine::GameObject> Platform_White;
  engine::Handle<engine::GameObject> Platform_Brown;
  engine::Handle<engine::GameObject> Spring;
  engine::Handle<engine::GameObject> Trampoline;
  engine::Handle<engine::GameObject> Propeller;
  float Current_Y = 0.0f;
  float Offset = 1.2f;
  core::Vector3 Top_Left;
  engine::Handle<engine::GameObject> Platform;
  engine::Handle<engine::GameObject> Random_Object;
  // The draws; seeded by the scene so that a run can be repeated.
  core::Random random;

  void Generate_Platform(int Num);
  // The template of that name ("Platform_Green", ..., "Propeller"), or null.
  engine::GameObject* templateOf(const std::string& kind) const;
  // Regular platforms asked for so far (the Num of every call).
  int asked() const { return asked_; }

 protected:
  void start() override;

 private:
  int asked_ = 0;
};

class Platform final : public engine::Component, public physics2d::ContactHandler2D {
 public:
  float Jump_Force = 10.0f;
  float Destroy_Distance = 0.0f;
  bool Create_NewPlatform = false;
  engine::Handle<engine::GameObject> Game_Controller;

  void onCollisionEnter2D(const physics2d::Collision2D& collision) override;

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  bool gone_ = false;  // out of view: no longer carrying or shown, waiting for its sounds to end
};

class Platform_White final : public engine::Component {
 public:
  void Deactive();
};

class Platform_Brown final : public engine::Component {
 public:
  bool Fall_Down = false;
  void Deactive();

 protected:
  void fixedUpdate() override;
};

class Platform_Blue final : public engine::Component {
 public:
  bool To_Right = true;
  float Offset = 1.2f;

 protected:
  void fixedUpdate() override;
};

class Propeller final : public engine::Component, public physics2d::ContactHandler2D {
 public:
  bool Attach = false;
  bool Fall = false;
  float Destroy_Distance = 0.0f;
  engine::Handle<engine::GameObject> Game_Controller;

  void Set_Fall(engine::GameObject* player);
  void onCollisionEnter2D(const physics2d::Collision2D& collision) override;

 protected:
  void start() override;
  void fixedUpdate() override;
};

class Player_Controller final : public engine::Component {
 public:
  engine::Handle<physics2d::Rigidbody2D> Rigid;
  float Movement_Speed = 10.0f;
  float Movement = 0.0f;
  int Direction = 1;
  core::Vector3 Player_LocalScale{1.0f, 1.0f, 1.0f};
  std::string Spr_Player[2] = {"jumper_doodler_fall", "jumper_doodler_rise"};

 protected:
  void start() override;
  void update() override;
  void fixedUpdate() override;
};

class Camera_Follow final : public engine::Component {
 public:
  engine::Handle<engine::GameObject> Target;
  engine::Handle<engine::GameObject> Game_Controller;
  bool Game_Over = false;
  double Time_ToDown = 0.0;

 protected:
  void start() override;
  void update() override;
  void lateUpdate() override;
  void fixedUpdate() override;
};

class Menu_Platform final : public engine::Component, public physics2d::ContactHandler2D {
 public:
  float Jump_Force = 9.0f;
  void onCollisionEnter2D(const physics2d::Collision2D& collision) override;
};

namespace templates {
// A template object of "In_Game", named `kind` ("Platform_Green", "Platform_Blue", "Platform_White",
// "Platform_Brown", "Spring", "Trampoline", "Propeller"), tagged "Object" and kept inactive.
engine::GameObject* make(const std::string& kind);
// Copies of the scene generator's templates, named "<template>(Clone)", without rotation; a booster
// becomes a child of its platform.
engine::GameObject* platform(const std::string& kind, core::Vector3 at);
engine::GameObject* booster(const std::string& kind, core::Vector3 at, engine::GameObject* parent);
// The copy rules of the play's components (once per run).
void addCopyRules();
}  // namespace templates

}  // namespace tessalo::arcade::jumper
