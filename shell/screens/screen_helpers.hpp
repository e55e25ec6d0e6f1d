// Small lookups the dialogs share: a component on a screen object, the main and sound controllers.
#pragma once

#include "platform/engine/game_object.hpp"
#include "platform/engine/object.hpp"
#include "platform/ui/button.hpp"
#include "shell/main/control_main.hpp"
#include "shell/sound/control_sound.hpp"

namespace tessalo::shell::screens {

// The component T on `object`, or null when the object or the component is missing.
template <class T>
T* on(const engine::Handle<engine::GameObject>& object) {
  return object ? object->getComponent<T>() : nullptr;
}

// The main controller the screen was given, else the scene's.
inline ControlMain* mainOf(const engine::Handle<engine::GameObject>& object) {
  if (ControlMain* main = on<ControlMain>(object)) return main;
  return ControlMain::Instance;
}

inline ControlSound* soundOf(const engine::Handle<engine::GameObject>& object) {
  if (ControlSound* sound = on<ControlSound>(object)) return sound;
  return ControlSound::Instance;
}

inline void setInteractable(const engine::Handle<engine::GameObject>& object, bool flag) {
  if (auto* button = on<ui::Button>(object)) button->setInteractable(flag);
}

inline void setActive(const engine::Handle<engine::GameObject>& object, bool flag) {
  if (object) object->setActive(flag);
}

// Calls `fn` on each click of the button on `object`.
template <class F>
void onClick(const engine::Handle<engine::GameObject>& object, F fn) {
  if (auto* button = on<ui::Button>(object)) button->onClick.subscribe(std::move(fn));
}

}  // namespace tessalo::shell::screens
