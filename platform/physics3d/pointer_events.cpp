// The pointer over colliders, found by a ray from the main camera once per frame.
#include "platform/physics3d/pointer_events.hpp"

#include <functional>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/camera.hpp"

namespace tessalo::physics3d {

namespace {

// Casts one ray per frame from the main camera and turns changes in what it hits into
// PointerHandler calls. The constructor hooks update to the Tween stage and the destructor unhooks
// it; the engine and the world are held by reference and must outlive this object. Between frames
// only instance ids are kept, 0 meaning none. Within a frame, exit comes before enter, then down
// or drag, then the release calls.
Collider* byId(const std::vector<Collider*>& all, int id) {
  for (Collider* c : all) {
    if (c->instanceId() == id) return c;
  }
  return nullptr;
}

void tell(Collider* c, const std::function<void(PointerHandler&)>& call) {
  // Handlers on the collider's own object are told, not those on its parents. An inactive object
  // hears nothing, not even an exit.
  if (!c || !c->gameObject()->activeInHierarchy()) return;
  for (PointerHandler* h : c->gameObject()->getComponents<PointerHandler>()) call(*h);
}

}  // namespace

PointerEvents::PointerEvents(engine::Engine& engine, World& world) : engine_(engine), world_(world) {
  hook_ = engine_.addStageHook(engine::Stage::Tween, [this](float) { update(); });
}

// The hook's lambda holds this, so it must not outlive the object.
PointerEvents::~PointerEvents() { engine_.removeStageHook(engine::Stage::Tween, hook_); }

void PointerEvents::update() {
  const input::Input& in = input::Input::instance();
  const render::Camera* camera = render::Camera::main();
  Collider* hit = nullptr;
  // Without a main camera nothing is hit, so the collider that was under the pointer before is
  // told of the exit.
  if (camera) {
    RaycastHit h;
    if (world_.raycast(camera->screenPointToRay(in.mousePosition()), h, camera->farClipPlane)) hit = h.collider;
  }
  // Colliders may go inside the calls: keep ids, look them up again each time.
  std::vector<Collider*> known;
  for (Collider* c : engine::GameObject::findObjectsOfType<Collider>()) known.push_back(c);
  const int now = hit ? hit->instanceId() : 0;
  if (now != over_) {
    tell(byId(known, over_), [](PointerHandler& p) { p.onPointerExit(); });
    over_ = now;
    tell(byId(known, now), [](PointerHandler& p) { p.onPointerEnter(); });
  }
  // A press over nothing leaves pressed_ at 0, so moving onto a collider with the button held
  // starts no drag. Drags begin the frame after the down, since only one of the two branches runs.
  if (in.getMouseButtonDown(0) && now != 0) {
    pressed_ = now;
    tell(byId(known, now), [](PointerHandler& p) { p.onPointerDown(); });
  } else if (pressed_ != 0 && in.getMouseButton(0)) {
    tell(byId(known, pressed_), [](PointerHandler& p) { p.onPointerDrag(); });
  }
  if (in.getMouseButtonUp(0) && pressed_ != 0) {
    const int was = pressed_;
    pressed_ = 0;
    Collider* c = byId(known, was);
    tell(c, [](PointerHandler& p) { p.onPointerUp(); });
    // Pressed on collider 7 and released over 9, collider 7 hears only the up; released over 7, it
    // hears both.
    if (was == now) tell(c, [](PointerHandler& p) { p.onPointerUpAsButton(); });
  }
}

}  // namespace tessalo::physics3d
