// The shooter's bubbles, cannon, score and bonus object.
#include "arcade/bubble_playground/bubble_play.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "arcade/bubble_playground/grid.hpp"
#include "platform/core/log.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/collider.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::bubble_playground {

using core::Vector3;
using engine::GameObject;

// These statics outlive the scenes. Both Instance pointers may be null, so each user tests them
// first.
TestControl* TestControl::Instance = nullptr;
Points* Points::Instance = nullptr;
int Points::lastScore = 0;
std::string BubbleAnother::textPoints;

namespace {

// On the desktop Ctrl + drag stands for the two-finger twist; that drag fires nothing.
bool firePressed() {
  // Both the waiting bubble and the cannon ask this, so one press fires the bubble and orders the
  // next.
  const input::Input& in = input::Input::instance();
  return in.getButtonDown("Fire1") && !in.getKey(input::KeyCode::LeftControl);
}

// Mirrors v in the plane of the normal, which must have length 1; its sign does not matter. (3, 4,
// 0) with normal (1, 0, 0) gives (-3, 4, 0).
Vector3 reflect(Vector3 v, Vector3 normal) { return v - normal * (2.0f * Vector3::dot(v, normal)); }

// Without a Points component in the scene the points are dropped.
void addScore(int points) {
  if (Points::Instance != nullptr) Points::Instance->score += points;
}

}  // namespace

// Used by both the cannon's turn and the bubble's shot, so the barrel and the flight aim at the
// same point. With no camera it gives a point at the top of the playfield.
Vector3 pointerWorldPoint() {
  render::Camera* camera = render::Camera::main();
  if (camera == nullptr) return {0.0f, kMaximumVertical, 0.0f};
  const core::Ray ray = camera->screenPointToRay(input::Input::instance().mousePosition());
  // The ray meets the playfield's plane; a ray along it aims straight up.
  if (std::fabs(ray.direction.z) < 1e-6f) return ray.origin + Vector3{0.0f, 100.0f, 0.0f};
  // Solves origin.z + t * direction.z = 0. From z -19.5 with direction.z 0.5, t is 39.
  const float t = -ray.origin.z / ray.direction.z;
  return ray.origin + ray.direction * t;
}

// ---- controller and score ----

void TestControl::awake() {
  // A scene loaded again makes another controller; it must leave before it takes over Instance, or
  // the kept bubble list would be lost from view.
  if (Instance != nullptr && Instance != this) {
    GameObject::destroy(gameObject());
    return;
  }
  Instance = this;
  GameObject::dontDestroyOnLoad(gameObject());
  if (physics3d::World* world = physics3d::World::current()) world->setGravity(kUpwardGravity);
}

void TestControl::update() {
  // Handles of destroyed bubbles read as null; sweeping them out keeps the list from growing
  // through the run.
  std::erase_if(bubbleList, [](const engine::Handle<GameObject>& b) { return b == nullptr; });
}

void TestControl::onDestroy() {
  // A surplus controller is destroyed too, and must not clear the pointer to the one that stays.
  if (Instance == this) Instance = nullptr;
}

void Points::awake() {
  if (Instance == nullptr) Instance = this;
  lastScore = 0;
}

void Points::update() {
  // Copied each frame into the static, because the end scene reads it when this component's scene
  // has been replaced.
  lastScore = score;
  if (ui::Text* text = scoreText.get()) text->setText(std::to_string(score));
}

void Points::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

// ---- bubble ----

void BubbleAnother::GenerateBubbleColor() {
  // The pick indexes colorList, so colorsInPlay must not return more than the list holds.
  const int count = colorsInPlay(level);
  const int pick = static_cast<int>(playgroundRandom().range(0, count));
  bubbleColor = colorList()[static_cast<std::size_t>(pick)];
  // The first renderer is the bubble's skin; the others (its shine) keep their look.
  if (auto* skin = gameObject()->getComponentInChildren<render::MeshRenderer>(); skin != nullptr && skin->material) {
    // The template gives every bubble the same shared material. Tinting it in place would recolour
    // them all, so each bubble gets its own copy.
    auto tinted = std::make_shared<render::Material>(*skin->material);
    tinted->color = bubbleColor;
    skin->material = tinted;
  }
}

void BubbleAnother::onEnable() {
  // Enabling the object again must not draw a new colour or list the bubble twice.
  if (named_) return;
  named_ = true;
  GenerateBubbleColor();
  // The colour must be drawn before this. Other bubbles recognise colour and state by this text,
  // so its wording is part of the rules in contact.
  gameObject()->setName("Bubble " + colorText(bubbleColor));
  if (TestControl::Instance != nullptr) TestControl::Instance->bubbleList.emplace_back(gameObject());
}

void BubbleAnother::update() {
  // Only a waiting bubble answers the press; flying and stopped ones ignore it, so a shot cannot
  // be steered by a second click.
  if (currentState != BubbleState::Waiting || !firePressed()) return;
  currentState = BubbleState::Movement;
  gameObject()->setName(gameObject()->name() + " Movement");
  if (auto* body = getComponent<physics3d::Rigidbody>()) {
    // The template holds the body kinematic at the cannon; it is released before it gets its
    // speed.
    body->setKinematic(false);
    // Normalising makes the speed independent of the pointer's distance: a pointer 3 right and 4
    // up gives (18, 24, 0) at speed 30.
    body->setVelocity((pointerWorldPoint() - transform()->position()).normalized() * moveSpeed);
  }
}

void BubbleAnother::onCollisionEnter(const physics3d::Collision& collision) {
  if (collision.other == nullptr) return;
  contact(*collision.other->gameObject(), collision.normal);
}

// The cases are separate tests on the other object's name and tag, not a chain, so renaming a
// wall, the ceiling or a tag changes the play.
void BubbleAnother::contact(GameObject& other, Vector3 normal) {
  const std::string& otherName = other.name();
  const std::string colour = colorText(bubbleColor);

  // A: the ceiling or a stopped bubble.
  const bool stopped = otherName.find("Bubble") != std::string::npos && otherName.find("Stopped") != std::string::npos;
  if (otherName.find("Up") != std::string::npos || stopped) {
    if (currentState == BubbleState::Movement) stick();
    // Must come after stick(), which renames this bubble to "Bubble <colour> Stopped". Equal names
    // then mean the same colour with both at rest.
    if (otherName == gameObject()->name()) {
      sameColorConnectedBubbles.emplace_back(&other);
      const int n = static_cast<int>(sameColorConnectedBubbles.size());
      // n counts the neighbours without this bubble, so a burst takes at least three: two
      // neighbours and itself.
      if (n >= 2) {
        pointsToScore = burstPointsEach(n);
        core::Log::info("[BubbleAnother] a burst of " + std::to_string(n + 1) + " bubbles");
        for (const auto& listed : sameColorConnectedBubbles) {
          // A listed neighbour may have been destroyed since it was noted; its handle then gives
          // null.
          if (GameObject* b = listed.get()) burstAt(*b, pointsToScore, pointsToScore);
        }
        burstAt(*gameObject(), pointsToScore, pointsToScore);
      }
    }
  }

  // B: a side wall sends the bubble back into the playfield.
  if (otherName.find("Left") != std::string::npos || otherName.find("Right") != std::string::npos) {
    if (auto* body = getComponent<physics3d::Rigidbody>(); body != nullptr && currentState != BubbleState::Stopped) {
      body->setVelocity(reflect(transform()->localPosition(), normal));
    }
  }

  // C: a bonus object bursts every bubble of this colour.
  if (other.compareTag("Collectable")) {
    if (auto* body = getComponent<physics3d::Rigidbody>(); body != nullptr && !body->isKinematic()) {
      body->setVelocity((pointerWorldPoint() - transform()->position()).normalized() * moveSpeed);
    }
    core::Log::info("[BubbleAnother] a bonus bursts the colour " + colour);
    pointsToScore = 5;
    addScore(5);
    int k = 1;
    if (TestControl::Instance != nullptr) {
      // The loop runs over a copy, so changes to the controller's list cannot disturb it.
      const auto list = TestControl::Instance->bubbleList;
      for (const auto& entry : list) {
        GameObject* b = entry.get();
        // The colour is matched as part of the name, in whatever state the bubble is. No colour's
        // text may therefore be contained in another's.
        if (b == nullptr || b->name().find(colour) == std::string::npos) continue;
        // Later bubbles are worth more: the first shows 5 and adds 10, the second shows 10 and
        // adds 15.
        pointsToScore = 5 * k + 5;
        burstAt(*b, 5 * k, pointsToScore);
        ++k;
      }
    }
    burstAt(*gameObject(), 5 * k, 5 * k);
  }
}

// Ends the flight: state and name change first, then the body is taken away, and last the bubble
// is turned upright and put on its grid spot.
void BubbleAnother::stick() {
  currentState = BubbleState::Stopped;
  gameObject()->setName("Bubble " + colorText(bubbleColor) + " Stopped");
  hadACollision = true;
  if (auto* body = getComponent<physics3d::Rigidbody>()) {
    // The body goes at the frame's end; until then it holds still where it is put.
    body->setKinematic(true);
    gameObject()->removeComponent(body);
  }
  transform()->setLocalRotation(core::Quaternion::identity());
  // The position is read before the call and passed by value, which matters because
  // returnCorretPosition moves the bubble away while it searches.
  transform()->setLocalPosition(returnCorretPosition(transform()->localPosition()));
}

Vector3 BubbleAnother::returnCorretPosition(Vector3 objectPosition) {
  const Snap snap = snapToGrid(objectPosition.x, objectPosition.y);
  // Asking for the end scene does not leave the method; a bubble that has a row is still placed.
  if (snap.gameOver) engine::SceneManager::loadScene("GameOver");
  if (!snap.py) return objectPosition;  // below the grid: the game is over, the bubble stays put
  // Parked far outside the playfield so that the sphere checks below do not find the bubble's own
  // collider.
  transform()->setPosition({100.0f, 100.0f, 100.0f});
  const physics3d::World* world = physics3d::World::current();
  const float z = objectPosition.z;
  // Answers true for a free spot; with no physics world each spot counts as free.
  const SpotChoice choice = findFreeSpot(snap.px, *snap.py, [world, z](core::Vector2 at) {
    return world == nullptr || !world->checkSphere({at.x, at.y, z}, kCheckRadius);
  });
  core::Log::debug(spotLogLine(choice.spot));
  return {choice.at.x, choice.at.y, z};
}

// Leaves an effect and a popup where the bubble was, each for half a second, then scores and
// destroys it. The number shown and the number scored are separate because the bonus burst uses
// different ones.
void BubbleAnother::burstAt(GameObject& bubble, int popupPoints, int scored) {
  const Vector3 at = bubble.transform()->position();
  if (GameObject* effect = engine::Templates::instantiate(bubbleEffect)) {
    effect->transform()->setPosition(at);
    GameObject::destroy(effect, 0.5f);
  }
  textPoints = std::to_string(popupPoints);
  if (GameObject* popup = engine::Templates::instantiate(points)) {
    if (auto* p = popup->getComponent<PointsPopup>()) p->worldPoint = at;
    GameObject::destroy(popup, 0.5f);
  }
  addScore(scored);
  GameObject::destroy(&bubble);
}

// ---- cannon ----

void Cannon::onEnable() {
  // Only the first enabling loads the cannon; later bubbles come from update.
  if (!first_) return;
  first_ = false;
  InstantiateAfterDelay();
}

// Spawns at once; the waiting is done by DoDelay, which calls this.
void Cannon::InstantiateAfterDelay() {
  if (GameObject* b = engine::Templates::instantiate(bubble)) b->transform()->setPosition(bubbleSpawnPosition);
}

// The callback is taken by value so that it lives in the routine while it waits; a reference to
// the caller's temporary would dangle.
engine::Routine Cannon::DoDelay(float seconds, std::function<void()> callback) {
  co_await engine::waitSeconds(seconds);
  callback();
}

void Cannon::update() {
  const Vector3 to = pointerWorldPoint() - transform()->position();
  // atan2 gives 0 degrees to the right and 90 straight up. The game scene sets the offset to -90
  // because its barrel is modelled upright, so aiming straight up leaves it unturned.
  const float angle = std::atan2(to.y, to.x) * 57.29578f + static_cast<float>(rotationOffset);
  transform()->setLocalEulerAngles({0.0f, 0.0f, angle});
  // The next bubble waits 0.1 seconds; the fired one, at 30 units a second, is then about 3 units
  // away from the spawn point.
  if (firePressed()) startRoutine(DoDelay(0.1f, [this] { InstantiateAfterDelay(); }));
}

// ---- bonus, popups, bursts ----

void Collectable::onCollisionEnter(const physics3d::Collision& collision) {
  if (collision.other != nullptr && collision.other->gameObject()->compareTag("Bubble")) GameObject::destroy(gameObject());
}

void PointsPopup::lateUpdate() {
  age += engine::Time::deltaTime();
  render::Camera* camera = render::Camera::main();
  auto* rect = ui::RectTransform::of(gameObject());
  if (camera == nullptr || rect == nullptr) return;
  const Vector3 view = camera->worldToViewportPoint(worldPoint + Vector3{0.0f, age * 2.0f, 0.0f});
  const core::Vector2 reference = ui::referenceResolution();
  // Viewport coordinates run from 0 to 1 and the canvas counts from its centre: x 0.75 on a
  // reference width of 1280 becomes 320.
  rect->setAnchoredPosition({(view.x - 0.5f) * reference.x, (view.y - 0.5f) * reference.y});
  // burstAt removes the popup after 0.5 seconds, when the alpha is 0.4; the floor of 0.2 matters
  // only for a longer life.
  if (auto* text = getComponent<ui::Text>()) text->setColor(text->color().withAlpha(std::max(0.2f, 1.0f - age * 1.2f)));
}

void BurstEffect::update() {
  age += engine::Time::deltaTime();
  // Over the half second that burstAt allows, the ring grows from 0.4 to 2.9 while the drops
  // shrink from 0.35 to 0.035.
  const float spread = 0.4f + age * 5.0f;
  const float size = std::max(0.02f, 0.35f * (1.0f - age * 1.8f));
  const auto drops = gameObject()->children();
  for (std::size_t i = 0; i < drops.size(); ++i) {
    // Spreads the drops evenly round the circle, 45 degrees apart for the template's eight.
    // Without children the loop does not run, so nothing is divided by zero.
    const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(drops.size());
    drops[i]->transform()->setLocalPosition({std::cos(a) * spread, std::sin(a) * spread, 0.0f});
    drops[i]->transform()->setLocalScale({size, size, size});
  }
}

}  // namespace tessalo::arcade::bubble_playground
