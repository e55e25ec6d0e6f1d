// The UI event system: one pointer at a time, hit testing topmost first, and pointer events
// (down, up, click, enter, exit, drag) routed to the handlers above the hit.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class Engine;
class GameObject;
}

namespace tessalo::render {
class Camera;
}

namespace tessalo::ui {

class Graphic;

enum class PointerEvent : unsigned {
  Down = 1u << 0, Up = 1u << 1, Click = 1u << 2, Enter = 1u << 3, Exit = 1u << 4,
  BeginDrag = 1u << 5, Drag = 1u << 6, EndDrag = 1u << 7
};

struct PointerEventData final {
  core::Vector2 position;       // screen pixels, origin lower-left
  core::Vector2 delta;          // since the previous event
  core::Vector2 pressPosition;  // where the press began
  int pointerId = 0;
  bool dragging = false;
  engine::GameObject* pointerPress = nullptr;  // the object that took the press
  engine::GameObject* hit = nullptr;           // the object of the graphic under the pointer
  // The camera of the canvas that took the press, for turning positions into points on it
  // (RectTransformUtility); null for a screen-space overlay canvas.
  const render::Camera* pressEventCamera = nullptr;
  // Set by a handler to stop the event going further up (only Down, Up and Click bubble).
  bool used = false;
};

// Components that take pointer events derive from this as well and name the events they take;
// each event goes to the first object at or above the hit whose enabled component takes it.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual unsigned pointerEvents() const = 0;
  virtual void onPointerDown(PointerEventData&) {}
  virtual void onPointerUp(PointerEventData&) {}
  virtual void onPointerClick(PointerEventData&) {}
  virtual void onPointerEnter(PointerEventData&) {}
  virtual void onPointerExit(PointerEventData&) {}
  virtual void onBeginDrag(PointerEventData&) {}
  virtual void onDrag(PointerEventData&) {}
  virtual void onEndDrag(PointerEventData&) {}
};

struct RaycastHit final {
  Graphic* graphic = nullptr;
  core::Vector2 localPoint;  // in the graphic's rectangle
};

// The scene's event system. Without one in the scene, UI input still runs; a disabled one turns
// all UI input off (the Parts' global switch). Processing happens in the engine's input stage
// once ui::installInputStage has been called.
class EventSystem final : public engine::Component {
 public:
  EventSystem();
  ~EventSystem() override;

  // The live event system of the scene, or null.
  static EventSystem* current();
  // Whether UI input runs now: no event system, or an enabled one.
  static bool inputEnabled();

  // Every tap target under a screen point, topmost first (canvas sorting order, then sibling
  // order, children over parents), cut short at the first element of a group that blocks taps.
  static std::vector<RaycastHit> raycastAll(core::Vector2 screenPoint);
  // Reads the input state once; called by the input stage each frame.
  static void process();
  // Forgets a press in progress (scene changes, tests).
  static void reset();
  // Pixels a press must move before it becomes a drag.
  static float dragThreshold;

  // The object the pointer is over and the one being pressed (null when none).
  static engine::GameObject* hovered();
  static engine::GameObject* pressed();

 protected:
  void onDisable() override;
};

// Registers the per-frame input step with the engine: the input state's update, then the event
// system; and the GUI pass (immediate_gui.hpp) at the head of the render stage. Call once per engine.
void installInputStage(engine::Engine& engine);

// The first enabled component at or above the object that takes the event.
PointerHandler* findHandler(engine::GameObject* from, PointerEvent event, engine::GameObject** owner = nullptr);

}  // namespace tessalo::ui
