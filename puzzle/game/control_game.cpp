// The in-game controller: level flow, the tap road, the win sequence, bonus words and boosters.
#include "puzzle/game/control_game.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/core/log.hpp"
#include "platform/core/utf8.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "puzzle/board/bubble_area.hpp"
#include "puzzle/bonus/button_bonus_word.hpp"
#include "puzzle/bonus/canvas_bonus_word.hpp"
#include "puzzle/canvases/canvas_images_bottom.hpp"
#include "puzzle/canvases/game_object_item.hpp"
#include "puzzle/canvases/image_amazing.hpp"
#include "puzzle/game/booster_button.hpp"
#include "puzzle/grid/image_quad.hpp"
#include "puzzle/grid/quad_pool.hpp"
#include "puzzle/model/word_sort.hpp"
#include "puzzle/save/level_recovery.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "services/ads/reward_request_source.hpp"
#include "services/analytics/attribution_events.hpp"
#include "services/analytics/game_analytics.hpp"
#include "services/config/game_config.hpp"
#include "shell/coins/coin_spawner.hpp"
#include "shell/effects/canvas_alpha.hpp"
#include "shell/guide/canvas_guide.hpp"
#include "shell/guide/guide_type.hpp"
#include "shell/localization/language_code.hpp"
#include "shell/main/control_main.hpp"
#include "shell/main/main_peers.hpp"
#include "shell/screens/canvas_button_shop.hpp"
#include "shell/sound/control_sound.hpp"

namespace tessalo::puzzle {

namespace {

// Runs a level from its preparation to the next one. GamePreInit builds the model in game_ and
// later asks the main controller for the game screen; GameStart then resumes a saved state or
// begins with the prepared one. A tap passes through CheckClickEnd, UpdateSelect and
// CheckSelectEnd, which judge the selection and call GameWin once the model reports a win. The
// boosters act on the same model and share magnifiterNo_, the word being hinted. GameStop and
// GameStopNow save an unfinished level and then drop the model, so game_ can be empty between
// levels.
shell::ControlMain* mainController() {
  return shell::ControlMain::Instance;
}
CanvasGameText* gameText() {
  return CanvasGameText::Instance;
}
shell::ControlSound* sound() {
  return shell::ControlSound::Instance;
}
CanvasBonusWord* bonusPanel() {
  return CanvasBonusWord::Instance;
}
ButtonBonusWord* bonusButton() {
  return ButtonBonusWord::Instance;
}

void setShopInteractable(bool flag) {
  if (auto* shop = shell::CanvasButtonShop::Instance) shop->SetInteractable(flag);
}

void send(const AnalyticsEvent& event) {
  if (event.parameters.empty()) {
    services::GameAnalytics::LogEvent(event.name);
  } else {
    services::GameAnalytics::LogEvent(event.name, event.parameters);
  }
}

// The booster button's badge or price, when the button carries its component.
template <class B>
void showCount(const engine::Handle<engine::GameObject>& button, int n) {
  if (!button) return;
  if (auto* b = button->getComponent<B>()) b->SetCount(n);
}

void fadeOut(const engine::Handle<engine::GameObject>& object) {
  if (!object) return;
  if (auto* alpha = object->getComponent<shell::CanvasAlpha>()) alpha->Disappear();
}

}  // namespace

ControlGame::ControlGame() = default;

// Another controller may have taken over Instance by now, so it is cleared only while it still
// points here.
ControlGame::~ControlGame() {
  if (Instance == this) Instance = nullptr;
}

void ControlGame::awake() {
  Instance = this;
  listBonusWords.clear();
  // -1 means that no word is chosen for hints; the next hint then picks one.
  magnifiterNo_ = -1;
  createQuadPool();
}

// The scene builder sets the button handles after the component exists, so they are wired here.
void ControlGame::start() {
  wireButton(buttonBonusWord, &ControlGame::OnClickButtonBonusWord);
  wireButton(buttonReset, &ControlGame::OnClickButtonReset);
  wireButton(buttonHint, &ControlGame::OnClickButtonHint);
  wireButton(buttonMagnifier, &ControlGame::OnClickButtonMagnifier);
  wireButton(buttonRewardVideo, &ControlGame::OnClickButtonRewardVideo);
}

void ControlGame::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ControlGame::wireButton(const engine::Handle<engine::GameObject>& button,
                             void (ControlGame::*handler)()) {
  if (!button) return;
  auto* b = button->getComponent<ui::Button>();
  if (b == nullptr) return;
  // The callback holds a handle and not a bare `this`, so a click that arrives after the
  // controller is gone does nothing.
  engine::Handle<ControlGame> self(this);
  b->onClick.subscribe([self, handler] {
    if (self) ((*self).*handler)();
  });
}

void ControlGame::setButtonInteractable(const engine::Handle<engine::GameObject>& button, bool flag) {
  if (!button) return;
  if (auto* b = button->getComponent<ui::Button>()) b->setInteractable(flag);
  if (auto* group = button->getComponent<ui::CanvasGroup>()) group->interactable = flag;
}

// A store set in save_ takes the place of the shared current one for all loading and saving done
// through this method.
LevelSave ControlGame::levelSave() const {
  return save_ ? *save_ : LevelSave::current();
}

std::int32_t ControlGame::currentLevel() const {
  if (auto* main = mainController()) return main->GetLevel();
  return levelSave().LoadGameLevel();
}

// Looked up anew on each call, so the result is null before a board is made and after it is
// dropped; callers have to test it.
BubbleArea* ControlGame::bubbleArea() const {
  return board_.usable() ? board_->getComponent<BubbleArea>() : nullptr;
}

// ---- preparing and starting ----

void ControlGame::GamePreInit(std::vector<WordData>& words) {
  isPreInitComplete_ = false;
  // Sorts the caller's list in place. The copies below, the complete texts and the model all take
  // this order, so sorting has to come first.
  SortWordList(words);
  listString_ = words;
  listComplete_.clear();
  for (const WordData& w : listString_) listComplete_.push_back(w.content);
  wordsNo_ = listString_;
  // Replaces a model left from an earlier preparation. GameStart relies on this one being
  // generated already and does not build its own.
  game_.emplace(currentLevel(), listString_);
  game_->Generate();
  isPreInitComplete_ = true;
  core::Log::debug("[Debug]PreInitLevel:" + std::to_string(currentLevel()));
  core::Log::debug("[Debug]PreInitLevel:" +
                   (listString_.empty() ? std::string() : listString_.front().content));
  // A level prepared again before the last one started must not start twice.
  stopRoutine(waitPreInit_);
  waitPreInit_ = startRoutine(WaitPreInit());
}

// Two conditions must both hold: 2 s have passed and the preparation is complete. The routine only
// asks for the screen; it does not start the level itself.
engine::Routine ControlGame::WaitPreInit() {
  co_await engine::waitSeconds(2.0f);
  co_await engine::waitUntil([this] { return isPreInitComplete_; });
  if (auto* main = mainController()) main->DisplayCanvasGame();
}

// Expects GamePreInit to have filled game_. It reads the stored start decision and tints the
// backgrounds, then tries a resume if one is offered. When there is none, or it throws, the level
// starts from the beginning.
void ControlGame::GameStart(std::vector<WordData>& words, bool isGuide) {
  setButtonInteractable(buttonBonusWord, true);
  // Guide mode is only switched on here. CheckSelectWord later recomputes it from the guide queue,
  // which is also where it ends.
  if (isGuide) isGuideMode = true;
  wordsNo_ = words;
  if (auto* s = sound()) s->PlayTileDrop();
  isNew = true;
  if (auto* button = bonusButton()) button->Display();

  const LevelSave save = levelSave();
  LevelStartRead read =
      ReadLevelStart(save, words, currentLevel(), shell::LanguageCode::getSystemLanguageCode());
  gameSave_ = std::move(read.gameSave);
  levelSave_ = read.levelSave;
  completeFlags_ = std::move(read.completeFlags);
  for (const AnalyticsEvent& event : read.events) send(event);

  const core::Color tint = shell::ControlMain::uiColorByLevel();
  for (const auto& background : tintedBackgrounds) {
    if (!background) continue;
    if (auto* image = background->getComponent<ui::Image>()) image->setColor(tint);
  }

  if (read.decision.resume) {
    // GameRecover takes its input from these members, so all three have to be set before the call.
    resumeState_ = std::move(read.decision.resume);
    resumeMagnifiterNo_ = read.decision.magnifiterNo;
    resumeHintCount_ = read.decision.hintCountSave;
    // The fresh state of GamePreInit, put back if the resume fails part-way.
    std::optional<GameCore> fresh = game_;
    try {
      GameRecover(words);
      return;
    } catch (const std::exception& e) {
      core::Log::error(std::string("[ControlGame] resume failed: ") + e.what());
    } catch (...) {
      core::Log::error("[ControlGame] resume failed");
    }
    services::GameAnalytics::LogEvent(kEventGameRecoverFailed);
    // Undoes whatever GameRecover managed to do before it threw: the board, the words shown as
    // found, the hint marks and the model. Without this the fresh start would add a second board
    // and begin with a half-restored state.
    destroyBoard();
    if (auto* text = gameText()) text->ClearCompleteTextNow();
    magnifiterNo_ = -1;
    hintCountSave_ = 0;
    magnifiterCountSave_ = 0;
    game_ = std::move(fresh);
  } else if (read.decision.reason != "no saved state") {
    // Having no saved state is the normal case and stays silent; any other reason for not resuming
    // is logged.
    core::Log::info("[ControlGame] the level starts from the beginning: " + read.decision.reason);
  }
  GameFromBeginning(words, isGuide);
}

void ControlGame::showBoosterCounts() {
  auto* main = mainController();
  if (main == nullptr) return;
  showCount<ButtonReset>(buttonReset, main->GetResetCount());
  showCount<ButtonHint>(buttonHint, main->GetHintCount());
  showCount<ButtonMagnifier>(buttonMagnifier, main->GetMagnifierCount());
}

// Loads the bar's count, need, reward and word list from the save. It has to run before
// SetTextBonusCount, which works on these members.
void ControlGame::readBonusBar() {
  const LevelSave save = levelSave();
  bonusWordsCount = save.LoadBonusWordsCount();
  bonusNeedCount = save.LoadBonusNeedCount();
  bonusGold = save.LoadBonusGold();
  listBonusWords = save.LoadListBonusWords();
  if (auto* panel = bonusPanel()) panel->SetTextBonusGold(bonusGold);
}

void ControlGame::GameFromBeginning(std::vector<WordData>& words, bool isGuide) {
  (void)words;
  (void)isGuide;
  showBoosterCounts();
  readBonusBar();
  SetTextBonusCount();
  if (auto* text = gameText()) text->SetCompleteText(listComplete_);
  isWin = false;
  if (!game_) {
    core::Log::error("[ControlGame] GameStart without GamePreInit: call GamePreInit first");
    return;
  }
  CreateBubbleArea();
  core::Log::error("GameFromBegin CreateBubbleArea");
  // Stores the untouched level right away, before the first move.
  GameSave(false);
}

// Rebuilds the level from resumeState_ in a fixed order: texts, model, board, found words, hints.
// It throws when there is no state or no board, and GameStart then rolls back.
void ControlGame::GameRecover(std::vector<WordData>& words) {
  SortWordList(words);
  if (!resumeState_) throw std::runtime_error("no saved state to resume");
  showBoosterCounts();
  readBonusBar();
  (void)levelSave().LoadCanvasQuadOffset();
  SetTextBonusCount();
  CanvasGameText* text = gameText();
  if (text != nullptr) text->SetCompleteText(listComplete_);

  game_ = std::move(resumeState_);
  // A moved-from optional still counts as holding a value, so it is emptied explicitly; otherwise
  // a later resume would accept the hollow state.
  resumeState_.reset();
  CreateBubbleArea();
  core::Log::error("GameRecover CreateBubbleArea");
  if (bubbleArea() == nullptr) throw std::runtime_error("the board could not be made");

  // A word that is in wordDatas but no longer in wordExists was found before the save. With 5
  // words and 3 left, ShowButton is called for the 2 found ones.
  for (const WordData& word : game_->wordDatas) {
    const bool left = std::any_of(game_->wordExists.begin(), game_->wordExists.end(),
                                  [&](const WordData& w) { return w.index == word.index; });
    if (!left && text != nullptr) text->ShowButton(word.index, true, 0.0f);
  }
  isWin = false;
  // Both values have to be back before the hints are replayed: with -1 here, ShowMagnifier would
  // choose a word anew instead of going on with the saved one.
  magnifiterNo_ = resumeMagnifiterNo_;
  hintCountSave_ = resumeHintCount_;
  // Repeats the letter hints one by one, so a saved count of 3 makes three calls. The last
  // argument is false here, where a tap on the booster passes true.
  for (std::int32_t i = 0; i < hintCountSave_ && text != nullptr && game_; ++i) {
    text->ShowCompleteWordHint(wordsNo_, game_->GetHintIndex(), magnifiterNo_, false);
  }
  // The number is fixed before the loop, because ShowMagnifier works on the same model. Passing
  // false leaves out the sparkles.
  const std::size_t hinted = game_ ? game_->hintDatas.Count() : 0;
  for (std::size_t i = 0; i < hinted; ++i) ShowMagnifier(false);
}

// Needs game_ to be set. The parent is this controller's canvas or else the main controller's,
// narrowed to its bottom image when there is one. If the template cannot be made the method just
// returns, so a caller that depends on the board has to check bubbleArea() afterwards.
void ControlGame::CreateBubbleArea() {
  engine::GameObject* parent = canvasImagesBottom.get();
  if (parent == nullptr) {
    if (auto* main = mainController()) parent = main->canvasImagesBottom.get();
  }
  if (parent != nullptr) {
    if (auto* images = parent->getComponent<CanvasImagesBottom>()) {
      if (engine::GameObject* bottom = images->GetImageBottom()) parent = bottom;
    }
  }
  engine::GameObject* made = engine::Templates::instantiate(BubbleArea::kTemplatePath, parent);
  if (made == nullptr) return;
  board_ = made;
  auto* area = made->getComponent<BubbleArea>();
  if (area == nullptr) return;
  area->Init(game_->bubbleDatas);
  area->Show();
  // The board's signal may come when the controller no longer exists; the handle turns such a call
  // into nothing.
  engine::Handle<ControlGame> self(this);
  area->OnMotionComplete.subscribe([self] {
    if (self) self->ShowGameUI();
  });
}

void ControlGame::destroyBoard() {
  if (BubbleArea* area = bubbleArea()) area->Hide();
  // Dropping the handle makes bubbleArea() return null at once, whatever the hidden object still
  // does.
  board_.reset();
}

void ControlGame::ShowGameUI() {
  startRoutine(WaitShowGameUI());
}

engine::Routine ControlGame::WaitShowGameUI() {
  if (auto* main = mainController()) {
    main->ShowGameUI();
  } else {
    // isStart is set here only when there is no main controller to call.
    isStart = true;
  }
  co_await engine::nextFrame();
}

// ---- the tap road ----

void ControlGame::CheckClickEnd(BoardPoint point) {
  if (!game_) return;
  game_->UpdateSelectPoints(point);
  UpdateSelect();
  // Counted after UpdateSelect, which may itself clear the selection. If a third piece completes a
  // word, c is 0 against a selectCount_ of 2, so the deselect branch runs with 0.
  const auto c = static_cast<std::int32_t>(game_ ? game_->SelectPoints().Count() : 0);
  if (auto* s = sound()) {
    if (c > selectCount_) {
      s->PlayLetterSelects(c);
    } else {
      s->PlayLetterDeselects(c);
    }
  }
  selectCount_ = c;
}

void ControlGame::UpdateSelect() {
  if (!game_) return;
  // The board gets the selection before it is judged, so its pieces are up to date when
  // CheckSelectEnd has them removed, collected or shaken.
  if (BubbleArea* area = bubbleArea()) area->UpdateSelectPoints(game_->SelectPoints());
  CheckSelectEnd();
}

void ControlGame::CheckSelectEnd() {
  if (!game_) return;
  CanvasGameText* text = gameText();
  if (game_->SelectPoints().Empty()) {
    if (text != nullptr) text->HideSelectTextNow();
  } else {
    // Set before the check, since CheckSelectWord hides the text again when the word is found or
    // rejected.
    if (text != nullptr) text->SetSelectText(game_->SelectWord());
    CheckSelectWord();
  }
  // Tested after CheckSelectWord, so the tap that removes the last word also wins the level.
  if (game_ && game_->IsWin()) {
    isStart = false;
    GameWin();
  }
}

// Judges a non-empty selection in a fixed order: a word of the level, then a bonus word, then a
// selection that is full without a match. If none applies, the selection stays and waits for more
// taps.
void ControlGame::CheckSelectWord() {
  if (!game_) return;
  if (auto* guide = shell::CanvasGuide::Instance) {
    // The method runs for each non-empty selection, so this guide step ends with the first
    // selected piece, whether or not a word is found.
    if (guide->GuideQueueCount() > 0 && guide->PeekCurrentGuide() == shell::GuideType::RemoveWord) {
      guide->QuitGuide();
    }
    isGuideMode = guide->GuideQueueCount() > 0;
  } else {
    isGuideMode = false;
  }
  CanvasGameText* text = gameText();
  BubbleArea* area = bubbleArea();

  if (game_->CheckSelectWord()) {
    // The index and the letter positions are read while the word is still in the model;
    // RemoveSelectWord takes it out below.
    const std::int32_t no = game_->GetWordIndex(game_->SelectWord());
    std::vector<core::Vector3> positions;
    float size = 0.0f;
    if (text != nullptr) {
      size = text->GetCharPositionAndSize(no, positions);
      text->ShowButton(no, false, 0.25f);
      text->HideSelectText();
    }
    const PointRenumbering map = game_->RemoveSelectWord();
    // The board needs both the old selection, to know which pieces fly to the letters, and the
    // map, to renumber the rest. The selection may therefore be cleared only after this call.
    if (area != nullptr) area->RemoveSelectPoints(game_->SelectPoints(), positions, size, 0.25f, map);
    game_->ClearSelectPoints();
    // The found word was the one being hinted, so its hints end here and the next hint chooses
    // another word.
    if (no == magnifiterNo_) {
      magnifiterNo_ = -1;
      hintCountSave_ = 0;
      GameSave(false);
    }
    const auto at = static_cast<std::size_t>(no);
    // The bound check also covers an index of -1, which becomes a huge size_t and gives an empty
    // string instead of a read outside the list.
    OnWordVaild(at < wordsNo_.size() ? wordsNo_[at].content : std::string());
    if (auto* s = sound()) s->PlaySoundRemove();
    GameSave(false);
    // The next hint word is passed on only while words remain; after the last one, GameWin clears
    // it.
    if (!game_->IsWin()) {
      if (auto* main = mainController()) {
        if (const WordData* hint = game_->GetHint()) main->SetHintWord(hint->content);
      }
    }
    return;
  }

  auto* main = mainController();
  const std::string selected = game_->SelectWord();
  // A word of the level has an index and so never counts as a bonus word. The return below also
  // keeps a bonus word that fills the selection from being shaken off as invalid.
  if (isNew && !isGuideMode && main != nullptr && main->CompareListBonusWord(selected) &&
      game_->GetWordIndex(selected) == -1) {
    CheckBonus();
    return;
  }

  if (game_->IsSelectMaxLimit()) {
    if (text != nullptr) text->PlayAnimationVibration();
    // The board has to receive the selection before ClearSelectPoints empties it, or there would
    // be nothing to shake.
    if (area != nullptr) area->VibrationSelectPoints(game_->SelectPoints());
    OnWordInvaild(selected);
    if (auto* s = sound()) s->PlaySoundShake();
    game_->ClearSelectPoints();
    if (text != nullptr) text->HideSelectText();
  }
}

void ControlGame::ClearSelectBubble() {
  // The selection display stays tappable after the last find; clearing then must not win again.
  if (!levelInPlay()) return;
  game_->ClearSelectPoints();
  UpdateSelect();
  // The next tap then rises from 0 to 1 and gets the select sound.
  selectCount_ = 0;
}

// ---- win ----

void ControlGame::GameWin() {
  // Reached again through the selection display after the win: one level-up per level.
  if (isWin) return;
  auto* main = mainController();
  if (main != nullptr) {
    main->ClearHintWord();
    main->isShowNext = true;
  }
  // GameStop and GameStopNow save only while this is false, so they do not store a board that is
  // already won.
  isWin = true;
  isStart = false;
  fadeOut(canvasButtonBack);
  setShopInteractable(false);
  if (main != nullptr) main->DisableCanvasButtonBack();
  fadeOut(canvasGame);
  if (auto* text = gameText()) text->HideTextLevel();
  if (auto* s = sound()) s->PlaySoundWin();
  // The level goes up before the animation starts, so by the time ShowWin asks for currentLevel(),
  // the next level has been set, unless this was the last one.
  GameLevelUp();
  startRoutine(GameWinAnimation());
  shell::peers::SynchronizeStatistics();
}

void ControlGame::GameLevelUp() {
  // The found words belong to a single level and are emptied in memory, on the panel and in the
  // save. The bar's count is not touched and carries over.
  listBonusWords.clear();
  if (auto* panel = bonusPanel()) panel->ClearTextBonusWords();
  levelSave().SaveListBonusWords({});
  auto* main = mainController();
  if (main == nullptr) return;
  const int level = main->GetLevel();
  const auto levelCount = static_cast<int>(shell::ControlMain::listStrings.size());
  // Levels count from 0. With 10 levels, level 8 moves on to 9, while level 9 keeps its number and
  // marks everything as complete.
  if (level + 1 < levelCount) {
    // The reported number counts from 1: level 98 sends "99" in group 0, and level 99 sends "100"
    // in group 1.
    const std::string passed = std::to_string(level + 1);
    services::GameAnalytics::LogEvent("NewLevelPassed_" + shell::LanguageCode::getSystemLanguageCode(),
                                      {{"group" + std::to_string((level + 1) / 100), passed}});
    services::AttributionEvents::SendLevelMilestone(level);
    main->SetLevel(level + 1);
  } else {
    main->SetIsAllComplete(true);
  }
  if (auto* text = gameText()) text->isLevelUp = true;
}

// Counted from the win, the praise appears at 1.5 s and begins to fade at 2.5 s; at 3 s the board
// is hidden and the win screen follows.
engine::Routine ControlGame::GameWinAnimation() {
  co_await engine::waitSeconds(1.5f);
  if (imageUnbelievable) {
    imageUnbelievable->setActive(true);
    if (auto* amazing = imageUnbelievable->getComponent<ImageAmazing>()) amazing->Display();
  }
  invoke("HideImageUnbelievable", 1.0f, &ControlGame::HideImageUnbelievable);
  co_await engine::waitSeconds(1.5f);
  if (BubbleArea* area = bubbleArea()) area->Hide();
  ShowWin();
}

void ControlGame::HideImageUnbelievable() {
  if (!imageUnbelievable) return;
  if (auto* amazing = imageUnbelievable->getComponent<ImageAmazing>()) {
    amazing->Disappear();
  } else {
    // Without the ImageAmazing component there is no fade to run, so the object is switched off
    // directly.
    imageUnbelievable->setActive(false);
  }
}

void ControlGame::ShowWin() {
  auto* main = mainController();
  // Only a delay of exactly 0 shows the interstitial here, ahead of the next button.
  if (services::GameConfig::interad_delay == 0) {
    if (main != nullptr) main->ShowInterstitial();
    core::Log::error("<Admob InterDelay> delay ad before next : 0");
  }
  if (auto* text = gameText()) text->ShowNext(currentLevel());
  if (auto* s = sound()) s->SetCurrentMusicWin();
  invoke("Confetti", 0.5f, &ControlGame::Confetti);
  if (auto* text = gameText()) text->HideAllCanRemove();
  ClearShadows();
}

void ControlGame::Confetti() {
  if (auto* s = sound()) s->PlayConfetti();
  if (auto* main = mainController()) main->PlayParticle();
}

void ControlGame::ClearInvoke() {
  // Timed calls are cancelled by name, so these strings have to match the ones given to invoke.
  cancelInvoke("ShowWin");
  cancelInvoke("Confetti");
}

// ---- stop and next ----

void ControlGame::GameStop() {
  // Drops the pending timed calls first, so that confetti or a bonus animation does not fire into
  // the level being torn down.
  cancelInvoke();
  // Has to come before game_.reset(), because GameSave returns at once without a model. A level
  // that is won or not yet started is not saved.
  if (!isWin && isStart) GameSave(false);
  isStart = false;
  game_.reset();
  destroyBoard();
  // The tiles go back to the pool before the list is cleared, since the list holds the handles
  // needed to return them.
  for (const auto& tile : quads) {
    if (quadPool) quadPool->SetObject(tile.get());
  }
  quads.clear();
  ClearShadows();
  ClearQuadMagnifiter();
  CanvasGameText* text = gameText();
  if (text != nullptr) text->HideSelectText();
  magnifiterNo_ = -1;
  hintCountSave_ = 0;
  magnifiterCountSave_ = 0;
  if (text != nullptr) {
    text->ClearCompleteText();
    text->cancelInvoke("ShowCanRemoveNow");
  }
}

// The short form of GameStop: it saves, drops the model and clears the words at once, but leaves
// the board, the tiles and this controller's timed calls as they are.
void ControlGame::GameStopNow() {
  if (!isWin && isStart) GameSave(false);
  isStart = false;
  game_.reset();
  magnifiterNo_ = -1;
  hintCountSave_ = 0;
  magnifiterCountSave_ = 0;
  if (auto* text = gameText()) {
    text->ClearCompleteTextNow();
    text->cancelInvoke("ShowCanRemoveNow");
  }
}

void ControlGame::GameNext() {
  auto* main = mainController();
  if (main == nullptr) return;
  main->isShowNext = false;
  setShopInteractable(true);
  // Past the end of the list there is no level to prepare, so the level screen opens instead of
  // the tips.
  if (main->GetLevel() >= static_cast<int>(shell::ControlMain::listStrings.size())) {
    main->ShowCanvasLevel();
    return;
  }
  main->SetLevel(main->GetLevel());
  main->DisplayCanvasGameTips();
}

// ---- saving ----

void ControlGame::GameSave(bool clearNo) {
  if (!game_) return;
  // The kept copy is a clone, so later moves in game_ do not change it.
  gameSave_ = game_->Clone();
  levelSave_ = currentLevel();
  LevelProgress progress;
  // The hint counters and the hinted word are stored along with the model, because GameRecover
  // needs them to replay the hints. Whoever changes one of them has to save afterwards.
  progress.level = levelSave_;
  progress.hintCountSave = hintCountSave_;
  progress.magnifiterCountSave = magnifiterCountSave_;
  progress.magnifiterNo = magnifiterNo_;
  progress.completeFlags = completeFlags_;
  levelSave().GameSave(*game_, progress, clearNo);
}

// ---- banner offsets and sparkles ----

void ControlGame::MoveBottomButton(float f) {
  if (gameObjectBottom) {
    if (auto* rect = ui::RectTransform::of(gameObjectBottom.get())) {
      rect->setAnchoredPosition(rect->anchoredPosition() + core::Vector2{0.0f, f});
    }
  }
  shadowY += f;
}

void ControlGame::ResetBottomButton(float f) {
  if (gameObjectBottom) {
    if (auto* rect = ui::RectTransform::of(gameObjectBottom.get())) {
      rect->setAnchoredPosition(rect->anchoredPosition() - core::Vector2{0.0f, f});
    }
  }
  shadowY -= f;
  if (isStart) {
    if (auto* main = mainController()) main->CanvasBack();
  }
}

void ControlGame::PlayItemAnimation(float x, float y, float z, float length) {
  // Without a registered template there is simply no sparkle; the hint that asked for it still
  // takes effect.
  if (gameObjectItem.empty() || !engine::Templates::has(gameObjectItem)) return;
  engine::GameObject* parent = canvasAnimation2.get();
  if (parent == nullptr) {
    if (auto* main = mainController()) parent = main->canvasAnimation2.get();
  }
  engine::GameObject* item = engine::Templates::instantiate(gameObjectItem, parent);
  if (item == nullptr) return;
  item->transform()->setPosition({x, y, z});
  item->setActive(true);
  // The sparkle grows with the given length: 50 gives scale 1, and 100 gives scale 2.
  if (auto* sparkle = item->getComponent<GameObjectItem>()) sparkle->Play(length / 50.0f);
}

// ---- bonus words ----

bool ControlGame::CompareListBonusWords(const std::string& s) const {
  return std::find(listBonusWords.begin(), listBonusWords.end(), s) != listBonusWords.end();
}

// A word already found in this level only gets the shake and its event. A new one raises the
// count, joins the list and is saved, and it may fill the bar.
void ControlGame::CheckBonus() {
  if (!game_) return;
  const std::string t = game_->SelectWord();
  BubbleArea* area = bubbleArea();
  if (CompareListBonusWords(t)) {
    if (auto* button = bonusButton()) button->PlayAnimation();
    if (game_->SelectPoints().Count() > 1) {
      if (auto* text = gameText()) text->PlayAnimationShake();
      if (area != nullptr) area->ShakeSelectPoints(game_->SelectPoints());
    }
    OnBonusExist(t);
  } else {
    ++bonusWordsCount;
    listBonusWords.push_back(t);
    SetTextBonusCount();
    const LevelSave save = levelSave();
    // Saved after SetTextBonusCount, which puts the count back to 0 when the bar fills; saving
    // earlier would store the old full count over it.
    save.SaveBonusWordsCount(bonusWordsCount);
    save.SaveListBonusWords(listBonusWords);
    if (area != nullptr) area->CollectSelectPoints(game_->SelectPoints());
    OnBonusFound(t);
  }
  if (auto* s = sound()) s->PlaySoundFound();
}

// Draws the bar and, when it is full, starts the payout: the button is locked, its animation
// follows after 1 s and the coins after 2 s. The values for the next bar are set and saved
// immediately.
void ControlGame::SetTextBonusCount() {
  // A need of 0 would count as full with no words found and would start a payout.
  if (bonusNeedCount <= 0) return;
  CanvasBonusWord* panel = bonusPanel();
  ButtonBonusWord* button = bonusButton();
  ButtonBounsWord2* second = panel != nullptr ? panel->buttonBonusWord2.get() : nullptr;
  if (panel != nullptr) panel->SetTarget(bonusWordsCount, bonusNeedCount);
  if (bonusWordsCount != 0) {
    if (button != nullptr) button->SetTarget(bonusWordsCount, bonusNeedCount);
    if (second != nullptr) second->SetTarget(bonusWordsCount, bonusNeedCount);
  } else {
    if (button != nullptr) button->SetAmount(bonusWordsCount, bonusNeedCount);
    if (second != nullptr) second->SetAmount(bonusWordsCount, bonusNeedCount);
  }
  if (bonusWordsCount < bonusNeedCount) return;
  // Stays locked until PlayAnimationBonusWords unlocks it 2 s later.
  setButtonInteractable(buttonBonusWord, false);
  invoke("PlayAnimationBonus", 1.0f, &ControlGame::PlayAnimationBonus);
  invoke("PlayAnimationBonusWords", 2.0f, &ControlGame::PlayAnimationBonusWords);
  const LevelSave save = levelSave();
  // The full count has already been handed to the displays above, so they can show the filled bar
  // while the stored count starts over.
  bonusWordsCount = 0;
  save.SaveBonusWordsCount(bonusWordsCount);
  // Raised before the payout, so PlayAnimationBonusWords takes the same 5 off again: from 20 the
  // value becomes 25, and 20 coins are paid. The two numbers have to change together.
  bonusGold += 5;
  save.SaveBonusGold(bonusGold);
  // Only a need of 5 grows by 5, so starting there the bar asks for 5, 10, 20 and then 30 words.
  bonusNeedCount += bonusNeedCount == 5 ? 5 : 10;
  save.SaveBonusNeedCount(bonusNeedCount);
}

void ControlGame::PlayAnimationBonus() {
  if (auto* button = bonusButton()) button->PlayAnimationBonus();
  if (auto* s = sound()) s->PlayBonusFull();
}

void ControlGame::PlayAnimationBonusWords() {
  // The reward before the raise; the burst credits it coin by coin as they land.
  const int reward = bonusGold - 5;
  const core::Vector3 from = buttonBonusWord ? buttonBonusWord->transform()->position() : core::Vector3{};
  if (shell::CoinSpawner* burst = shell::CoinSpawner::Create(from)) {
    burst->SetGold(reward).Play();
  } else if (auto* main = mainController()) {
    // Without the burst template nothing would ever land: the reward must not be lost.
    main->Bonus(reward);
  }
  if (auto* s = sound()) s->PlayCollectCoin();
  setButtonInteractable(buttonBonusWord, true);
  if (auto* panel = bonusPanel()) panel->SetTextBonusGold(bonusGold);
  // Draws the bar again with its new need, including words found since it filled.
  invoke("SetTextBonusCount", 0.5f, &ControlGame::SetTextBonusCount);
}

void ControlGame::InstantiateGold() {
  if (auto* main = mainController()) main->Bonus(services::GameConfig::video_reward_coins);
}

bool ControlGame::IsBoughtWordMean(const std::string& word) const {
  (void)word;
  return false;
}

// ---- boosters ----

void ControlGame::OnClickButtonReset() {
  auto* main = mainController();
  // A tap with no level in play, or after the win, would charge for a board that is gone.
  if (isOperate || !levelInPlay() || main == nullptr) return;
  if (auto* s = sound()) s->PlayClick();
  services::GameAnalytics::LogEvent("TapBoost3");
  // Free uses go first; coins are charged only when none are left.
  const int count = main->GetResetCount();
  if (count > 0) {
    main->SetResetCount(count - 1);
    showCount<ButtonReset>(buttonReset, count - 1);
  } else {
    // A negative price in the configuration becomes 0, so Pay never receives a negative amount.
    const int price = std::max(0, services::GameConfig::shuffle_coins);
    // With too little gold the tap ends here: the click has sounded and the event is sent, but
    // nothing is charged or shuffled.
    if (main->GetGold() < price) return;
    main->Pay(price);
  }
  GameReset();
  if (auto* s = sound()) s->PlayShuffleLetters();
}

void ControlGame::OnClickButtonHint() {
  auto* main = mainController();
  if (isOperate || !levelInPlay() || main == nullptr) return;
  if (auto* s = sound()) s->PlayClick();
  services::GameAnalytics::LogEvent("TapBoost2");
  const int count = main->GetHintCount();
  if (count > 0) {
    main->SetHintCount(count - 1);
    showCount<ButtonHint>(buttonHint, count - 1);
  } else {
    // Comes before the gold check, so the level is stored even when the player cannot pay.
    GameSave(false);
    const int price = std::max(0, services::GameConfig::hint2_coins);
    if (main->GetGold() < price) return;
    main->Pay(price);
  }
  if (auto* text = gameText())
    text->ShowCompleteWordHint(wordsNo_, game_->GetHintIndex(), magnifiterNo_, true);
  // GameRecover repeats this many letter hints, so the count goes up before the save below.
  ++hintCountSave_;
  if (auto* s = sound()) s->PlayHintThunder();
  GameSave(false);
}

void ControlGame::OnClickButtonMagnifier() {
  auto* main = mainController();
  if (isOperate || !levelInPlay() || main == nullptr) return;
  if (auto* s = sound()) s->PlayClick();
  services::GameAnalytics::LogEvent("TapBoost1");
  const int count = main->GetMagnifierCount();
  if (count > 0) {
    main->SetMagnifierCount(count - 1);
    showCount<ButtonMagnifier>(buttonMagnifier, count - 1);
  } else {
    GameSave(false);
    const int price = std::max(0, services::GameConfig::hint_coins);
    if (main->GetGold() < price) return;
    main->Pay(price);
  }
  ShowMagnifier(true);
  ++magnifiterCountSave_;
  if (auto* s = sound()) s->PlayHint();
  // ShowMagnifier has saved already, but with the old count, so the raised one needs its own save.
  GameSave(false);
}

void ControlGame::OnClickButtonRewardVideo() {
  // Unlike the other boosters this one does not ask for a level in play; only isOperate blocks it.
  if (isOperate) return;
  if (auto* s = sound()) s->PlayClick();
  if (auto* main = mainController()) main->ShowRewardVideo(services::RewardRequestSource::CanvasGameReward);
}

void ControlGame::OnClickButtonBonusWord() {
  if (isOperate) return;
  if (auto* s = sound()) s->PlayClick();
  if (auto* panel = bonusPanel()) panel->Open(listBonusWords);
}

void ControlGame::ShowMagnifier(bool anim) {
  if (!levelInPlay()) return;
  // The word is chosen once and kept until it is found or the hints are cleared, so repeated hints
  // go on revealing the same word.
  if (magnifiterNo_ == -1) magnifiterNo_ = game_->GetHintIndex();
  // Still -1 means that the model has no word to offer.
  if (magnifiterNo_ == -1) return;
  const std::optional<BoardPoint> point = game_->Hint(magnifiterNo_);
  BubbleArea* area = bubbleArea();
  if (area != nullptr && anim && point) {
    if (ui::RectTransform* rect = area->GetBubbleRectTransform(*point)) {
      const core::Vector3 at = rect->transform()->position();
      PlayItemAnimation(at.x, at.y, at.z, rect->rect().height);
    }
  }
  // Takes the same road as a tap, so a hint that completes the word also removes it, sets
  // magnifiterNo_ back to -1 and may win the level.
  UpdateSelect();
  GameSave(false);
}

void ControlGame::HintRemove() {
  if (!levelInPlay()) return;
  if (magnifiterNo_ == -1) magnifiterNo_ = game_->GetHintIndex();
  if (magnifiterNo_ == -1) return;
  // Each bubble hint adds one piece, so the word is found within its piece count; a word the limit
  // rejects (more than four pieces) would otherwise restart at its first piece forever.
  std::size_t bound = 1;
  for (const WordData& w : game_->wordExists) {
    // One call more than the word has pieces: 4 pieces allow 5 calls.
    if (w.index == magnifiterNo_) bound = w.pieces().size() + 1;
  }
  // Usually ends before the bound, because finding the word sets magnifiterNo_ to -1. Winning
  // takes the level out of play.
  for (std::size_t i = 0; i < bound && magnifiterNo_ != -1 && levelInPlay(); ++i) ShowMagnifier(true);
  if (magnifiterNo_ != -1 && levelInPlay()) {
    core::Log::warning("[ControlGame] the revealed word was not found by its bubble hints");
  }
}

std::int32_t ControlGame::GetWordShowLength(const std::string& word) {
  // Counts characters and not bytes, so accented or non-Latin letters count once each.
  const auto length = static_cast<std::int32_t>(core::utf8::length(word));
  if (!game_) return length;
  // A found word or a bonus word shows all its letters; only words left can hide theirs.
  const auto left = std::find_if(game_->wordExists.begin(), game_->wordExists.end(),
                                 [&](const WordData& w) { return w.content == word; });
  if (left == game_->wordExists.end()) return length;
  const std::int32_t no = left->index;
  // Asking for a length can change state here: if no word is being hinted, one is chosen and kept.
  if (magnifiterNo_ == -1) magnifiterNo_ = game_->GetHintIndex();
  // The larger of the two kinds of hint decides: 2 letter hints against a model length of 3 give
  // 3. Other words still to be found give 0.
  if (no == magnifiterNo_) return std::max(hintCountSave_, game_->GetHintWordLength());
  return 0;
}

// ---- queries ----

std::optional<GameCore> ControlGame::GetGameCore() const {
  if (!game_) return std::nullopt;
  // The caller gets a copy, so working on it does not disturb the running level.
  return game_->Clone();
}

std::int32_t ControlGame::GetSelectCount() const {
  return game_ ? static_cast<std::int32_t>(game_->SelectPoints().Count()) : 0;
}

std::string ControlGame::GetGuideBubbleWord(BoardPoint point) const {
  if (!game_) return "";
  const BubbleData* piece = game_->FindBubble(point);
  return piece != nullptr ? piece->content : "";
}

std::vector<core::Rect> ControlGame::GetGuideTransform() const {
  std::vector<core::Rect> rects;
  BubbleArea* area = bubbleArea();
  if (!game_ || area == nullptr) return rects;
  const std::int32_t w = game_->GetWordIndex(shell::ControlMain::GuideWord());
  // A first level without the tutorial's word queues no steps.
  if (w == -1) return rects;
  for (const WordData& word : game_->wordDatas) {
    if (word.index != w) continue;
    for (std::size_t k = 0; k < word.pieces().size(); ++k) {
      // A point is the word's index with the piece's index. Pieces without a rect on the board are
      // skipped, so the list can be shorter than the word's piece count.
      if (ui::RectTransform* rect = area->GetBubbleRectTransform({w, static_cast<std::int32_t>(k)})) {
        rects.push_back(rect->worldRect());
      }
    }
  }
  return rects;
}

std::int32_t ControlGame::GetRemovedCount() const {
  if (!game_) return 0;
  // With 5 words in the level and 2 still to find, the result is 3.
  return static_cast<std::int32_t>(game_->wordDatas.size() - game_->wordExists.size());
}

void ControlGame::Shuffle() {
  if (BubbleArea* area = bubbleArea()) area->Shuffle();
}

void ControlGame::GameReset() {
  Shuffle();
}

// Ends the hinted word the way finding it does, and saves so that a resume does not bring the old
// hints back.
void ControlGame::ClearMagnifiter() {
  magnifiterNo_ = -1;
  hintCountSave_ = 0;
  GameSave(false);
}

void ControlGame::ResetButtonBonusWord() {
  if (!buttonBonusWord || !gameObjectBonus) return;
  // The parent comes first, because the local position below is measured from it; zero then puts
  // the button exactly on its home.
  buttonBonusWord->transform()->setParent(gameObjectBonus->transform());
  buttonBonusWord->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
}

}  // namespace tessalo::puzzle
