// The table of tinted faces and their lookup in the built scene.
#include "shell/scenes/tinted_backgrounds.hpp"

#include <array>
#include <string>

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/image.hpp"

namespace tessalo::shell::scenes {

namespace {

// Ties the button faces that take the level's interface colour to their objects in the live scene.
// Each row gives a key, a root canvas and an object name; findTintedBackground resolves one row by
// walking that canvas, and collectTintedBackgrounds resolves the whole table and swaps in the
// white sprite. The lookup goes by name at run time, so renaming an object in the scene means
// changing its row here.
constexpr std::array<TintedBackground, 14> kTinted{{
    {"buttonBonusBg", "CanvasGame", "ButtonBonusWord"},
    {"buttonVideoBg", "CanvasGame", "ButtonRewardVideo"},
    {"buttonHint1Bg", "CanvasGame", "ButtonMagnifier"},
    {"buttonHint2Bg", "CanvasGame", "ButtonHint"},
    {"buttonShuffleBg", "CanvasGame", "ButtonReset"},
    {"settingButtonSupportBg", "CanvasSettings", "ButtonSupport"},
    {"settingButtonPrivacyBg", "CanvasSettings", "ButtonPrivacy"},
    {"rateButtonBg", "CanvasRate", "ButtonRate"},
    {"updateButtonBg", "CanvasRate", "ButtonUpdate"},
    {"guideGotItBg", "CanvasAnimation2", "GotIt"},
    {"dailyCollectBg", "CanvasCheckin", "ButtonCollect"},
    {"freecoinsWatchBg", "CanvasFreeCoins", "ButtonVideo"},
    {"completeNextButtonBg", "CanvasGameText", "ButtonNext"},
    {"completeCollectButtonBg", "CanvasGameText", "ButtonCollect"},
}};

// Depth first, in child order, so that the first object of a name in the builder's order wins.
engine::GameObject* findBelow(engine::GameObject* parent, std::string_view name) {
  for (engine::GameObject* child : parent->children()) {
    // The child is tested before its own subtree, and the parent passed in is not tested at all.
    if (child->name() == name) return child;
    if (engine::GameObject* found = findBelow(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

std::span<const TintedBackground> tintedBackgrounds() {
  return kTinted;
}

engine::GameObject* findTintedBackground(const TintedBackground& entry) {
  for (engine::GameObject* root : engine::GameObject::roots()) {
    // The canvas name keeps equal object names apart: "ButtonCollect" is found once under
    // CanvasCheckin and once under CanvasGameText. A matching root without the object does not end
    // the search.
    if (root->name() != entry.canvas) continue;
    if (engine::GameObject* found = findBelow(root, entry.object)) return found;
  }
  return nullptr;
}

std::vector<engine::GameObject*> collectTintedBackgrounds() {
  std::vector<engine::GameObject*> faces;
  for (const TintedBackground& entry : kTinted) {
    engine::GameObject* face = findTintedBackground(entry);
    ui::Image* image = face ? face->getComponent<ui::Image>() : nullptr;
    if (image == nullptr) {
      core::Log::error("[Scenes] no face " + std::string(entry.canvas) + "/" + std::string(entry.object) +
                       " for " + std::string(entry.key) + ": it keeps its own colour");
      continue;
    }
    image->setSprite(std::string(kTintedFaceSprite));
    // A skipped face leaves no gap, so after a miss the positions in the result no longer line up
    // with the table's.
    faces.push_back(face);
  }
  return faces;
}

}  // namespace tessalo::shell::scenes
