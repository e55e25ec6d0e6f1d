// CanvasGuide: the first tutorial's queue of steps, each shown on the guide's own pop-up with the
// objects it lifts above the dim layer.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/single_instance.hpp"
#include "platform/core/event.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/transform.hpp"
#include "shell/guide/guide_type.hpp"

namespace tessalo::ui {
class Canvas;
class RectTransform;
}  // namespace tessalo::ui

namespace tessalo::shell {

class CanvasGuideContent;
class GameCanvas;

// One component on the guide's canvas (static Instance, set in awake). Steps are sequenced by the
// pop-up's show and hide-completed events (bound to Show and HideComplete by the scene) and by timed
// routines on game time. Main thread only.
class CanvasGuide final : public engine::Component, public common::SingleInstance<CanvasGuide> {
 public:
  // One queued step. Empty slots in transGames lift nothing.
  struct GuideParam final {
    GuideType guideType = GuideType::None;
    std::optional<std::vector<engine::Handle<engine::Transform>>> transGames;
    std::optional<int> sortingOrder;
    bool canPlay = false;
  };

  static constexpr float intervalTime = 0.5f;  // game seconds between two steps
  static inline const std::string preGuideContentName = "Pre_GuideContent";

  engine::Handle<GameCanvas> gameCanvas;
  engine::Handle<ui::RectTransform> rectGame;  // receives the lifted objects
  engine::Handle<ui::Canvas> canvas;           // the guide's canvas; takes the step's order
  core::Event<GuideType> OnQuitGuide;

  ~CanvasGuide() override;

  bool IsGuiding() const { return isGuiding_; }
  // Enters the step at once when the queue was empty, then appends it.
  void AddGuide(GuideType type, std::optional<std::vector<engine::Handle<engine::Transform>>> transGames,
                std::optional<int> sortingOrder, bool canPlay);
  void EnterGuide(const GuideParam& param, float delay);
  // Ends the step on show: the top pop-up (the guide's) closes through the main controller.
  void QuitGuide();
  GuideType PeekCurrentGuide() const;
  int GuideQueueCount() const { return static_cast<int>(guideQueue_.size()); }
  bool HasOtherGuide() const { return guideQueue_.size() > 1; }
  // The pop-up's show event: builds the step's content unless it exists.
  void Show();
  // The pop-up's hide-completed event: lifted objects go home, the content goes, the queue moves on.
  void HideComplete();

  GuideType guideModeType() const { return guideModeType_; }
  CanvasGuideContent* guideContent() const { return guideContent_.get(); }
  const std::vector<engine::Handle<engine::Transform>>& liftedObjects() const { return transGames_; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  engine::Routine ShowGuide(float delay);
  engine::Routine PutBack(std::vector<engine::Handle<engine::Transform>> objects,
                          std::vector<engine::Handle<engine::Transform>> parents);

  bool isGuiding_ = false;
  engine::Handle<CanvasGuideContent> guideContent_;
  std::vector<engine::Handle<engine::Transform>> transGames_;
  std::vector<engine::Handle<engine::Transform>> transParents_;
  GuideType guideModeType_ = GuideType::None;
  std::deque<GuideParam> guideQueue_;
};

}  // namespace tessalo::shell
