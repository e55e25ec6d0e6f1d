// The GUI pass: every live drawer's onGUI inside one overlay frame.
#include "platform/ui/immediate_gui.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/immediate_overlay.hpp"

namespace tessalo::ui {

namespace {

std::vector<GuiDrawer*>& drawers() {
  static std::vector<GuiDrawer*> all;
  return all;
}

bool& inPass() {
  static bool running = false;
  return running;
}

void runPass() {
  if (drawers().empty() || inPass()) return;
  // Drawers made or destroyed by a drawer change the list: the pass walks a copy and asks again.
  const std::vector<GuiDrawer*> list = drawers();
  inPass() = true;
  overlay::begin();
  for (GuiDrawer* drawer : list) {
    const auto& now = drawers();
    if (std::find(now.begin(), now.end(), drawer) == now.end()) continue;
    auto* component = dynamic_cast<engine::Component*>(drawer);
    if (component == nullptr || !component->isActiveAndEnabled() || component->isDestroying()) continue;
    try {
      drawer->onGUI();
    } catch (const std::exception& e) {
      core::Log::error("[Gui]onGUI of \"" + component->name() + "\" threw: " + e.what());
    } catch (...) {
      core::Log::error("[Gui]onGUI of \"" + component->name() + "\" threw");
    }
  }
  overlay::end();
  inPass() = false;
}

}  // namespace

GuiDrawer::GuiDrawer() {
  drawers().push_back(this);
}

GuiDrawer::~GuiDrawer() {
  auto& all = drawers();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void installGuiPass(engine::Engine& engine) {
  engine.addStageHook(engine::Stage::Render, [](float) { runPass(); });
}

}  // namespace tessalo::ui
