// The second loading bar.
#include "shell/loading/canvas_loading.hpp"

#include "platform/engine/game_object.hpp"
#include "shell/loading/loading_progress.hpp"

namespace tessalo::shell {

// Fills the bar with one SetComplete(1) on the first update; the flag drops before the bar is
// looked at, so a missing bar is not retried.
void CanvasLoading::update() {
  if (!isFirstUpdate) return;
  isFirstUpdate = false;
  if (progress) progress->SetComplete(1.0f);
}

void CanvasLoading::Destroy() {
  if (progress) engine::GameObject::destroy(progress->gameObject());
}

}  // namespace tessalo::shell
