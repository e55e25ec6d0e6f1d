// The jumper's play.
#include "arcade/jumper/jumper_play.hpp"

#include <string>

#include "arcade/jumper/data_manager.hpp"
#include "arcade/jumper/file_manager.hpp"
#include "arcade/jumper/jumper_menus.hpp"
#include "arcade/shared/copy_rules.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/templates.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics2d/box_collider2d.hpp"
#include "platform/physics2d/edge_collider2d.hpp"
#include "platform/physics2d/platform_effector2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::jumper {

using core::Vector2;
using core::Vector3;
using engine::GameObject;

// Runs a game from the first platforms to the clearing of the scene. The generator lays ten
// platforms, and each regular one that drops out of view asks for another. Landings set the
// player's upward speed, tilt steers it, and the camera follows upwards only. The controller turns
// the greatest height into the score and ends the game when the player falls below the view; the
// camera then drops and removes what is left. Components reach the shared state through the object
// named "Game_Controller". This function gives a zero vector without a main camera.
core::Vector3 lowerLeftOfView() {
  const render::Camera* camera = render::Camera::main();
  if (camera == nullptr) return {};
  return camera->screenToWorldPoint({0.0f, 0.0f, 10.0f});
}

namespace {

// Read afresh on each call, so that heights can be compared relative to the moving camera with a
// destroy distance that was measured once.
float cameraHeight() {
  const render::Camera* camera = render::Camera::main();
  return camera ? camera->transform()->position().y : 0.0f;
}

// A platform's or booster's parts that carry and show it, on or off.
void setCarrying(GameObject* object, bool on, bool sprite) {
  // Parts an object lacks are skipped, so one call serves platforms and boosters alike.
  if (auto* edge = object->getComponent<physics2d::EdgeCollider2D>()) edge->setEnabled(on);
  if (auto* effector = object->getComponent<physics2d::PlatformEffector2D>()) effector->setEnabled(on);
  if (sprite) {
    if (auto* renderer = object->getComponent<render::SpriteRenderer>()) renderer->setEnabled(on);
  }
}

// Sends a landing body up at `force`, keeping its sideways speed.
bool bounce(const physics2d::Collision2D& collision, float force) {
  // A negative relative y speed is not a landing. True also promises the caller that
  // otherRigidbody is not null, which Platform::onCollisionEnter2D relies on.
  if (collision.relativeVelocity.y < 0.0f || collision.otherRigidbody == nullptr) return false;
  const Vector2 v = collision.otherRigidbody->velocity();
  // The upward speed is replaced, not added to, so the bounce is equally high however fast the
  // body fell.
  collision.otherRigidbody->setVelocity({v.x, force});
  return true;
}

}  // namespace

// ---- Game_Controller ----

void Game_Controller::awake() {
  Player = GameObject::find("Doodler");
  takeView();
}

void Game_Controller::takeView() {
  // The view is measured once per controller. Later camera movement must not shift the destroy
  // distance, which is relative to the camera.
  if (viewTaken_) return;
  // Objects built with the controller enable their camera after every awake has run: the view is taken
  // on the first ask after that.
  const render::Camera* camera = render::Camera::main();
  // viewTaken_ stays false here, so the next call tries again.
  if (camera == nullptr) return;
  Camera_Pos = camera->transform()->position();
  Top_Left = lowerLeftOfView();
  viewTaken_ = true;
}

float Game_Controller::Get_DestroyDistance() {
  takeView();
  // With the camera starting at y 0 and the view's lower edge at -8, this is -8. Callers compare
  // it with a height minus cameraHeight().
  return Camera_Pos.y + Top_Left.y;
}

void Game_Controller::fixedUpdate() {
  if (Game_Over) return;
  takeView();
  GameObject* player = Player.get();
  if (player == nullptr) return;
  const float height = player->transform()->position().y;
  if (height > Max_Height) Max_Height = height;
  // With a distance of -8 and the camera at 20, the game ends once the player is below 12.
  if (height - cameraHeight() < Get_DestroyDistance()) {
    if (auto* sound = gameObject()->getComponent<audio::AudioSource>()) sound->play();
    Set_GameOver();
    // Together with the check at the top, this makes the game end, and its score be saved, once
    // per game.
    Game_Over = true;
  }
}

void Game_Controller::onGUI() {
  // 50 points a unit, cut to a whole number: a height of 12.35 gives 617. Max_Height never falls,
  // so neither does the score.
  Score = static_cast<int>(Max_Height * 50.0f);
  if (ui::Text* text = Txt_Score.get()) text->setText(std::to_string(Score));
}

void Game_Controller::landed(float height) {
  // Landing again at the same height or lower adds nothing: landings at 3, 6, 4 and 6 count as two
  // platforms.
  if (Game_Over || height <= highestLanding_) return;
  highestLanding_ = height;
  ++climbed_;
}

void Game_Controller::Set_GameOver() {
  ++gameOvers_;
  // Worked out again because a fixed step may have raised Max_Height since the last GUI pass.
  Score = static_cast<int>(Max_Height * 50.0f);
  core::Log::info("[Jumper]game over: score " + std::to_string(Score) + ", " + std::to_string(climbed_) +
                  " platforms climbed");
  // The record is raised before it is shown and before Save_Info is called below.
  if (Data_Manager::High_Score < Score) Data_Manager::High_Score = Score;
  if (ui::Text* text = Txt_GameOverScore.get()) text->setText(std::to_string(Score));
  if (ui::Text* text = Txt_GameOverHighsocre.get()) text->setText(std::to_string(Data_Manager::High_Score));
  Button_OnClick::Set_GameOverMenu(true);
  if (GameObject* canvas = GameObject::find("Background_Canvas")) {
    if (auto* animator = canvas->getComponent<ui::Animator>()) animator->setEnabled(true);
  }
  File_Manager::Save_Info();
}

// ---- Platform_Generator ----

void Platform_Generator::start() {
  Top_Left = lowerLeftOfView();
  // Replaces whatever offset the scene gave the generator.
  Offset = 1.2f;
  Generate_Platform(10);
}

engine::GameObject* Platform_Generator::templateOf(const std::string& kind) const {
  const std::pair<const char*, const engine::Handle<GameObject>*> all[] = {
      {"Platform_Green", &Platform_Green}, {"Platform_Blue", &Platform_Blue}, {"Platform_White", &Platform_White},
      {"Platform_Brown", &Platform_Brown}, {"Spring", &Spring},               {"Trampoline", &Trampoline},
      {"Propeller", &Propeller}};
  for (const auto& [name, handle] : all) {
    // A known name whose handle is empty gives null too, so null does not prove that the name is
    // wrong.
    if (kind == name) return handle->get();
  }
  return nullptr;
}

void Platform_Generator::Generate_Platform(int Num) {
  const float L = Top_Left.x;
  // Zero or negative requests add nothing to the count, just as the loop below makes nothing for
  // them.
  asked_ += Num > 0 ? Num : 0;
  auto copy = [](const engine::Handle<GameObject>& original, Vector3 at, GameObject* parent) -> GameObject* {
    GameObject* from = original.get();
    return from ? engine::Templates::instantiate(*from, at, parent) : nullptr;
  };
  for (int n = 0; n < Num; ++n) {
    // L is the left edge and negative: with L -4.5 and Offset 1.2, x falls between -3.3 and 3.3.
    // The draws share one seeded sequence, so adding or reordering a draw changes the layout that
    // a seed gives.
    const float x = random.range(L + Offset, -L - Offset);
    const float dy = random.range(2.0f, 5.0f);
    // An extra brown platform, not counted in asked_, goes between the previous platform and the
    // next. With Current_Y 10 and dy 4 it lands between 11 and 13, so this must run before
    // Current_Y moves on.
    if (random.range(1, 8) == 1) {
      const float bx = random.range(L + Offset, -L - Offset);
      copy(Platform_Brown, {bx, random.range(Current_Y + 1.0f, Current_Y + dy - 1.0f), 0.0f}, nullptr);
    }
    Current_Y += dy;
    const int k = random.range(1, 10);
    // 2 makes a white platform, which never gets a booster; 1 makes a blue one, and other draws a
    // green one.
    if (k == 2) {
      Platform = copy(Platform_White, {x, Current_Y, 0.0f}, nullptr);
      continue;
    }
    GameObject* made = copy(k == 1 ? Platform_Blue : Platform_Green, {x, Current_Y, 0.0f}, nullptr);
    Platform = made;
    // Current_Y has already advanced, so a missing template leaves a gap rather than stacking the
    // next platform here.
    if (made == nullptr) continue;
    const int b = random.range(1, 40);
    GameObject* booster = nullptr;
    // At most one of the three draws matches, so a platform carries one booster at most. As its
    // child, the booster travels with a moving blue platform.
    if (b == 15) booster = copy(Propeller, {x + 0.13f, Current_Y + 0.15f, 0.0f}, made);
    if (b == 7) booster = copy(Trampoline, {x + 0.13f, Current_Y + 0.25f, 0.0f}, made);
    if (b == 4) booster = copy(Spring, {x + 0.5f, Current_Y + 0.27f, 0.0f}, made);
    if (booster != nullptr) Random_Object = booster;
  }
}

// ---- templates ----

namespace templates {

namespace {

Platform_Generator* sceneGenerator() {
  GameObject* host = GameObject::find("Game_Controller");
  return host ? host->getComponent<Platform_Generator>() : nullptr;
}

GameObject* copyOf(const std::string& kind, Vector3 at, GameObject* parent) {
  Platform_Generator* generator = sceneGenerator();
  GameObject* original = generator ? generator->templateOf(kind) : nullptr;
  // Reached alike for a missing controller object, a missing generator, an unknown kind or an
  // empty template handle.
  if (original == nullptr) {
    core::Log::error("[Jumper]no template \"" + kind + "\" in the scene");
    return nullptr;
  }
  return engine::Templates::instantiate(*original, at, parent);
}

}  // namespace

GameObject* platform(const std::string& kind, Vector3 at) {
  return copyOf(kind, at, nullptr);
}

GameObject* booster(const std::string& kind, Vector3 at, GameObject* parent) {
  return copyOf(kind, at, parent);
}

void addCopyRules() {
  // The static's initialiser runs on the first call only, so later calls do not add the rules
  // again.
  static const bool added = [] {
    using engine::Templates;
    addPlatformCopyRules();
    Templates::copies<jumper::Platform>(&Platform::Jump_Force, &Platform::Destroy_Distance,
                                        &Platform::Create_NewPlatform, &Platform::Game_Controller);
    Templates::copies<Platform_White>();
    Templates::copies<Platform_Brown>(&Platform_Brown::Fall_Down);
    Templates::copies<Platform_Blue>(&Platform_Blue::To_Right, &Platform_Blue::Offset);
    Templates::copies<jumper::Propeller>(&Propeller::Attach, &Propeller::Fall, &Propeller::Destroy_Distance,
                                         &Propeller::Game_Controller);
    return true;
  }();
  (void)added;
}

}  // namespace templates

// ---- Platform and its kinds ----

void Platform::start() {
  Game_Controller = GameObject::find("Game_Controller");
  if (GameObject* host = Game_Controller.get()) {
    // The member Game_Controller hides the class of the same name inside this class, hence the
    // jumper:: prefix.
    if (auto* controller = host->getComponent<jumper::Game_Controller>())
      Destroy_Distance = controller->Get_DestroyDistance();
  }
}

void Platform::onCollisionEnter2D(const physics2d::Collision2D& collision) {
  // A contact that is no landing makes no sound, counts for nothing and leaves white and brown
  // platforms intact.
  if (!bounce(collision, Jump_Force)) return;
  if (auto* sound = gameObject()->getComponent<audio::AudioSource>()) sound->play();
  if (collision.otherRigidbody->gameObject()->compareTag("Player")) {
    if (GameObject* host = Game_Controller.get()) {
      if (auto* controller = host->getComponent<jumper::Game_Controller>()) controller->landed(transform()->position().y);
    }
  }
  // The bounce has already been given, so a white or brown platform serves one landing and then
  // stops carrying.
  if (auto* white = gameObject()->getComponent<Platform_White>()) {
    white->Deactive();
  } else if (auto* brown = gameObject()->getComponent<Platform_Brown>()) {
    brown->Deactive();
  }
}

void Platform::fixedUpdate() {
  GameObject* self = gameObject();
  // With a distance of -8 and the camera at 20, a platform at 11.9 is out of view and one at 12 is
  // not.
  if (self->transform()->position().y - cameraHeight() >= Destroy_Distance) return;
  const std::string& name = self->name();
  // Brown platforms, springs and trampolines are extras that Generate_Platform adds by itself; if
  // they asked for replacements too, the number of platforms would grow. The test depends on the
  // "(Clone)" names. Create_NewPlatform limits a platform to one request while it waits here for
  // its sound over several steps.
  if (name != "Platform_Brown(Clone)" && name != "Spring(Clone)" && name != "Trampoline(Clone)" &&
      !Create_NewPlatform) {
    if (GameObject* host = Game_Controller.get()) {
      if (auto* generator = host->getComponent<Platform_Generator>()) generator->Generate_Platform(1);
    }
    Create_NewPlatform = true;
  }
  if (!gone_) {
    setCarrying(self, false, true);
    gone_ = true;
  }
  // Gone from view at once, destroyed only once its bounce sound (and its booster's) has ended.
  auto playing = [](GameObject* object) {
    auto* sound = object->getComponent<audio::AudioSource>();
    return sound != nullptr && sound->isPlaying();
  };
  if (self->transform()->childCount() > 0) {
    // Looking at the first child is enough, since Generate_Platform attaches no more than one
    // booster.
    GameObject* child = self->transform()->child(0)->gameObject();
    if (child->getComponent<Platform>() != nullptr) setCarrying(child, false, true);
    // Destruction waits until both sounds are over: first the platform's own, then the booster's.
    if (playing(self)) return;
    if (!playing(child)) GameObject::destroy(self);
    return;
  }
  if (!playing(self)) GameObject::destroy(self);
}

void Platform_White::Deactive() {
  // The sprite stays shown, so the spent picture set next remains visible while players fall
  // through.
  setCarrying(gameObject(), false, false);
  if (auto* renderer = gameObject()->getComponent<render::SpriteRenderer>()) renderer->setSprite("jumper_platform_white_spent");
}

void Platform_Brown::Deactive() {
  setCarrying(gameObject(), false, false);
  // From now on fixedUpdate lowers the platform, until Platform::fixedUpdate finds it below the
  // view and removes it.
  Fall_Down = true;
  if (auto* renderer = gameObject()->getComponent<render::SpriteRenderer>()) renderer->setSprite("jumper_platform_brown_broken");
}

void Platform_Brown::fixedUpdate() {
  // The distance is per fixed step and not scaled by time, so the falling speed follows the step
  // rate.
  if (Fall_Down) transform()->translate({0.0f, -0.15f, 0.0f}, engine::Space::World);
}

void Platform_Blue::fixedUpdate() {
  const float L = lowerLeftOfView().x;
  const float x = transform()->position().x;
  if (To_Right) {
    // With L -4.5 and Offset 1.2 the platform turns near 3.3 and -3.3. It may pass the limit by up
    // to one 0.1 step, and the step that turns it does not move it.
    if (x < -L - Offset) {
      transform()->translate({0.1f, 0.0f, 0.0f}, engine::Space::World);
    } else {
      To_Right = false;
    }
  } else {
    if (x > L + Offset) {
      transform()->translate({-0.1f, 0.0f, 0.0f}, engine::Space::World);
    } else {
      To_Right = true;
    }
  }
}

// ---- Propeller ----

void Propeller::start() {
  Game_Controller = GameObject::find("Game_Controller");
  if (GameObject* host = Game_Controller.get()) {
    if (auto* controller = host->getComponent<jumper::Game_Controller>())
      Destroy_Distance = controller->Get_DestroyDistance();
  }
}

void Propeller::onCollisionEnter2D(const physics2d::Collision2D& collision) {
  GameObject* other = collision.other->gameObject();
  // The rigidbody's object is preferred, as the touched collider may sit on another object than
  // the one tagged "Player".
  if (collision.otherRigidbody != nullptr) other = collision.otherRigidbody->gameObject();
  // A player that already has a child takes no second propeller, and an attached propeller ignores
  // further contacts.
  if (!other->compareTag("Player") || Attach || other->transform()->childCount() > 0) return;
  // The parent comes first because the position set next is relative to it. The propeller also
  // stops being the platform's child, which Platform::fixedUpdate would otherwise handle along
  // with the platform.
  gameObject()->setParent(other);
  transform()->setLocalPosition({0.0f, -0.02f, 0.0f});
  if (auto* box = gameObject()->getComponent<physics2d::BoxCollider2D>()) box->setEnabled(false);
  if (collision.otherRigidbody != nullptr) {
    const Vector2 v = collision.otherRigidbody->velocity();
    // Sets the upward speed to 80 in one go and keeps the sideways speed; the flight lasts until
    // Player_Controller sees the player falling.
    collision.otherRigidbody->setVelocity({v.x, 80.0f});
    if (auto* sound = gameObject()->getComponent<audio::AudioSource>()) sound->play();
    if (auto* renderer = gameObject()->getComponent<render::SpriteRenderer>()) renderer->sortingOrder = 12;
  }
  Attach = true;
}

void Propeller::Set_Fall(GameObject* player) {
  // Player_Controller calls this on each falling step while the propeller is its first child;
  // repeats set the same values again.
  Fall = true;
  if (auto* box = player->getComponent<physics2d::BoxCollider2D>()) box->setEnabled(true);
}

void Propeller::fixedUpdate() {
  if (!Fall) return;
  if (auto* sound = gameObject()->getComponent<audio::AudioSource>()) sound->stop();
  transform()->rotate({0.0f, 0.0f, -3.5f});
  // The propeller is still the player's child while it drops, so the player cannot pick up another
  // until this one is destroyed below the view.
  transform()->translate({0.0f, -0.3f, 0.0f}, engine::Space::World);
  if (transform()->position().y - cameraHeight() < Destroy_Distance) GameObject::destroy(gameObject());
}

// ---- Player_Controller ----

void Player_Controller::start() {
  Rigid = gameObject()->getComponent<physics2d::Rigidbody2D>();
  // The starting scale is kept so that each turn mirrors the original value, not one already
  // mirrored.
  Player_LocalScale = transform()->localScale();
}

void Player_Controller::update() {
  Movement = input::Input::instance().acceleration().x * Movement_Speed;
  const Vector3 s = Player_LocalScale;
  // The snout is painted facing right, so a negative x scale faces it left. Zero movement keeps
  // the last direction.
  if (Movement > 0.0f) transform()->setLocalScale({s.x, s.y, s.z});
  if (Movement < 0.0f) transform()->setLocalScale({-s.x, s.y, s.z});
}

void Player_Controller::fixedUpdate() {
  physics2d::Rigidbody2D* body = Rigid.get();
  if (body == nullptr) return;
  const float vy = body->velocity().y;
  // Sideways speed is overwritten on each step, so a bounce's sideways speed gives way to the
  // tilt, while vertical speed passes through unchanged.
  body->setVelocity({Movement, vy});
  auto* renderer = gameObject()->getComponent<render::SpriteRenderer>();
  auto* box = gameObject()->getComponent<physics2d::BoxCollider2D>();
  if (vy < 0.0f) {
    if (renderer) renderer->setSprite(Spr_Player[0]);
    // The box is on only while falling, so the player rises through platforms from below and lands
    // on them from above. A vertical speed of exactly zero counts as rising.
    if (box) box->setEnabled(true);
    if (transform()->childCount() > 0) {
      if (auto* propeller = transform()->child(0)->gameObject()->getComponent<Propeller>())
        propeller->Set_Fall(gameObject());
    }
  } else {
    if (renderer) renderer->setSprite(Spr_Player[1]);
    if (box) box->setEnabled(false);
  }
  const float L = lowerLeftOfView().x;
  const Vector3 p = transform()->position();
  // Wraps the player round the sides: with L -4.5, passing 5.0 puts it at -5.0 and the reverse.
  // The strict comparisons keep it from being sent straight back from the edge it arrives at.
  if (p.x > 0.5f - L) {
    body->setPosition({L - 0.5f, p.y});
  } else if (p.x < L - 0.5f) {
    body->setPosition({0.5f - L, p.y});
  }
}

// ---- Camera_Follow ----

void Camera_Follow::start() {
  Game_Controller = GameObject::find("Game_Controller");
}

void Camera_Follow::update() {
  if (GameObject* host = Game_Controller.get()) {
    if (auto* controller = host->getComponent<jumper::Game_Controller>()) Game_Over = controller->Game_Over;
  }
}

void Camera_Follow::lateUpdate() {
  if (Game_Over) return;
  if (GameObject* target = Target.get()) {
    const Vector3 at = transform()->position();
    const float y = target->transform()->position().y;
    // The camera moves only once the player is more than 2 units above it: with the camera at 10
    // and the player at 13, it goes to 11. It never follows downwards.
    if (y > at.y + 2.0f) transform()->setPosition({at.x, y - 2.0f, at.z});
  }
  // Refreshed on each frame of play, so after the game ends it holds the time of the last such
  // frame, from which fixedUpdate counts its 4 seconds.
  Time_ToDown = engine::Time::time();
}

void Camera_Follow::fixedUpdate() {
  if (!Game_Over) return;
  if (engine::Time::time() < Time_ToDown + 4.0) {
    // One unit per fixed step, so the view sinks past the remaining platforms before they are
    // removed.
    transform()->translate({0.0f, -1.0f, 0.0f}, engine::Space::World);
    return;
  }
  // Nothing is left after the first pass; later passes find nothing.
  if (GameObject* player = GameObject::findWithTag("Player")) GameObject::destroy(player);
  for (GameObject* object : GameObject::findGameObjectsWithTag("Object")) GameObject::destroy(object);
}

// ---- Menu_Platform ----

void Menu_Platform::onCollisionEnter2D(const physics2d::Collision2D& collision) {
  // Shares the landing test with the play's platforms but keeps no count and never wears out, so
  // the menu's jumper can bounce on.
  if (!bounce(collision, Jump_Force)) return;
  if (auto* sound = gameObject()->getComponent<audio::AudioSource>()) sound->play();
}

}  // namespace tessalo::arcade::jumper
