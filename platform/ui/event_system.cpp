// Hit testing and pointer event routing for the one pointer the game uses.
#include "platform/ui/event_system.hpp"

#include "platform/ui/immediate_gui.hpp"

#include <algorithm>

#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/immediate_gui.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_frame.hpp"

namespace tessalo::ui {

using core::Vector2;
using engine::GameObject;
using engine::Handle;

// Turns the first touch into pointer events for UI objects. Each frame the input stage updates the
// input state and calls process, which keeps one shared PointerState from press to release. A new
// touch is hit-tested through raycastAll, and findHandler climbs from the hit to choose who gets
// the press, click and drag; later frames send drags to those remembered objects, and the release
// tests the hit again to decide on a click. Switching input off drops the press without sending
// further events.
float EventSystem::dragThreshold = 10.0f;

namespace {

std::vector<EventSystem*>& registry() {
  static std::vector<EventSystem*> all;
  return all;
}

// Lives from the start of a touch to its release and is replaced whole at both ends. The targets
// are fixed at the press, so what lies under the finger later affects only the click test.
struct PointerState {
  bool down = false;
  Handle<GameObject> press;      // object whose handler took the down (or the click target)
  Handle<GameObject> clickTarget;
  Handle<GameObject> drag;
  Handle<GameObject> hovered;    // enter target
  Handle<GameObject> lastHit;
  bool dragging = false;
  bool eligibleForClick = false;
  Vector2 pressPosition;
  Vector2 lastPosition;
  Handle<render::Camera> pressCamera;
};

PointerState& pointer() {
  static PointerState s;
  return s;
}

bool contains(const render::ClipRect& c, Vector2 p) {
  return p.x >= static_cast<float>(c.x) && p.y >= static_cast<float>(c.y) &&
         p.x <= static_cast<float>(c.x + c.width) && p.y <= static_cast<float>(c.y + c.height);
}

bool takes(PointerHandler* h, PointerEvent e) { return (h->pointerEvents() & static_cast<unsigned>(e)) != 0; }

// Looks the handler up again from the target at the moment of sending. If the component that took
// an earlier event has since been disabled, the event goes to the next taker at or above the
// target, or nowhere.
void send(GameObject* target, PointerEvent e, PointerEventData& data) {
  if (!target) return;
  GameObject* owner = nullptr;
  PointerHandler* h = findHandler(target, e, &owner);
  if (!h) return;
  switch (e) {
    case PointerEvent::Down: h->onPointerDown(data); break;
    case PointerEvent::Up: h->onPointerUp(data); break;
    case PointerEvent::Click: h->onPointerClick(data); break;
    case PointerEvent::Enter: h->onPointerEnter(data); break;
    case PointerEvent::Exit: h->onPointerExit(data); break;
    case PointerEvent::BeginDrag: h->onBeginDrag(data); break;
    case PointerEvent::Drag: h->onDrag(data); break;
    case PointerEvent::EndDrag: h->onEndDrag(data); break;
  }
}

GameObject* ownerOf(GameObject* from, PointerEvent e) {
  GameObject* owner = nullptr;
  findHandler(from, e, &owner);
  return owner;
}

const Graphic* topGraphic(Vector2 screen) {
  const auto hits = EventSystem::raycastAll(screen);
  return hits.empty() ? nullptr : hits.front().graphic;
}

GameObject* topHit(Vector2 screen) {
  const Graphic* g = topGraphic(screen);
  return g ? g->gameObject() : nullptr;
}

// The camera a graphic's canvas is seen through; null on an overlay canvas, as the canvas draws it.
render::Camera* eventCameraOf(const Graphic* g) {
  Canvas* canvas = g ? g->canvas() : nullptr;
  if (!canvas) return nullptr;
  Canvas* top = canvas->rootCanvas();
  return top->renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : top->camera();
}

// Remembers the object hit, not the handler above it, and finds the handlers when the hover
// changes. process calls this only at the start of a touch and at its release, so moving a held
// finger sends no enter or exit.
void setHovered(GameObject* now, PointerEventData& data) {
  PointerState& s = pointer();
  GameObject* target = now ? ownerOf(now, PointerEvent::Enter) : nullptr;
  GameObject* exitTarget = nullptr;
  if (GameObject* before = s.hovered.get()) exitTarget = ownerOf(before, PointerEvent::Exit);
  if (s.hovered.get() == now) return;
  if (exitTarget) send(exitTarget, PointerEvent::Exit, data);
  s.hovered = now;
  if (target) send(target, PointerEvent::Enter, data);
}

}  // namespace

PointerHandler* findHandler(GameObject* from, PointerEvent event, GameObject** owner) {
  for (GameObject* o = from; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      // Disabled components are passed over, so a parent can receive an event that its disabled
      // child would have taken. On one object, the first matching component in order wins.
      if (h && c->isActiveAndEnabled() && takes(h, event)) {
        if (owner) *owner = o;
        return h;
      }
    }
  }
  // The owner is written on failure too, so callers such as ownerOf get null and not a leftover
  // value.
  if (owner) *owner = nullptr;
  return nullptr;
}

EventSystem::EventSystem() { registry().push_back(this); }

EventSystem::~EventSystem() { std::erase(registry(), this); }

void EventSystem::onDisable() { reset(); }

EventSystem* EventSystem::current() {
  for (EventSystem* e : registry()) {
    if (!e->isDestroying() && e->gameObject()->activeInHierarchy()) return e;
  }
  // With no active event system an inactive one is still returned, so inputEnabled answers false
  // and does not mistake it for a scene without an event system.
  return registry().empty() ? nullptr : registry().front();
}

bool EventSystem::inputEnabled() {
  EventSystem* e = current();
  return !e || (e->enabled() && e->gameObject()->activeInHierarchy());
}

GameObject* EventSystem::hovered() { return pointer().hovered.get(); }
GameObject* EventSystem::pressed() { return pointer().press.get(); }

// Overwrites the shared state in place, and process holds a reference to that same state. A
// handler that resets during the release's up event therefore leaves no click or end of drag to
// send.
void EventSystem::reset() { pointer() = PointerState{}; }

std::vector<RaycastHit> EventSystem::raycastAll(Vector2 screenPoint) {
  std::vector<RaycastHit> hits;
  const Vector2 p = flipY(screenPoint);
  const auto layers = collectLayers();
  // Both loops run backwards through the draw order, so what is drawn last is hit first.
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (!layer->canvas) continue;
    for (auto e = layer->elements.rbegin(); e != layer->elements.rend(); ++e) {
      Graphic* g = e->graphic;
      // Elements skipped here do not stop the search, so a tap passes through them to whatever
      // lies below.
      if (!g->raycastTarget || !e->blocksRaycasts) continue;
      if (e->clip && !contains(*e->clip, p)) continue;
      const RectTransform* rt = g->rectTransform();
      if (!rt) continue;
      // Back from the screen into the rectangle through the inverse of its affine mapping.
      const ScreenMapping m = screenMappingOf(*g, *e->canvas);
      // Solves p = origin + x * axisX + y * axisY. With origin (100, 200), axisX (2, 0), axisY (0,
      // -2) and p (110, 190), d is (10, -10), det is -4 and local is (5, 5).
      const float det = m.axisX.x * m.axisY.y - m.axisY.x * m.axisX.y;
      // A rectangle squashed flat, such as a dialog scaled to zero, has no inverse mapping and
      // cannot be hit.
      if (std::abs(det) < 1e-12f) continue;
      const Vector2 d = p - m.origin;
      const Vector2 local{(d.x * m.axisY.y - d.y * m.axisY.x) / det, (m.axisX.x * d.y - m.axisX.y * d.x) / det};
      if (!rt->rect().contains(local)) continue;
      if (!g->raycastLocationValid(local)) continue;
      hits.push_back({g, local});
    }
  }
  return hits;
}

void EventSystem::process() {
  PointerState& s = pointer();
  if (!inputEnabled()) {
    // The press is forgotten, so when input comes back a finger still on the screen does nothing
    // until a new touch begins.
    if (s.down) reset();
    return;
  }
  input::Input& in = input::Input::instance();
  const bool hasTouch = in.touchCount() > 0;
  const input::Touch t = in.getTouch(0);
  PointerEventData data;
  data.position = hasTouch ? t.position : in.mousePosition().xy();
  data.delta = data.position - s.lastPosition;
  data.pressPosition = s.pressPosition;

  if (hasTouch && t.phase == input::TouchPhase::Began) {
    const Graphic* top = topGraphic(data.position);
    GameObject* hit = top ? top->gameObject() : nullptr;
    data.hit = hit;
    data.pressPosition = data.position;
    // Clears whatever an earlier press left, before the new one is recorded. The fields must be
    // filled after this line.
    s = PointerState{};
    s.pressCamera = eventCameraOf(top);
    data.pressEventCamera = s.pressCamera.get();
    s.down = true;
    s.pressPosition = data.position;
    s.lastPosition = data.position;
    s.lastHit = hit;
    setHovered(hit, data);
    if (hit) {
      GameObject* downOwner = ownerOf(hit, PointerEvent::Down);
      GameObject* clickOwner = ownerOf(hit, PointerEvent::Click);
      // An object that takes only clicks still counts as pressed, so it can receive the up event
      // and show in pressed().
      s.press = downOwner ? downOwner : clickOwner;
      s.clickTarget = clickOwner;
      s.eligibleForClick = true;
      s.drag = ownerOf(hit, PointerEvent::Drag);
      data.pointerPress = s.press.get();
      // Sent after the state is complete, so a down handler that asks for pressed() or calls
      // reset() acts on this press.
      if (downOwner) send(downOwner, PointerEvent::Down, data);
    }
    return;
  }
  if (!s.down) return;

  // A touch that vanished without an end phase also counts as released; otherwise the press would
  // stay down.
  const bool released = !hasTouch || t.phase == input::TouchPhase::Ended || t.phase == input::TouchPhase::Canceled;
  data.pointerPress = s.press.get();
  data.pressEventCamera = s.pressCamera.get();
  data.dragging = s.dragging;
  if (data.position != s.lastPosition) {
    GameObject* drag = s.drag.get();
    // Measured from where the press began, not from the last frame, so slow movement adds up. At a
    // threshold of 10, going from (100, 100) to (106, 108) is exactly 10 and starts the drag.
    if (drag && !s.dragging && Vector2::distance(data.position, s.pressPosition) >= dragThreshold) {
      s.dragging = true;
      data.dragging = true;
      send(ownerOf(drag, PointerEvent::BeginDrag), PointerEvent::BeginDrag, data);
      // A drag taken by another object than the press cancels the press: no click follows.
      if (s.press.get() && s.press.get() != drag) {
        // The up event goes out now and the press is cleared, so the release does not send a
        // second one. When the press and the drag belong to the same object neither happens, and a
        // click can still follow.
        send(s.press.get(), PointerEvent::Up, data);
        s.eligibleForClick = false;
        s.press.reset();
        data.pointerPress = nullptr;
      }
    }
    // The frame that starts a drag sends this too, right after the begin event, so the movement up
    // to the threshold is not lost.
    if (s.dragging && drag) send(drag, PointerEvent::Drag, data);
  }
  s.lastPosition = data.position;

  if (released) {
    GameObject* hit = topHit(data.position);
    data.hit = hit;
    if (GameObject* press = s.press.get()) send(ownerOf(press, PointerEvent::Up), PointerEvent::Up, data);
    GameObject* clickNow = hit ? ownerOf(hit, PointerEvent::Click) : nullptr;
    // What must match is the object taking the click, not the graphic hit: pressing a button's
    // caption and releasing on its background still clicks.
    if (s.eligibleForClick && clickNow && clickNow == s.clickTarget.get()) send(clickNow, PointerEvent::Click, data);
    if (s.dragging && s.drag.get()) send(ownerOf(s.drag.get(), PointerEvent::EndDrag), PointerEvent::EndDrag, data);
    // A finger leaves the screen: whatever it was over is left too.
    setHovered(nullptr, data);
    s = PointerState{};
  }
}

void installInputStage(engine::Engine& engine) {
  engine.addStageHook(engine::Stage::Input, [](float) {
    input::Input& in = input::Input::instance();
    // The order matters: the input state gets the current screen size before it updates, and
    // process then reads the touch phases of this same frame.
    in.setScreenSize(engine::Screen::width(), engine::Screen::height());
    in.update();
    EventSystem::process();
  });
  // First of the render stage's hooks, so that a window draws what the drawers drew.
  installGuiPass(engine);
}

}  // namespace tessalo::ui
