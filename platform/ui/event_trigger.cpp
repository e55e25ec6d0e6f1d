// Pointer trigger entries.
#include "platform/ui/event_trigger.hpp"

#include "platform/core/log.hpp"

namespace tessalo::ui {

void EventTrigger::addListener(PointerEvent type, Callback callback) {
  entries_[static_cast<unsigned>(type)].push_back(std::move(callback));
}

void EventTrigger::clear(PointerEvent type) { entries_.erase(static_cast<unsigned>(type)); }

unsigned EventTrigger::pointerEvents() const {
  unsigned mask = 0;
  for (const auto& [type, callbacks] : entries_) {
    if (!callbacks.empty()) mask |= type;
  }
  // A drag handler must be found from the press on, so taking Drag takes the drag's ends too.
  if (mask & static_cast<unsigned>(PointerEvent::Drag)) {
    mask |= static_cast<unsigned>(PointerEvent::BeginDrag) | static_cast<unsigned>(PointerEvent::EndDrag);
  }
  return mask;
}

void EventTrigger::fire(PointerEvent type, PointerEventData& data) {
  auto it = entries_.find(static_cast<unsigned>(type));
  if (it == entries_.end()) return;
  const auto callbacks = it->second;  // a callback may add or clear entries
  for (const auto& cb : callbacks) {
    try {
      cb(data);
    } catch (const std::exception& e) {
      core::Log::error(std::string("[UI]pointer trigger threw: ") + e.what());
    } catch (...) {
      core::Log::error("[UI]pointer trigger threw");
    }
  }
}

}  // namespace tessalo::ui
