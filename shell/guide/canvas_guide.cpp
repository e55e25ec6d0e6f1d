// The tutorial's step queue: entering, showing, quitting and moving on.
#include "shell/guide/canvas_guide.hpp"

#include <utility>

#include "common/file_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/guide/canvas_guide_content.hpp"
#include "shell/input/control_canvas.hpp"
#include "shell/input/control_input.hpp"
#include "shell/input/game_canvas.hpp"
#include "shell/main/control_main.hpp"

namespace tessalo::shell {

// Runs tutorial steps one at a time from a queue whose front is the step in progress. EnterGuide
// lifts the step's objects and has the pop-up shown; Show then builds the content, QuitGuide asks
// for the pop-up to close, and HideComplete undoes the lift, pops the front and enters the next
// step. The step's type and lifted objects are shared through members, so EnterGuide must run
// before Show.
CanvasGuide::~CanvasGuide() {
  if (Instance == this) Instance = nullptr;
}

void CanvasGuide::awake() {
  Instance = this;
  if (!canvas) canvas = getComponent<ui::Canvas>();
}

void CanvasGuide::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CanvasGuide::AddGuide(GuideType type,
                           std::optional<std::vector<engine::Handle<engine::Transform>>> transGames,
                           std::optional<int> sortingOrder, bool canPlay) {
  GuideParam param{type, std::move(transGames), sortingOrder, canPlay};
  // Entered before the push because the push moves param away. The step then stays at the front
  // until HideComplete, so a second AddGuide meanwhile finds the queue non-empty and just waits
  // its turn.
  if (guideQueue_.empty()) EnterGuide(param, 0.0f);
  guideQueue_.push_back(std::move(param));
}

void CanvasGuide::EnterGuide(const GuideParam& param, float delay) {
  isGuiding_ = true;
  // Stays off across the pauses between steps; HideComplete turns it on again when the queue is
  // empty.
  ControlInput::EscapeEnable(false);
  guideModeType_ = param.guideType;
  if (param.transGames) {
    const auto& lifted = *param.transGames;
    // Both lists get one slot per entry, so index i pairs an object with its parent. An empty
    // entry leaves null in both, and PutBack skips it.
    transGames_.assign(lifted.size(), nullptr);
    transParents_.assign(lifted.size(), nullptr);
    for (std::size_t i = 0; i < lifted.size(); ++i) {
      engine::Transform* object = lifted[i].get();
      if (!object) continue;
      transGames_[i] = object;
      // Must be read before the reparenting below, or the way home is lost.
      transParents_[i] = object->parent();
      if (rectGame) object->setParent(rectGame.get(), true);
    }
  }
  if (param.sortingOrder) {
    if (canvas) canvas->setSortingOrder(*param.sortingOrder);
    // One below the guide's canvas: order 20 puts the black background at 19.
    if (gameCanvas) gameCanvas->BlackBackgroundOrder = *param.sortingOrder - 1;
  }
  startRoutine(ShowGuide(delay));
}

engine::Routine CanvasGuide::ShowGuide(float delay) {
  if (delay != 0.0f) {
    // Input is off for as long as the wait, so no tap gets in between two steps.
    ControlInput::DisableInput(delay);
    co_await engine::waitSeconds(delay);
    if (ControlCanvas::Instance) ControlCanvas::Instance->ShowCanvas(gameCanvas.get());
    core::Log::error("CanvasGuide.ShowGuide(delay)");
  } else {
    if (ControlCanvas::Instance) ControlCanvas::Instance->ShowCanvas(gameCanvas.get());
    core::Log::error("CanvasGuide.ShowGuide(0)");
  }
}

// Only a step on show can be quit: a second tap or click while the pop-up is already hiding would
// otherwise be taken by the main controller as a back step of its own (closing another pop-up, or
// leaving the game screen).
void CanvasGuide::QuitGuide() {
  if (!isGuiding_) return;
  // Cleared before CanvasBack, so a call that comes back here during the close returns at the
  // check above.
  isGuiding_ = false;
  if (ControlMain::Instance) {
    ControlMain::Instance->CanvasBack();
  } else if (ControlCanvas::Instance) {
    ControlCanvas::Instance->CanvasBack();
  }
  OnQuitGuide.raise(guideModeType_);
}

GuideType CanvasGuide::PeekCurrentGuide() const {
  return guideQueue_.empty() ? GuideType::None : guideQueue_.front().guideType;
}

void CanvasGuide::Show() {
  // A repeated show event keeps the content already built.
  if (guideContent_) return;
  engine::GameObject* parent =
      gameCanvas && gameCanvas->rectContent ? gameCanvas->rectContent->gameObject() : nullptr;
  auto resource = common::FileManager::LoadResource<common::TemplateResource>(
      common::FileManager::Resource::prefabs, preGuideContentName);
  engine::GameObject* made = resource ? resource->Instantiate(parent) : nullptr;
  CanvasGuideContent* content = made ? made->getComponent<CanvasGuideContent>() : nullptr;
  if (!content) {
    core::Log::error("[CanvasGuide]", "the guide content template is missing or has no CanvasGuideContent");
    if (made) engine::GameObject::destroy(made);
    return;
  }
  guideContent_ = content;
  // Hands over the type and objects that EnterGuide stored for this step.
  content->Init(guideModeType_, transGames_);
}

void CanvasGuide::HideComplete() {
  // The exchange empties the members before EnterGuide below fills them for the next step. The
  // routine owns its two lists, so it can still use them after the wait.
  startRoutine(PutBack(std::exchange(transGames_, {}), std::exchange(transParents_, {})));
  if (CanvasGuideContent* content = guideContent_.get()) content->DestroySelfImmediate();
  guideContent_ = nullptr;
  // The finished step leaves only now; with two queued, one remains and is entered after
  // intervalTime.
  if (!guideQueue_.empty()) guideQueue_.pop_front();
  if (guideQueue_.empty()) {
    ControlInput::EscapeEnable(true);
  } else {
    EnterGuide(guideQueue_.front(), intervalTime);
  }
}

// Objects or parents destroyed meanwhile (the word's bubbles leave as it completes, the board at the
// level's end) are skipped, so the rest still go home and the queue moves on.
engine::Routine CanvasGuide::PutBack(std::vector<engine::Handle<engine::Transform>> objects,
                                     std::vector<engine::Handle<engine::Transform>> parents) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (objects[i] && parents[i]) objects[i]->setParent(parents[i].get(), true);
  }
  // Sibling order is set a frame end after the reparenting, and the handles are tested again
  // because objects may have gone during the wait.
  co_await engine::endOfFrame();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (objects[i] && parents[i]) objects[i]->setAsLastSibling();
  }
}

}  // namespace tessalo::shell
