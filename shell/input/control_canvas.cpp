// The pop-up stack and its dimming layer.
#include "shell/input/control_canvas.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/input/black_background.hpp"
#include "shell/input/control_input.hpp"
#include "shell/input/game_canvas.hpp"
#include "shell/main/control_main.hpp"

namespace tessalo::shell {

namespace {

// Keeps pop-ups in a stack where only the top one shows its content, and moves one dimming layer
// along with it. ShowCanvas hides the content of the old top and pushes the new one; HideCanvas
// pops it and brings back the one below. Both then fit the dimming layer to the new top. A tap on
// the layer goes through its stored action to the main controller's CanvasBack, and the main
// controller is told when the stack comes into use and when it runs empty.
void enterMain() {
  if (ControlMain::Instance) ControlMain::Instance->EnterControlCanvas();
}

void quitMain() {
  if (ControlMain::Instance) ControlMain::Instance->QuitControlCanvas();
}

}  // namespace

ControlCanvas::~ControlCanvas() {
  if (Instance == this) Instance = nullptr;
}

void ControlCanvas::awake() {
  Instance = this;
  // A template already registered under this path is kept; the plain one only fills the gap.
  if (!engine::Templates::has(preBlackBackground)) RegisterDefaultBlackBackgroundTemplate(preBlackBackground);
}

void ControlCanvas::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

// A pop-up destroyed while stacked is forgotten, so the stack never hands out a dead one.
void ControlCanvas::dropDeadCanvases() {
  std::erase_if(stackCanvas, [](const engine::Handle<GameCanvas>& c) { return !c; });
}

void ControlCanvas::ShowCanvas(GameCanvas* canvas) {
  if (!canvas) return;
  dropDeadCanvases();
  enterMain();
  // Dead handles were dropped above, so the last entry can be used without a check. This has to
  // run before the push, or the new pop-up would hide its own content.
  if (!stackCanvas.empty()) stackCanvas.back()->HideContent();
  stackCanvas.emplace_back(canvas);
  canvas->Show();
  if (canvas->EnableBlackBackground) {
    ShowBlackBackground(canvas);
  } else {
    HideBlackBackground();
  }
}

// Popping an empty stack (the main controller's flag set from outside) only hands the back key back.
GameCanvas* ControlCanvas::HideCanvas() {
  dropDeadCanvases();
  if (stackCanvas.empty()) {
    quitMain();
    return nullptr;
  }
  // The pointer is taken before the pop, because the closed pop-up is still needed to hide it, to
  // read its flags and perhaps to return it.
  GameCanvas* closed = stackCanvas.back().get();
  stackCanvas.pop_back();
  closed->Hide();
  if (stackCanvas.empty()) {
    quitMain();
    // If the closed pop-up had no dimming, showing it or returning to it already hid the layer, so
    // nothing is left to fade.
    if (closed->EnableBlackBackground) HideBlackBackground();
    return closed;
  }
  GameCanvas* top = stackCanvas.back().get();
  top->ShowContent();
  if (top->EnableBlackBackground) {
    ShowBlackBackground(top);
  } else {
    HideBlackBackground();
  }
  return top;
}

GameCanvas* ControlCanvas::PeekCanvas() const {
  // Being const, this cannot remove dead entries, so it walks down from the top and skips them.
  for (auto it = stackCanvas.rbegin(); it != stackCanvas.rend(); ++it) {
    if (GameCanvas* c = it->get()) return c;
  }
  return nullptr;
}

void ControlCanvas::CanvasBack() {
  dropDeadCanvases();
  GameCanvas* top = PeekCanvas();
  if (!top) {
    quitMain();
    return;
  }
  if (top->EnableQuit) {
    HideCanvas();
  } else {
    top->Escape();
  }
}

void ControlCanvas::RegisterGameCanvas(GameCanvas* canvas) {
  // A second registration is ignored and does not size the pop-up again.
  if (!canvas || allGameCanvas.contains(canvas->instanceId())) return;
  const core::Vector2 size = ControlInput::CanvasSize;
  canvas->SetSize(size.x, size.y);
  allGameCanvas.emplace(canvas->instanceId(), canvas);
}

void ControlCanvas::CancelRegisterGameCanvas(GameCanvas* canvas) {
  if (canvas) allGameCanvas.erase(canvas->instanceId());
}

void ControlCanvas::ClickBlackBackground() {
  if (blackBackground) blackBackground->OnClickBackground();
}

void ControlCanvas::ShowBlackBackground(GameCanvas* canvas) {
  if (!canvas) return;
  // Hiding ends with the layer destroyed, so a later pop-up builds a new one here. A layer still
  // fading out is reused, and its Show stops that fade.
  if (!blackBackground.usable()) {
    engine::GameObject* made = engine::Templates::instantiate(preBlackBackground, nullptr);
    BlackBackground* layer = made ? made->getComponent<BlackBackground>() : nullptr;
    if (!layer) {
      core::Log::error("[ControlCanvas]the dimming layer template has no BlackBackground");
      if (made) engine::GameObject::destroy(made);
      return;
    }
    // Init resets duration and alpha to its defaults, so it must run before the pop-up's own
    // values are set below.
    layer->Init();
    blackBackground = layer;
  }
  // Left empty when taps should do nothing, which also clears the action set for the previous
  // pop-up.
  std::function<void()> tap;
  if (canvas->EnableClickBlackEscape) {
    tap = [] {
      if (ControlMain::Instance) ControlMain::Instance->CanvasBack();
    };
  }
  const core::Vector2 size = ControlInput::CanvasSize;
  // All values go in before Show, which reads the duration when it starts the fade. The later
  // fade-out uses the same duration, that of the last pop-up dimmed.
  blackBackground->SetSize(size.x, size.y)
      ->SetAlpha(canvas->BlackBackgroundAlpha)
      ->SetDuration(canvas->duration)
      ->SetSortingOrder(canvas->BlackBackgroundOrder)
      ->SetOnClick(std::move(tap));
  blackBackground->Show();
}

void ControlCanvas::HideBlackBackground() {
  if (blackBackground) blackBackground->Hide();
}

void ControlCanvas::RegisterDefaultBlackBackgroundTemplate(const std::string& path) {
  engine::Templates::add(path, [](engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::create<ui::RectTransform>("BlackBackground", parent);
    auto* canvas = root->addComponent<ui::Canvas>();
    canvas->setOverrideSorting(true);
    auto* group = root->addComponent<ui::CanvasGroup>();
    // The group starts transparent, so the first Show has something to fade in from.
    group->alpha = 0.0f;
    auto* image = root->addComponent<ui::Image>();
    image->setColor({0.0f, 0.0f, 0.0f, 0.0f});
    auto* button = root->addComponent<ui::Button>();
    // The handler looks up the current stack at each tap instead of capturing one, so a layer that
    // outlives its stack does nothing.
    button->onClick.subscribe([] {
      if (ControlCanvas::Instance) ControlCanvas::Instance->ClickBlackBackground();
    });
    auto* layer = root->addComponent<BlackBackground>();
    layer->rect = ui::RectTransform::of(root);
    layer->canvas = canvas;
    layer->group = group;
    layer->imageBlack = image;
    return root;
  });
}

}  // namespace tessalo::shell
