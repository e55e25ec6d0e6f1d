// Pointer triggers: callbacks for down, up, click, enter, exit and drag on any object.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/ui/event_system.hpp"

namespace tessalo::ui {

// Callbacks are kept in lists keyed by the numeric value of a PointerEvent, and each handler
// override only forwards to fire() with its own type. fire() runs a copy of that type's list in
// the order added and logs whatever a callback throws, so one failing callback does not stop the
// others.
class EventTrigger final : public engine::Component, public PointerHandler {
 public:
  using Callback = std::function<void(PointerEventData&)>;
  void addListener(PointerEvent type, Callback callback);
  // Called from inside a callback, this does not shorten the event being fired.
  void clear(PointerEvent type);

  // Worked out from the non-empty lists on each call, so it follows addListener() and clear() at
  // once.
  unsigned pointerEvents() const override;
  void onPointerDown(PointerEventData& d) override { fire(PointerEvent::Down, d); }
  void onPointerUp(PointerEventData& d) override { fire(PointerEvent::Up, d); }
  void onPointerClick(PointerEventData& d) override { fire(PointerEvent::Click, d); }
  void onPointerEnter(PointerEventData& d) override { fire(PointerEvent::Enter, d); }
  void onPointerExit(PointerEventData& d) override { fire(PointerEvent::Exit, d); }
  void onBeginDrag(PointerEventData& d) override { fire(PointerEvent::BeginDrag, d); }
  void onDrag(PointerEventData& d) override { fire(PointerEvent::Drag, d); }
  void onEndDrag(PointerEventData& d) override { fire(PointerEvent::EndDrag, d); }

 private:
  void fire(PointerEvent type, PointerEventData& data);
  // The keys are or-ed straight into the mask of pointerEvents(), so they must stay the enum's own
  // values.
  std::map<unsigned, std::vector<Callback>> entries_;
};

}  // namespace tessalo::ui
