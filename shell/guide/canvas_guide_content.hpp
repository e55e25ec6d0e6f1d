// CanvasGuideContent: what one tutorial step shows (message box, pointing hand, arrow), built when
// the guide's pop-up comes up and destroyed when it has gone.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/transform.hpp"
#include "shell/guide/guide_type.hpp"

namespace tessalo::shell {

class GuideHand;
class GuideMessageBox;

class CanvasGuideContent final : public engine::Component {
 public:
  // Template paths of the hand, the message box and the arrow image.
  std::string preHandAnimator = "Prefabs/Pre_GuideHand";
  std::string preMessageBox = "Prefabs/Pre_GuideMessageBox";
  std::string preArrow = "Prefabs/Pre_GuideArrow";

  // Builds the content of a step of `type`; trans are the step's lifted objects (slots may be empty).
  void Init(GuideType type, const std::vector<engine::Handle<engine::Transform>>& trans);
  void DestroySelfImmediate();
  void OnGuideButtonClick();
  void GenerateGuideWordDefinition() {}
  void OnWordButtonClick(const std::string& word) { (void)word; }
  // A place above a bubble (world units) for a box `width` wide, kept inside the canvas's width.
  core::Vector3 CalculateRemoveWordMessageBoxPosition(const engine::Transform& bubble, float width) const;

  // What Init built (each may be missing).
  GuideMessageBox* messageBox() const { return messageBox_.get(); }
  GuideHand* hand() const { return hand_.get(); }
  engine::GameObject* arrow() const { return arrow_.get(); }

 private:
  void buildRemoveWord(const std::vector<engine::Handle<engine::Transform>>& trans);
  void buildRemoveWordComplete();
  void buildArrowTip(GuideType type, const std::vector<engine::Handle<engine::Transform>>& trans);
  GuideMessageBox* makeBox();

  engine::Handle<GuideMessageBox> messageBox_;
  engine::Handle<GuideHand> hand_;
  engine::Handle<engine::GameObject> arrow_;
};

}  // namespace tessalo::shell
