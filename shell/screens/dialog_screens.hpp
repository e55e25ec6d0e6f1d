// The dialogs' object trees: cards, boxes, stars, switches and buttons, with their components wired.
#pragma once

#include <string>

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell {

class ControlMain;

namespace dialog_screens {

// A hidden dialog's root canvas at the default dialog order: it fades through a canvas group (alpha 0,
// taps passing through), pops through its scale, and carries a CanvasMessageMox.
engine::GameObject* DialogRoot(const std::string& name);

// Each builds a root canvas (hidden, at the default dialog order) with a CanvasMessageMox and the
// dialog's component; `main` may be null (the dialog then finds ControlMain::Instance when used).
engine::GameObject* BuildCanvasCheckin(ControlMain* main);
engine::GameObject* BuildCanvasFreeCoins(ControlMain* main);
engine::GameObject* BuildCanvasSettings(ControlMain* main);
engine::GameObject* BuildCanvasRate(ControlMain* main);
// The top bar's coin side and back/settings side.
engine::GameObject* BuildCanvasButtonShop(ControlMain* main);
engine::GameObject* BuildCanvasButtonBack(ControlMain* main);

// The main menu: logo, play button showing the level, settings button and a "new" badge.
engine::GameObject* BuildCanvasMain(ControlMain* main);

// Builds the four dialogs and stores them in the main controller's screen fields.
void BuildDialogs(ControlMain& main);

}  // namespace dialog_screens

}  // namespace tessalo::shell
