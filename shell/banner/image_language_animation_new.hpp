// The animated word banner: one localised word spelled as a centred row of letter tiles that can
// jump one after another.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"

namespace tessalo::ui {
class Animator;
class RectTransform;
}  // namespace tessalo::ui

namespace tessalo::shell {

class UIAlphaNew;

// Tiles are made from the template at `pre` (a letter tile with a Text child, an image child named
// "ImageQuad" and an Animator with the bool "Jump"). Letters are code points, so any script spells
// correctly. An empty word shows no tile and keeps the banner at scale 1.
class ImageLanguageAnimationNew final : public engine::Component {
 public:
  static inline ImageLanguageAnimationNew* Instance = nullptr;
  // The default tile: a slot-look square with its letter, "ImageQuad" and the animator.
  static constexpr const char* kTileTemplate = "Prefabs/Pre_JumpQuad";
  // Registers kTileTemplate (kept when already registered).
  static void RegisterTemplates();
  // A banner under `parent` with its shadow, canvas group and fade, using kTileTemplate; it is
  // set up (and the shared instance) when this returns.
  static ImageLanguageAnimationNew* Build(engine::GameObject* parent, float maxWidth);

  void Init();
  void SetWord(const std::string& word);
  void Show();
  void Hide();
  // Moves the banner's anchored position up by f at once.
  void MovePositionY(float f);
  void Play();
  void Stop();
  static core::Vector3 CalculatePosition(int length, int i, float width);

  float maxWidth = 900.0f;
  std::string pre = kTileTemplate;  // the tile template's path
  engine::Handle<ui::RectTransform> transImageShadow;
  engine::Handle<UIAlphaNew> uiAlpha;
  engine::Handle<ui::RectTransform> rect;
  std::vector<engine::Handle<ui::Animator>> animators;
  bool isInit = false;
  float quadWidth = 0.0f;
  float shadowHeight = 0.0f;
  std::vector<engine::Handle<engine::GameObject>> allBlocks;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  engine::Routine Jump();
  engine::RoutineHandle jump_;
};

}  // namespace tessalo::shell
