// The immediate-mode GUI pass: components that draw their GUI anew each frame. A component that also
// derives from GuiDrawer gets onGUI() once a frame, after every lateUpdate and the tweens and before
// the frame is drawn, while it is enabled and its object active; the pass opens the overlay
// (ui::overlay, with the default skin) around all of them, in the order the drawers were made.
#pragma once

namespace tessalo::engine {
class Engine;
}

namespace tessalo::ui {

class GuiDrawer {
 public:
  GuiDrawer(const GuiDrawer&) = delete;
  GuiDrawer& operator=(const GuiDrawer&) = delete;

  // Draws with ui::overlay::box, label, button ...; what it does not draw this frame is gone.
  virtual void onGUI() = 0;

 protected:
  GuiDrawer();
  virtual ~GuiDrawer();
};

// Adds the pass to the engine's frame (ui::installInputStage does it with the input stage).
void installGuiPass(engine::Engine& engine);

}  // namespace tessalo::ui
