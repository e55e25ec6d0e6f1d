// TestFPS's count.
#include "shell/effects/test_fps.hpp"

#include "platform/engine/time.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::shell {

// Counts frames and adds up frame time in update; once the sum passes one second, the text is
// cleared and both totals restart from zero.
void TestFPS::awake() {
  if (!text) text = getComponent<ui::Text>();
}

void TestFPS::update() {
  ++frames;
  seconds += engine::Time::deltaTime();
  if (seconds <= 1.0f) return;
  if (text) text->setText("");
  frames = 0;
  seconds = 0.0f;
}

}  // namespace tessalo::shell
