// The chapter list, its rows and cards, the card pool, the current-level pulse and the chapter coins.
#include "shell/screens/canvas_level.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "services/config/game_config.hpp"
#include "shell/effects/damped_easing.hpp"
#include "shell/localization/localization_manager.hpp"
#include "shell/main/control_main.hpp"
#include "shell/screens/canvas_theme.hpp"
#include "shell/screens/screen_helpers.hpp"

namespace tessalo::shell {

namespace {

// The scale RefreshTexts leaves the screen at: nearly zero, but not zero.
constexpr float kHidden = 0.0001f;
// Damped easing closes in on its target ever more slowly, so a height or position within one unit
// of it is set to the exact target and its easing flag is cleared.
constexpr float kSnap = 1.0f;

engine::GameObject* childNamed(engine::GameObject* root, const std::string& name) {
  if (root == nullptr) return nullptr;
  engine::Transform* t = root->transform()->find(name);
  return t ? t->gameObject() : nullptr;
}

// Hides by alpha and leaves the object active. The colour is written whole, so any tint on the
// image becomes white.
void setImageAlpha(engine::GameObject* root, const char* name, bool shown) {
  if (engine::GameObject* o = childNamed(root, name)) {
    if (auto* image = o->getComponent<ui::Image>()) image->setColor({1.0f, 1.0f, 1.0f, shown ? 1.0f : 0.0f});
  }
}

void setChildText(engine::GameObject* root, const char* name, const std::string& text) {
  if (engine::GameObject* o = childNamed(root, name)) {
    if (auto* t = o->getComponent<ui::Text>()) t->setText(text);
  }
}

std::size_t levelCount() { return ControlMain::listStrings.size(); }

}  // namespace

// ---- LevelPool ----

engine::GameObject* LevelPool::GetObject() {
  // The pool holds handles, so a spare destroyed while it waited reads as null and is passed over.
  // Null comes back only when no live spare is left, and CreateCard then builds a new card.
  while (!pool.empty()) {
    engine::GameObject* card = pool.front().get();
    pool.pop_front();
    if (card != nullptr) return card;
  }
  return nullptr;
}

// The card is switched off while it waits, and CreateCard switches it on again. With three spares
// already held, a fourth card is destroyed.
void LevelPool::SetObject(engine::GameObject* card) {
  if (card == nullptr) return;
  if (pool.size() < kSpares) {
    card->setActive(false);
    pool.emplace_back(card);
  } else {
    engine::GameObject::destroy(card);
  }
}

// ---- ButtonCurrent ----

void ButtonCurrent::awake() {
  if (!imageCurrent) {
    if (engine::GameObject* o = childNamed(gameObject(), "ImageCurrent")) imageCurrent = o->getComponent<ui::Image>();
  }
}

// The pulse starts upward from whatever alpha it has, which is zero after ClearCurrent.
void ButtonCurrent::SetCurrent() {
  isCurrent = true;
  flag = true;
}

// The image is painted clear here because update does nothing once `isCurrent` is false. Zeroing
// alpha and velocity lets the next pulse start from rest.
void ButtonCurrent::ClearCurrent() {
  isCurrent = false;
  alpha = 0.0f;
  velocity = 0.0f;
  if (imageCurrent) imageCurrent->setColor({1.0f, 1.0f, 1.0f, 0.0f});
}

void ButtonCurrent::update() {
  if (!isCurrent) return;
  const float target = flag ? maxAlpha : minAlpha;
  alpha = dampedStep(alpha, target, velocity, smoothTime, engine::Time::deltaTime());
  // Easing may not land exactly on its target, so the direction turns within 0.01 of it: on the
  // way up to 0.5, an alpha of 0.492 already starts the way down.
  if (std::fabs(alpha - target) < 0.01f) flag = !flag;
  if (imageCurrent) imageCurrent->setColor({1.0f, 1.0f, 1.0f, alpha});
}

// ---- ImageChapter ----

ChapterControl* ImageChapter::row() const {
  return chapterControl ? chapterControl->getComponent<ChapterControl>() : nullptr;
}

// CreateCard runs this on fresh and pooled cards alike, so the lists are cleared before they are
// filled. `buttonChapters` gets ten entries even if a child is missing, with an empty handle in
// its place, so indexing by level stays in range.
void ImageChapter::FindParts() {
  engine::GameObject* root = gameObject();
  buttonChapter = childNamed(root, "ButtonChapter");
  buttonChapters.clear();
  for (int k = 0; k < kLevels; ++k) buttonChapters.emplace_back(childNamed(root, "ButtonLevel" + std::to_string(k)));
  imageBackgrounds.clear();
  if (engine::GameObject* decorations = childNamed(root, "Decorations")) {
    for (engine::GameObject* d : decorations->children()) imageBackgrounds.emplace_back(d);
  }
  // A pooled card comes through here again; wiring it twice would run each tap twice.
  if (wired_) return;
  wired_ = true;
  engine::Handle<ImageChapter> self(this);
  screens::onClick(buttonChapter, [self] {
    if (self) self->OnClickChapter();
  });
  for (int k = 0; k < kLevels; ++k) {
    // Only the button's index is captured. The chapter is read at the time of the tap, so the same
    // handler serves whatever chapter the card shows next.
    screens::onClick(buttonChapters[static_cast<std::size_t>(k)], [self, k] {
      if (self) self->OnClickLevel(k);
    });
  }
}

// `i` counts from zero: 2 gives the range "21-30" and, through RefreshText, the chapter number 3.
// FindParts must have run first, as the texts are written to the children it found.
void ImageChapter::SetChapter(int i) {
  chapter = i;
  setChildText(buttonChapter.get(), "TextChapterNo", std::to_string(10 * i + 1) + "-" + std::to_string(10 * i + 10));
  RefreshText();
}

void ImageChapter::RefreshText() {
  buttonChapterText1 = LocalizationManager::Instance().GetText("Chapter") + " " + std::to_string(chapter + 1);
  setChildText(buttonChapter.get(), "TextChapter", buttonChapterText1);
  for (int k = 0; k < kLevels; ++k) {
    const std::size_t level = static_cast<std::size_t>(10 * chapter + k);
    // A level past the list has no tip and no number to show.
    std::string text;
    if (chapter >= 0 && level < levelCount()) {
      text = std::to_string(level + 1) + ": " + std::string(ControlMain::listStrings.tip(level));
    }
    // The text is stored for locked levels too, so lockButton can show it on unlocking without
    // another lookup.
    buttonChaptersTexts[static_cast<std::size_t>(k)] = text;
    if (buttonUnlocks[static_cast<std::size_t>(k)])
      setChildText(buttonChapters[static_cast<std::size_t>(k)].get(), "Text", text);
  }
}

// A level past the end of the list stays locked whatever the caller asks: with 95 levels, buttons
// 5 to 9 of chapter 9 cannot be opened. The text comes from the stored captions, so SetChapter has
// to run before the locks are applied.
void ImageChapter::lockButton(int k, bool locked) {
  const std::size_t level = static_cast<std::size_t>(10 * chapter + k);
  if (chapter < 0 || level >= levelCount()) locked = true;
  engine::GameObject* button = buttonChapters[static_cast<std::size_t>(k)].get();
  buttonUnlocks[static_cast<std::size_t>(k)] = !locked;
  setChildText(button, "Text", locked ? std::string() : buttonChaptersTexts[static_cast<std::size_t>(k)]);
  setImageAlpha(button, "ImageUnlock", locked);
  if (auto* b = button ? button->getComponent<ui::Button>() : nullptr) b->setInteractable(!locked);
}

void ImageChapter::SetLockAll() {
  setImageAlpha(buttonChapter.get(), "ImageUnlock", true);
  for (int k = 0; k < kLevels; ++k) lockButton(k, true);
  setImageAlpha(buttonChapter.get(), "ImageMedal", false);
}

void ImageChapter::SetUnlockAll() {
  setImageAlpha(buttonChapter.get(), "ImageUnlock", false);
  for (int k = 0; k < kLevels; ++k) lockButton(k, false);
  setImageAlpha(buttonChapter.get(), "ImageMedal", true);
}

// `u` is the last open button, counted from zero and included: 3 opens buttons 0 to 3 and locks 4
// to 9. The chapter itself shows as unlocked, but without its medal.
void ImageChapter::SetLock(int u) {
  setImageAlpha(buttonChapter.get(), "ImageUnlock", false);
  for (int k = 0; k < kLevels; ++k) lockButton(k, k > u);
  setImageAlpha(buttonChapter.get(), "ImageMedal", false);
}

// Marks one button and clears the others. An index outside 0 to 9 matches none, which is how
// ClearCurrentAll uses -1.
void ImageChapter::SetCurrent(int i) {
  for (int k = 0; k < kLevels; ++k) {
    auto* pulse = screens::on<ButtonCurrent>(buttonChapters[static_cast<std::size_t>(k)]);
    if (pulse == nullptr) continue;
    if (k == i) {
      pulse->SetCurrent();
    } else {
      pulse->ClearCurrent();
    }
  }
}

void ImageChapter::ClearCurrentAll() { SetCurrent(-1); }

// `height` is what update eases from, so it has to change together with the rectangle.
void ImageChapter::setHeight(float h) {
  height = h;
  if (auto* rt = ui::RectTransform::of(this)) rt->setSizeDelta({rt->sizeDelta().x, h});
}

// The level buttons come on at once, so they are there while the card grows; update brings the
// height up to 1200.
void ImageChapter::Expand() {
  isExpand = true;
  targetHeight = kChapterOpen;
  flag1 = true;
  if (ChapterControl* r = row()) r->SetIsExpand(true);
  SetActiveAll(true);
}

// Clearing `flag1` stops an easing already under way, which would otherwise carry on from the
// height set here.
void ImageChapter::ExpandNow() {
  isExpand = true;
  targetHeight = kChapterOpen;
  flag1 = false;
  setHeight(kChapterOpen);
  if (ChapterControl* r = row()) r->SetIsExpand(true);
  SetActiveAll(true);
}

// The level buttons stay on while the card shrinks. Update turns them off when the height reaches
// 180.
void ImageChapter::Collapse() {
  isExpand = false;
  targetHeight = kChapterClosed;
  flag1 = true;
  if (ChapterControl* r = row()) r->SetIsExpand(false);
}

void ImageChapter::CollapseNow() {
  isExpand = false;
  targetHeight = kChapterClosed;
  flag1 = false;
  setHeight(kChapterClosed);
  if (ChapterControl* r = row()) r->SetIsExpand(false);
  SetActiveAll(false);
}

// The header button is left out, so a closed card can still be tapped open.
void ImageChapter::SetActiveAll(bool flag) {
  if (auto* mask = getComponent<ui::Mask>()) mask->setEnabled(flag);
  for (const auto& d : imageBackgrounds) screens::setActive(d, flag);
  for (const auto& b : buttonChapters) screens::setActive(b, flag);
}

void ImageChapter::SetTargetPosition(core::Vector2 p) {
  targetPosition = p;
  flag2 = true;
}

void ImageChapter::MoveUp() { SetTargetPosition(targetPosition + core::Vector2{0.0f, kChapterPush}); }
void ImageChapter::MoveDown() { SetTargetPosition(targetPosition - core::Vector2{0.0f, kChapterPush}); }

void ImageChapter::update() {
  const float dt = engine::Time::deltaTime();
  if (flag1) {
    float h = dampedStep(height, targetHeight, velocity, smoothTime, dt);
    if (std::fabs(h - targetHeight) < kSnap) {
      h = targetHeight;
      flag1 = false;
    }
    setHeight(h);
    // This can run only on the frame the easing ends, since `flag1` was set on entry to the block.
    if (!flag1 && targetHeight == kChapterClosed) SetActiveAll(false);
  }
  if (flag2) {
    auto* rt = ui::RectTransform::of(this);
    if (rt == nullptr) return;
    core::Vector2 p = dampedStep(rt->anchoredPosition(), targetPosition, velocityV3, smoothTime, dt);
    if (std::fabs(p.y - targetPosition.y) < kSnap) {
      p = targetPosition;
      flag2 = false;
    }
    rt->setAnchoredPosition(p);
  }
}

// The card changes its own state first, then the list moves the other rows. SetExpand skips this
// chapter when it looks for an open one to close, so the card is not shut again.
void ImageChapter::OnClickChapter() {
  if (ControlMain* main = screens::mainOf(controlMain)) main->PlaySoundClick();
  auto* list = screens::on<CanvasLevel>(canvasLevel);
  if (isExpand) {
    Collapse();
    if (list) list->SetCollapse(chapter);
  } else {
    Expand();
    if (list) list->SetExpand(chapter);
  }
}

void ImageChapter::OnClickLevel(int k) {
  // The lock flags are checked here as well as on the button, so a call for a locked or missing
  // level goes no further.
  if (k < 0 || k >= kLevels || !buttonUnlocks[static_cast<std::size_t>(k)]) return;
  ControlMain* main = screens::mainOf(controlMain);
  if (main == nullptr) return;
  main->PlaySoundClick();
  // The level is counted from zero over the whole list: button 4 of chapter 2 is level 24, shown
  // to the player as 25. It is set before the tips screen opens.
  main->SetLevel(10 * chapter + k);
  main->DisplayCanvasGameTips();
}

// ---- ChapterControl ----

CanvasLevel* ChapterControl::list() const { return screens::on<CanvasLevel>(canvasLevel); }
ImageChapter* ChapterControl::card() const { return screens::on<ImageChapter>(imageChapter); }

// The push is added to the target, not to the present position, so pushes that arrive during a
// move still add up exactly: one up and one down cancel out even if the row has not moved yet.
void ChapterControl::MoveUp() {
  targetPosition.y += kChapterPush;
  flag2 = true;
}

void ChapterControl::MoveDown() {
  targetPosition.y -= kChapterPush;
  flag2 = true;
}

// The target is set to the new position and `flag2` is cleared, or update would ease the row back
// toward its old target.
void ChapterControl::MoveUpNow() {
  if (auto* rt = ui::RectTransform::of(this)) {
    rt->setAnchoredPosition(rt->anchoredPosition() + core::Vector2{0.0f, kChapterPush});
    targetPosition = rt->anchoredPosition();
  }
  flag2 = false;
}

void ChapterControl::MoveDownNow() {
  if (auto* rt = ui::RectTransform::of(this)) {
    rt->setAnchoredPosition(rt->anchoredPosition() - core::Vector2{0.0f, kChapterPush});
    targetPosition = rt->anchoredPosition();
  }
  flag2 = false;
}

// A status of -1 matches no case and leaves the card's locks as they are.
void ChapterControl::applyLock(ImageChapter* c) const {
  if (c == nullptr) return;
  switch (unlockStatus) {
    case 0: c->SetLockAll(); break;
    case 1: c->SetLock(unlock); break;
    case 2: c->SetUnlockAll(); break;
    default: break;
  }
}

// The state is kept on the row because the card may be absent. With no card, applyLock returns,
// and CreateCard applies the stored state later. SetLock, SetUnlockAll and SetCurrent rely on the
// same scheme.
void ChapterControl::SetLockAll() {
  unlockStatus = 0;
  applyLock(card());
}

void ChapterControl::SetLock(int i) {
  unlockStatus = 1;
  unlock = i;
  applyLock(card());
}

void ChapterControl::SetUnlockAll() {
  unlockStatus = 2;
  applyLock(card());
}

void ChapterControl::SetCurrent(int i) {
  isCurrent = true;
  currentCount = i;
  if (ImageChapter* c = card()) c->SetCurrent(i);
}

void ChapterControl::ClearCurrentAll() {
  isCurrent = false;
  if (ImageChapter* c = card()) c->ClearCurrentAll();
}

bool ChapterControl::inBand() const {
  const float y = viewHeight(view.get(), gameObject());
  return y > bottom && y < top;
}

// Acts only when the row enters or leaves the band, so a row that stays inside keeps its card and
// one that stays outside costs only the height check.
void ChapterControl::CheckBand() {
  if (inBand()) {
    if (!imageChapter) CreateCard();
  } else if (imageChapter) {
    ReleaseCard();
  }
}

// The order matters: the card needs its row before ExpandNow or CollapseNow reports back to it,
// its parts before SetChapter writes to them, and its captions before applyLock shows them.
void ChapterControl::CreateCard() {
  CanvasLevel* owner = list();
  // A spare is taken first; the template is used when the pool is empty or there is no list.
  engine::GameObject* made = owner && owner->lp ? owner->lp->GetObject() : nullptr;
  if (made == nullptr) made = engine::Templates::instantiate(imageObject, gameObject());
  if (made == nullptr) return;
  made->setParent(gameObject(), false);
  if (auto* rt = ui::RectTransform::of(made)) rt->setAnchoredPosition({0.0f, 0.0f});
  imageChapter = made;
  ImageChapter* c = made->getComponent<ImageChapter>();
  if (c != nullptr) {
    c->canvasLevel = canvasLevel;
    if (owner) c->controlMain = owner->controlMain;
    c->SetChapterControl(gameObject());
    c->FindParts();
    // A pooled card keeps the last chapter's marks until this one's are applied.
    c->buttonUnlocks.assign(ImageChapter::kLevels, false);
    c->SetChapter(chapter);
    if (isCurrent) {
      c->SetCurrent(currentCount);
    } else {
      c->ClearCurrentAll();
    }
    if (isExpand) {
      // The immediate forms are used so that a card scrolled into view appears at its final height
      // instead of growing or shrinking there.
      c->ExpandNow();
    } else {
      c->CollapseNow();
    }
    applyLock(c);
    if (unlockStatus < 0) {
      // No lock state: the level texts still show, but no level is entered from this card.
      for (int k = 0; k < ImageChapter::kLevels; ++k) {
        setChildText(c->buttonChapters[static_cast<std::size_t>(k)].get(), "Text",
                     c->buttonChaptersTexts[static_cast<std::size_t>(k)]);
      }
    }
  }
  made->setActive(true);
}

// The handle is cleared first, so the row counts as empty whether the card is pooled or destroyed.
void ChapterControl::ReleaseCard() {
  engine::GameObject* c = imageChapter.get();
  imageChapter = nullptr;
  if (c == nullptr) return;
  if (CanvasLevel* owner = list(); owner && owner->lp) {
    // The spare moves under the list's own object; left under the row, it would go when
    // RefreshTexts destroys that row.
    c->setParent(owner->gameObject(), false);
    owner->lp->SetObject(c);
  } else {
    engine::GameObject::destroy(c);
  }
}

void ChapterControl::RefreshTexts() {
  if (ImageChapter* c = card()) c->RefreshText();
}

void ChapterControl::update() {
  // With `flag1` off the row neither makes nor releases a card, but it can still finish a move.
  if (flag1) CheckBand();
  if (flag2) {
    auto* rt = ui::RectTransform::of(this);
    if (rt == nullptr) return;
    core::Vector2 p = dampedStep(rt->anchoredPosition(), targetPosition, velocityV3, smoothTime, engine::Time::deltaTime());
    if (std::fabs(p.y - targetPosition.y) < kSnap) {
      p = targetPosition;
      flag2 = false;
    }
    rt->setAnchoredPosition(p);
  }
}

// ---- CanvasLevel ----

void CanvasLevel::awake() {
  // Handles that are already set are kept. `rect` comes first because the scroll view is looked up
  // on its object.
  if (!rect) rect = ui::RectTransform::of(this);
  if (!planeRect && imagePlane) planeRect = ui::RectTransform::of(imagePlane.get());
  if (!scroll && rect) scroll = rect->gameObject()->getComponent<ui::ScrollRect>();
  // The pool lives as long as the list, so a card is never handed to a missing pool.
  if (lp == nullptr) lp = &ownPool_;
}

// The built-in pool is a member and ends with this component; a pool set from elsewhere is left
// alone.
void CanvasLevel::onDestroy() {
  if (lp == &ownPool_) lp = nullptr;
}

// Gives null for an index out of range and for an object without a row component, so callers test
// each result.
ChapterControl* CanvasLevel::row(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= chapters.size()) return nullptr;
  return screens::on<ChapterControl>(chapters[static_cast<std::size_t>(i)]);
}

int CanvasLevel::liveCards() const {
  int n = 0;
  for (int i = 0; i < static_cast<int>(chapters.size()); ++i) {
    if (auto* r = row(i); r != nullptr && r->imageChapter) ++n;
  }
  return n;
}

// Ten chapters need 3270 open and 2250 closed. The difference, 1020, equals `kChapterPush`: the
// plane has room for one open chapter at a time.
float CanvasLevel::openHeight() const { return static_cast<float>(chapterCount) * kChapterRowStep + 1170.0f; }
float CanvasLevel::closedHeight() const { return static_cast<float>(chapterCount) * kChapterRowStep + 150.0f; }

bool CanvasLevel::takesTouches() const { return scroll && scroll->enabled(); }

// The scroll view and the group's raycasts are switched together, so neither drags nor taps get in
// while the rows or the plane are moving.
void CanvasLevel::setTouches(bool on) {
  if (scroll) scroll->setEnabled(on);
  if (rect) {
    if (auto* group = rect->gameObject()->getComponent<ui::CanvasGroup>()) group->blocksRaycasts = on;
  }
}

void CanvasLevel::RefreshTexts(int chapter, int) {
  if (!planeRect) return;
  // Chapters past the level list have nothing to show.
  const int available = static_cast<int>((levelCount() + ImageChapter::kLevels - 1) / ImageChapter::kLevels);
  // The count of chapters is rounded up, so 95 levels fill ten, the last one only in part. A
  // request for 20 is then cut to 10, and a negative one to 0.
  chapterCount = std::clamp(chapter, 0, available);
  setScreenScale(this, 1.0f);
  // New rows are placed at closed spacing, so the old rows have to be back there first, without
  // easing.
  SetCollapseAllNow();
  std::vector<engine::Handle<engine::GameObject>> kept;
  for (const auto& object : chapters) {
    auto* r = screens::on<ChapterControl>(object);
    if (r != nullptr && r->chapter < chapterCount) {
      r->RefreshTexts();
      kept.push_back(object);
    } else if (object) {
      engine::GameObject::destroy(object.get());
    }
  }
  chapters = std::move(kept);
  // Rows that were kept come first, so `i` serves as both the position in `chapters` and the
  // chapter number. SetExpand and SetCollapse depend on the two being equal.
  for (int i = static_cast<int>(chapters.size()); i < chapterCount; ++i) {
    engine::GameObject* made = engine::Templates::instantiate(chapterControl, planeRect->gameObject());
    if (made == nullptr) break;
    auto* rt = ui::RectTransform::of(made);
    auto* r = made->getComponent<ChapterControl>();
    // Row `i` sits `i` steps below the template's own position: row 3 is 630 lower.
    if (rt != nullptr) rt->setAnchoredPosition(rt->anchoredPosition() - core::Vector2{0.0f, kChapterRowStep * static_cast<float>(i)});
    if (r != nullptr) {
      // Later pushes add to this target; without it the first one would start from the default
      // target instead of the row's place.
      if (rt != nullptr) r->SetTargetPosition(rt->anchoredPosition());
      r->canvasLevel = gameObject();
      r->imageObject = imageChapter;
      r->view = rect;
      r->SetChapter(i);
      r->SetIsExpand(false);
      r->SetTop(top);
      r->SetBottom(bottom);
    }
    made->setActive(true);
    chapters.emplace_back(made);
  }
  SetImagePlaneHeight(false);
  setScreenScale(this, kHidden);
}

// Applies the size at once. The shift is half the growth: going from 2250 to 3270 moves the plane
// down by 510. Both height fields are set to the same value, so they agree with the rectangle.
void CanvasLevel::SetImagePlaneHeight(bool open) {
  if (!planeRect) return;
  const float h = open ? openHeight() : closedHeight();
  const float old = planeRect->sizeDelta().y;
  planeRect->setSizeDelta({planeRect->sizeDelta().x, h});
  // The plane's top stays where it is.
  planeRect->setAnchoredPosition(planeRect->anchoredPosition() - core::Vector2{0.0f, (h - old) / 2.0f});
  planeHeight = h;
  planeHeigetTarget = h;
}

// Sets only the targets, and update does the moving. Touches stay off until both the size and the
// position have arrived.
void CanvasLevel::SetImagePlaneHeightAutoMove(bool open) {
  if (!planeRect) return;
  const float h = open ? openHeight() : closedHeight();
  planeHeigetTarget = h;
  planeHeight = planeRect->sizeDelta().y;
  planeTarget = planeRect->anchoredPosition() - core::Vector2{0.0f, (h - planeHeight) / 2.0f};
  planeAutoMove = true;
  planeAutoSize = true;
  setTouches(false);
}

// Closes the chapter that was open, then makes room below chapter `no`. With chapter 1 open and 3
// tapped, the rows from 2 on go up by 1020 and those from 4 on come down again, so only rows 2 and
// 3 end up elsewhere.
void CanvasLevel::SetExpand(int no) {
  SetImagePlaneHeightAutoMove(true);
  for (int i = 0; i < static_cast<int>(chapters.size()); ++i) {
    ChapterControl* r = row(i);
    if (i == no || r == nullptr || !r->IsExpand()) continue;
    // Collapse on the card also clears the row's flag. A row scrolled out of the band has no card,
    // so the flag is cleared directly.
    if (ImageChapter* c = r->card()) {
      c->Collapse();
    } else {
      r->SetIsExpand(false);
    }
    for (int k = i + 1; k < static_cast<int>(chapters.size()); ++k) {
      if (ChapterControl* after = row(k)) after->MoveUp();
    }
    // One chapter at most is open besides `no`, so the search ends here.
    break;
  }
  for (int k = no + 1; k < static_cast<int>(chapters.size()); ++k) {
    if (ChapterControl* after = row(k)) after->MoveDown();
  }
  if (rect) {
    const float h = rect->rect().height;
    const float open = openHeight();
    // Brings the tapped chapter toward the top of the view, but not so far that the plane's end
    // rises above the view's bottom. With a view of 1600 and a plane of 3270, chapter 2 gives -835
    // + 420 = -415, while chapter 9 would give 1055 and is held at 835.
    const float y = std::min(h / 2.0f - open / 2.0f + static_cast<float>(no) * kChapterRowStep, open / 2.0f - h / 2.0f);
    planeTarget.y = y;
  }
  planeAutoMove = true;
  setTouches(false);
}

// The plane takes its closed height at once, while the card and the rows below it ease. The card
// has already cleared its row's flag by the time OnClickChapter calls this.
void CanvasLevel::SetCollapse(int no) {
  SetImagePlaneHeight(false);
  for (int k = no + 1; k < static_cast<int>(chapters.size()); ++k) {
    if (ChapterControl* after = row(k)) after->MoveUp();
  }
}

// The same closing without easing: the rows below jump by 1020, and a row without a card only has
// its flag cleared.
void CanvasLevel::SetCollapseAllNow() {
  SetImagePlaneHeight(false);
  for (int i = 0; i < static_cast<int>(chapters.size()); ++i) {
    ChapterControl* r = row(i);
    if (r == nullptr || !r->IsExpand()) continue;
    if (ImageChapter* c = r->card()) {
      c->CollapseNow();
    } else {
      r->SetIsExpand(false);
    }
    for (int k = i + 1; k < static_cast<int>(chapters.size()); ++k) {
      if (ChapterControl* after = row(k)) after->MoveUpNow();
    }
    break;
  }
}

void CanvasLevel::update() {
  if (!planeRect || !(planeAutoMove || planeAutoSize)) return;
  const float dt = engine::Time::deltaTime();
  // Stays true only if neither easing is still running. Size and position may finish on different
  // frames, and touches return with the later one.
  bool done = true;
  if (planeAutoSize) {
    float h = dampedStep(planeRect->sizeDelta().y, planeHeigetTarget, velocuty, smoothTime, dt);
    if (std::fabs(h - planeHeigetTarget) < kSnap) {
      h = planeHeigetTarget;
      planeAutoSize = false;
    } else {
      done = false;
    }
    planeRect->setSizeDelta({planeRect->sizeDelta().x, h});
    planeHeight = h;
  }
  if (planeAutoMove) {
    core::Vector2 p = dampedStep(planeRect->anchoredPosition(), planeTarget, velocityV3, smoothTime, dt);
    if (std::fabs(p.y - planeTarget.y) < kSnap) {
      p = planeTarget;
      planeAutoMove = false;
    } else {
      done = false;
    }
    planeRect->setAnchoredPosition(p);
  }
  if (done) setTouches(true);
}

// Rows start watching their bands 0.4 seconds later, and the list takes no touches until then.
void CanvasLevel::EnableAutoAll() {
  setTouches(false);
  invoke("EnableAutoAllInvoke", 0.4f, &CanvasLevel::EnableAutoAllInvoke);
}

void CanvasLevel::EnableAutoAllInvoke() {
  for (int i = 0; i < static_cast<int>(chapters.size()); ++i) {
    if (ChapterControl* r = row(i)) r->SetFlag1(true);
  }
  setTouches(true);
}

void CanvasLevel::DisableAutoAll() {
  // A pending start is cancelled first, or it would switch the rows on again after this call.
  cancelInvoke("EnableAutoAllInvoke");
  for (int i = 0; i < static_cast<int>(chapters.size()); ++i) {
    if (ChapterControl* r = row(i)) r->SetFlag1(false);
  }
}

// Half of `f` goes into the position because the size changes about the middle: with 100, the view
// loses 100 in height and rises by 50, so its top edge stays and its bottom edge comes up. A call
// with the same value negated undoes it.
void CanvasLevel::MoveBottomButton(float f) {
  if (!rect) return;
  rect->setAnchoredPosition(rect->anchoredPosition() + core::Vector2{0.0f, f / 2.0f});
  rect->setSizeDelta(rect->sizeDelta() - core::Vector2{0.0f, f});
}

void CanvasLevel::ResetBottomButton(float f) { MoveBottomButton(-f); }

// ---- ChapterCoins ----

void ChapterCoins::onEnable() {
  // The text is written on the first enable only; later ones keep it.
  if (shown_) return;
  shown_ = true;
  if (auto* text = getComponent<ui::Text>()) text->setText(std::to_string(services::GameConfig::chapter_reward_coins));
}

}  // namespace tessalo::shell
