// The demo's controller, characters, walk, ground and camera.
#include "arcade/net_demo/characters.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "arcade/net_demo/server.hpp"
#include "platform/core/log.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/core/random.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::net_demo {

using core::Vector3;
using engine::GameObject;

// Runs a shared scene in which characters walk where relayed commands send them. The ground point
// under the mouse becomes a move request written to the server; the local character does not walk
// at that moment. Application1 pumps incoming commands at a fixed pace, and
// MovementMessage::Process turns a parsed move into a character, created if its id is new, and a
// walk routine. The static character table and player handle are shared by the controller, the
// ground, the camera and the name tags, and are reset when the controller is destroyed.
engine::Handle<Character> Application1::player;

core::Random& demoRandom();

namespace {

std::string pointText(Vector3 p) {
  return "(" + formatNumber(p.x) + ", " + formatNumber(p.y) + ", " + formatNumber(p.z) + ")";
}

// The command pump's pace: one command per 0.01 s of game time, and a frame that comes late catches up
// at most this many, so that a frame's work stays bounded.
constexpr float kPumpInterval = 0.01f;
constexpr int kPumpPerFrameMax = 5;

}  // namespace

core::Random& demoRandom() {
  static core::Random random;
  return random;
}

// Turns the direction from one vector to the other while blending the length linearly. Halfway
// from (2, 0, 0) to (0, 4, 0) the direction has turned 45 degrees and the length is 3, giving
// about (2.12, 2.12, 0).
Vector3 slerpVector(Vector3 from, Vector3 to, float t) {
  if (t <= 0.0f) return from;
  if (t >= 1.0f) return to;
  const float la = from.length();
  const float lb = to.length();
  if (la < 1e-6f || lb < 1e-6f) return Vector3::lerp(from, to, t);
  const Vector3 na = from / la;
  const Vector3 nb = to / lb;
  const float d = std::clamp(Vector3::dot(na, nb), -1.0f, 1.0f);
  // Nearly parallel vectors leave almost nothing to normalize in the sideways part below, and
  // opposite ones define no single plane to turn in, so both fall back to a straight blend.
  if (d > 0.99999f || d < -0.99999f) return Vector3::lerp(from, to, t);
  const float theta = std::acos(d) * t;
  // Removing the part of nb along na leaves a direction at right angles to na; the two then span
  // the plane of the turn.
  const Vector3 across = (nb - na * d).normalized();
  const Vector3 direction = na * std::cos(theta) + across * std::sin(theta);
  return direction * (la + (lb - la) * t);
}

// ---- movement ----

void Movement::AskServerToMoveTo(IntVector3 destination) {
  // Only the latest destination is remembered: asking for A, A sends one request, while A, B, A
  // sends three.
  if (lastDestinationRequested && *lastDestinationRequested == destination) return;
  lastDestinationRequested = destination;
  const Character* me = Application1::player.get();
  // The request carries the id of this app's player when there is one, and this character's own id
  // otherwise.
  const int id = me != nullptr ? me->id : character->id;
  core::Log::info("[Movement] character " + std::to_string(id) + " asks to go to " + pointText(destination.vector3));
  (void)Server::Write(MovementMessage(id, destination));  // a failure is logged and the request lost
}

void Movement::MoveTo(IntVector3 destination) {
  core::Log::info("[Movement] character " + std::to_string(character->id) + " walks to " + pointText(destination.vector3));
  // The previous walk must end first, or two routines would pull the position towards different
  // places. This stops the character's other routines as well.
  character->stopAllRoutines();
  character->startRoutine(Move(destination));
}

engine::Routine Movement::Move(IntVector3 destination) {
  for (;;) {
    if (isAt(destination.vector3)) {
      core::Log::info("[Movement] character " + std::to_string(character->id) + " arrived at " +
                      pointText(destination.vector3));
      co_return;
    }
    const float t = std::min(1.0f, engine::Time::deltaTime() * velocity);
    // Positions are treated as vectors from the world origin, so the path can curve around the
    // origin instead of running straight. With velocity 5 and a 0.02 s frame, t is 0.1.
    Vector3 next = slerpVector(character->transform()->position(), destination.vector3, t);
    // Steps that cover a share of the remaining way shrink without landing on the goal. The snap
    // makes the position equal to the destination, which is what isAt tests to end the walk.
    if (Vector3::distance(next, destination.vector3) < kArrivalDistance) next = destination.vector3;
    character->transform()->setPosition(next);
    co_await engine::nextFrame();
  }
}

bool Movement::isAt(Vector3 position) const { return character->transform()->position() == position; }

// ---- character ----

Character::Character() : id(demoRandom().range(1, 100)), movement(std::make_unique<Movement>(*this)) {}

// The second renderer found is the one that gets recoloured; with fewer than two the result is
// null and callers leave the colours alone.
std::shared_ptr<render::Material> Character::secondMaterial() const {
  const auto renderers = getComponentsInChildren<render::MeshRenderer>();
  return renderers.size() >= 2 ? renderers[1]->material : nullptr;
}

void Character::awake() {
  // Stored before a collision turns the material red, so that onCollisionExit has a colour to
  // restore.
  if (auto m = secondMaterial()) originalColor = m->color;
}

void Character::onCollisionEnter(const physics3d::Collision&) {
  if (auto m = secondMaterial()) m->color = core::Color(1, 0, 0, 1);
}

void Character::onCollisionExit(const physics3d::Collision&) {
  if (auto m = secondMaterial()) m->color = originalColor;
}

void Character::onPointerUpAsButton() { Application1::setPlayer(this); }

// ---- controller ----

std::map<int, engine::Handle<Character>>& Application1::characters() {
  static std::map<int, engine::Handle<Character>> table;
  return table;
}

Character* Application1::character(int id) {
  const auto it = characters().find(id);
  return it == characters().end() ? nullptr : it->second.get();
}

Character* Application1::InstantiateCharacter(int id) {
  auto& table = characters();
  // Handles of destroyed characters read as null. Dropping them first frees their places before
  // the limit is checked.
  std::erase_if(table, [](const auto& entry) { return entry.second == nullptr; });
  if (Character* known = character(id)) return known;
  // Keeps the warning to one per full spell: it is set when an id is refused and cleared once a
  // new id finds room.
  static bool quietFull = false;
  if (table.size() >= kMaxCharacters) {
    if (!quietFull) {
      core::Log::warning("[Application1] " + std::to_string(kMaxCharacters) +
                         " characters already: moves of new ids are ignored");
    }
    quietFull = true;
    return nullptr;
  }
  quietFull = false;
  GameObject* o = engine::Templates::instantiate("Character");
  if (o == nullptr) return nullptr;
  o->transform()->setPosition({1, 1, 1});
  o->transform()->setRotation(core::Quaternion::identity());
  auto* c = o->getComponent<Character>();
  if (c == nullptr) return nullptr;
  c->id = id;
  // Registered under the id that relayed moves carry, so later moves for this id reuse the same
  // character.
  table[id] = c;
  core::Log::info("[Application1] character " + std::to_string(id) + " joins");
  return c;
}

void Application1::setPlayer(Character* c) {
  player = c;
  if (render::Camera* camera = render::Camera::main()) {
    // A null character clears the player but leaves the camera on its former target.
    if (auto* follow = camera->getComponent<SmoothFollow>(); follow != nullptr && c != nullptr) follow->target = c->gameObject();
  }
  if (c != nullptr) core::Log::info("[Application1] this app's character is " + std::to_string(c->id));
}

void Application1::onEnable() {
  // Enabling the component again must not add a second player or start the server again.
  if (started_) return;
  started_ = true;
  // The player is created before the connection is tried, so the scene has a character even when
  // the relay cannot be reached. In that case pumping_ is not set and update handles no commands.
  setPlayer(InstantiateCharacter(demoRandom().range(1, 10000)));
  const std::string where = host + ":" + std::to_string(port);
  if (auto started = Server::Start(host, port, std::chrono::milliseconds(3000)); !started) {
    core::Log::warning("[Application1] no relay at " + where + " (" + started.error() + "): the scene runs without one");
    if (ui::Text* t = statusText.get()) t->setText("no relay at " + where + " (start tessalo-net-relay)");
    return;
  }
  core::Log::info("[Application1] connected to the relay at " + where);
  if (ui::Text* t = statusText.get()) t->setText("relay " + where + ": connected");
  pumping_ = true;
}

void Application1::Bla() { (void)Server::ProcessNext(); }

void Application1::update() {
  if (pumping_) {
    pumpTime_ += engine::Time::deltaTime();
    int handled = 0;
    while (pumpTime_ >= kPumpInterval && handled < kPumpPerFrameMax) {
      Bla();
      pumpTime_ -= kPumpInterval;
      ++handled;
    }
    // Time beyond the per-frame limit is dropped, not saved up. A 0.1 s frame handles 5 commands
    // and leaves 0.05, which is cut to 0.01, so one command is due next frame.
    pumpTime_ = std::min(pumpTime_, kPumpInterval);
    if (!Server::receiving()) {
      // Commands already queued are still worked through after the connection closes; pumping ends
      // when the queue is empty.
      pumping_ = Server::SocketIncoming::commandQueue.size() > 0;
      if (ui::Text* t = statusText.get()) t->setText("the relay closed the connection");
    }
  }
  if (ui::Text* t = playerText.get(); t != nullptr && player != nullptr) {
    t->setText("you are character " + std::to_string(player->id));
  }
}

void Application1::onDestroy() {
  Server::Stop();
  // The table and player are static and outlive this component, so they are emptied here to keep
  // old entries out of a later run.
  characters().clear();
  player = nullptr;
}

// ---- ground ----

std::optional<Vector3> MovePlayer::MouseHitPoint() const {
  render::Camera* camera = render::Camera::main();
  auto* ground = getComponent<physics3d::Collider>();
  if (camera == nullptr || ground == nullptr) return std::nullopt;
  const core::Ray ray = camera->screenPointToRay(input::Input::instance().mousePosition());
  physics3d::RaycastHit hit;
  // The ray is tested against this ground's collider alone, so characters standing in the way do
  // not block it. Its reach is 1000 units.
  if (!ground->raycast(ray, hit, 1000.0f)) return std::nullopt;
  return hit.point;
}

void MovePlayer::request() {
  const auto point = MouseHitPoint();
  if (!point) return;
  // The destination is raised one unit above the hit: ground at height 0 gives height 1, the
  // height at which new characters appear.
  if (Character* me = Application1::player.get()) me->AskServerToMoveTo(IntVector3(point->x, point->y + 1.0f, point->z));
}

// ---- camera and tags ----

void SmoothFollow::lateUpdate() {
  GameObject* t = target.get();
  if (t == nullptr) return;
  const float dt = engine::Time::deltaTime();
  const Vector3 at = t->transform()->position();
  const float wantedYaw = t->transform()->eulerAngles().y;
  const float wantedHeight = at.y + height;
  float yaw = transform()->eulerAngles().y;
  float h = transform()->position().y;
  // The turn takes the short way round: from 350 to 10 degrees it is +20, not -340. The clamp
  // keeps a long frame from turning past the target.
  yaw += core::mathf::deltaAngle(yaw, wantedYaw) * core::mathf::clamp01(rotationDamping * dt);
  h = core::mathf::lerp(h, wantedHeight, heightDamping * dt);
  Vector3 place = at - core::Quaternion::euler({0.0f, yaw, 0.0f}) * Vector3::forward() * distance;
  // The offset uses yaw alone and lies flat, so the height is replaced by the separately smoothed
  // one. lookAt comes last because it depends on the final position.
  place.y = h;
  transform()->setPosition(place);
  transform()->lookAt(at);
}

void NameTag::lateUpdate() {
  auto* text = getComponent<ui::Text>();
  auto* rect = ui::RectTransform::of(gameObject());
  Character* c = character.get();
  if (c == nullptr) {
    // A tag lives only as long as its character and removes itself once the handle reads null.
    GameObject::destroy(gameObject());
    return;
  }
  render::Camera* camera = render::Camera::main();
  if (camera == nullptr || text == nullptr || rect == nullptr) return;
  const Vector3 view = camera->worldToViewportPoint(c->transform()->position() + Vector3{0.0f, 1.6f, 0.0f});
  const core::Vector2 reference = ui::referenceResolution();
  // Viewport coordinates run from 0 to 1 with the centre at 0.5, so the tag is placed as an offset
  // from the centre: x 0.75 on a 960-wide reference gives 240.
  rect->setAnchoredPosition({(view.x - 0.5f) * reference.x, (view.y - 0.5f) * reference.y});
  const bool mine = Application1::player.get() == c;
  // A depth of zero or less means the point is not in front of the camera, so the text is blanked
  // instead of appearing at a false place.
  text->setText(view.z <= 0.0f ? "" : std::to_string(c->id) + (mine ? " (you)" : ""));
  text->setColor(mine ? core::Color(1.0f, 0.85f, 0.3f, 1) : core::Color(1, 1, 1, 1));
}

}  // namespace tessalo::arcade::net_demo

namespace tessalo::arcade::net_demo {

// A command that fails to parse is logged and dropped. A valid move for an unknown id creates its
// character first; when none can be made, the move is ignored.
void MovementMessage::Process(std::string_view command) {
  auto parsed = parseMoveCommand(command);
  if (!parsed) {
    core::Log::warning("[Server] a command from the relay was dropped: " + parsed.error());
    return;
  }
  if (Character* c = Application1::InstantiateCharacter(parsed->id)) c->MoveTo(IntVector3(parsed->destination));
}

}  // namespace tessalo::arcade::net_demo
