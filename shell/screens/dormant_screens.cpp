// Builders of the screens no path of play opens: cream cards on the game's dark glass, its fonts and
// its gold, so that they look like the rest of the game when a test puts them on show.
#include "shell/screens/dormant_screens.hpp"

#include <string>
#include <utility>

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "shell/colors/background_looks.hpp"
#include "shell/effects/text_alpha.hpp"
#include "shell/effects/ui_alpha.hpp"
#include "shell/localization/text_localization.hpp"
#include "shell/main/canvas_background.hpp"
#include "shell/main/control_main.hpp"
#include "shell/scenes/scene_parts.hpp"
#include "shell/screens/canvas_language.hpp"
#include "shell/screens/canvas_level.hpp"
#include "shell/screens/canvas_theme.hpp"

namespace tessalo::shell::dormant_screens {

namespace {

using core::Color;
using core::Vector2;
using engine::GameObject;
using scenes::addImage;
using scenes::addText;
using scenes::makeRect;
using scenes::makeStretched;

// Builds four screens and their list items as object trees in code. The list items are registered
// under paths as builder functions, and the theme and chapter controllers are handed those paths,
// so the templates must be registered before a list is filled. Each screen builder makes a canvas,
// adds the visible parts and a controller component, and fills the controller's fields with the
// objects just made. BuildAll runs the builders in the order their links need, the theme screen
// before the price dialog that points at it.
const Color kInk(0.2f, 0.22f, 0.35f, 1.0f);
const Color kGold(1.0f, 0.9f, 0.55f, 1.0f);
const Color kGlass(0.05f, 0.06f, 0.1f, 0.96f);
// Three slots of 360 fill the 1080 theme plane exactly; themeCard uses the same width, so a card
// and its slot match.
constexpr float kSlotWidth = 360.0f;
constexpr float kCardWidth = 1000.0f;

// The canvas layout places a root canvas when it wakes, so the screen's own scale is set once it has.
class ScaledAway final : public engine::Component {
 protected:
  void start() override { setScreenScale(this, kHidden); }
};

// Panels and pills keep their rounded corners at any size.
ui::Image* sliced(ui::Image* image) {
  image->type = ui::Image::Type::Sliced;
  return image;
}

// Puts the pivot on the middle of the top edge, so the position names that edge and a change of
// height grows the object downward while its head stays put.
void topPivot(GameObject* o) { ui::RectTransform::of(o)->setPivot({0.5f, 1.0f}); }

ui::Text* localized(GameObject* o, const std::string& key, int size, Color color, bool bold) {
  ui::Text* text = addText(o, key, size, color, bold);
  o->addComponent<TextLocalization>()->key = key;
  return text;
}

// A screen on its own canvas, scaled to nothing, with the dark glass over the game and a title.
GameObject* screenRoot(const std::string& name, const std::string& titleKey) {
  ui::Canvas* canvas = scenes::makeCanvas(name, kOrderScreen);
  GameObject* root = canvas->gameObject();
  // The last argument makes the glass a raycast target, so taps between the screen's controls stop
  // here instead of reaching the game behind.
  addImage(makeStretched("Glass", root), "white", kGlass, true);
  // An empty key means no title; BuildCanvasLanguage uses that, since it lays out a header of its
  // own.
  if (!titleKey.empty()) {
    GameObject* title = makeRect("Title", root, {0.5f, 1.0f}, {0.0f, -150.0f}, {900.0f, 120.0f});
    localized(title, titleKey, 84, kGold, true)->shadow = true;
  }
  root->addComponent<ScaledAway>();
  return root;
}

// The scroll view under the title: clipped, dragged up and down.
GameObject* scrollView(GameObject* root, GameObject** plane, float planeWidth) {
  GameObject* view = makeRect("Scroll", root, {0.5f, 0.5f}, {0.0f, -130.0f}, {1080.0f, 1620.0f});
  // Fully transparent, yet a raycast target: it gives a drag something to hit in the gaps between
  // the items, and the mask a shape to clip to.
  addImage(view, "white", Color(1.0f, 1.0f, 1.0f, 0.0f), true);
  view->addComponent<ui::Mask>()->showMaskGraphic = false;
  view->addComponent<ui::CanvasGroup>();
  auto* scroll = view->addComponent<ui::ScrollRect>();
  *plane = makeRect("ImagePlane", view, {0.5f, 0.5f}, {0.0f, 0.0f}, {planeWidth, 1620.0f});
  scroll->content = ui::RectTransform::of(*plane);
  return view;
}

// An empty place in the theme list: it holds only the paths of the two templates that can fill it.
// themeCard builds both at 360 by 628, so either fits without resizing.
GameObject* buildThemeSlot(GameObject* parent) {
  GameObject* slot = makeRect("ThemeControl", parent, {0.0f, 1.0f}, {kSlotWidth / 2.0f, -60.0f}, {kSlotWidth, 628.0f});
  topPivot(slot);
  auto* control = slot->addComponent<ThemeControl>();
  control->ButtonObject = kThemeButton;
  control->ComingSoon = kComingSoon;
  return slot;
}

// Shared body of the two theme cards. The face is 24 smaller than the root each way, 336 by 604 in
// 360 by 628, so cards in touching slots still show a gap of 24.
GameObject* themeCard(GameObject* parent, const char* name) {
  GameObject* root = makeRect(name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {kSlotWidth, 628.0f});
  GameObject* frame = makeRect("Frame", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {kSlotWidth - 24.0f, 604.0f});
  ui::Image* face = sliced(addImage(frame, "panel_white", Color::white(), true));
  auto* button = root->addComponent<ui::Button>();
  button->targetGraphic = face;
  return root;
}

// Stores the parts that differ from theme to theme in ButtonTheme and leaves picture, name and
// price blank; those handles are how they get their content.
GameObject* buildThemeButton(GameObject* parent) {
  GameObject* root = themeCard(parent, "ButtonTheme");
  auto* theme = root->addComponent<ButtonTheme>();
  GameObject* picture = makeRect("ImageTheme", root, {0.5f, 1.0f}, {0.0f, -232.0f}, {300.0f, 404.0f});
  theme->ImageTheme = addImage(picture, "");
  GameObject* lock = makeRect("ImageUnlock", picture, {0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 130.0f});
  theme->ImageUnlock = addImage(lock, "icon_lock");
  GameObject* current = makeRect("ImageCurrent", root, {1.0f, 1.0f}, {-52.0f, -52.0f}, {78.0f, 78.0f});
  theme->ImageCurrent = addImage(current, "icon_check");
  GameObject* mark = makeRect("ImageNew", root, {0.0f, 1.0f}, {52.0f, -52.0f}, {78.0f, 78.0f});
  theme->ImageNew = addImage(mark, "icon_star");
  GameObject* name = makeRect("TextName", root, {0.5f, 0.0f}, {0.0f, 130.0f}, {320.0f, 60.0f});
  theme->TextName = addText(name, "", 44, kInk, true);
  GameObject* level = makeRect("TextLevel", root, {0.5f, 0.0f}, {0.0f, 82.0f}, {320.0f, 44.0f});
  theme->TextLevel = addText(level, "", 30, Color(0.35f, 0.37f, 0.5f, 1.0f));
  level->addComponent<TextLocalization>()->key = "Reach Level";
  GameObject* coin = makeRect("ImageGold", root, {0.5f, 0.0f}, {-48.0f, 36.0f}, {44.0f, 44.0f});
  addImage(coin, "coin");
  GameObject* price = makeRect("TextPrice", root, {0.5f, 0.0f}, {28.0f, 36.0f}, {120.0f, 48.0f});
  theme->TextPrice = addText(price, "", 36, Color(0.75f, 0.5f, 0.08f, 1.0f), true);
  theme->TextPrice->alignment = ui::TextAnchor::MiddleLeft;
  return root;
}

GameObject* buildComingSoon(GameObject* parent) {
  GameObject* root = themeCard(parent, "ButtonComing");
  root->getComponent<ui::Button>()->setInteractable(false);
  GameObject* star = makeRect("Icon", root, {0.5f, 0.5f}, {0.0f, 60.0f}, {150.0f, 150.0f});
  addImage(star, "sparkle", kGold);
  GameObject* text = makeRect("TextComing", root, {0.5f, 0.5f}, {0.0f, -90.0f}, {300.0f, 140.0f});
  localized(text, "Coming Soon", 40, kInk, true);
  root->addComponent<ButtonComing>()->textComing = text;
  return root;
}

GameObject* buildChapterRow(GameObject* parent) {
  GameObject* row = makeRect("ChapterControl", parent, {0.5f, 1.0f}, {0.0f, -40.0f}, {kCardWidth, 180.0f});
  topPivot(row);
  row->addComponent<ChapterControl>()->imageObject = kChapterCard;
  return row;
}

// A closed card is 180 high, exactly its header. The first row of level buttons is centred 285
// below the top edge, so the mask cuts the buttons off until the card is made taller, and the top
// pivot keeps the header in place meanwhile.
GameObject* buildChapterCard(GameObject* parent) {
  GameObject* root = makeRect("ImageChapter", parent, {0.5f, 1.0f}, {0.0f, 0.0f}, {kCardWidth, 180.0f});
  topPivot(root);
  sliced(addImage(root, "panel_cream", Color::white(), true));
  root->addComponent<ui::Mask>();
  GameObject* decorations = GameObject::create<ui::RectTransform>("Decorations", root);
  for (int d = 0; d < 2; ++d) {
    // One sparkle on each side, 1110 down: far below the closed card's 180, so they show only on
    // an open one.
    GameObject* spark = makeRect("Sparkle" + std::to_string(d), decorations, {0.5f, 0.5f},
                                 {d == 0 ? -430.0f : 430.0f, -1110.0f}, {70.0f, 70.0f});
    addImage(spark, "sparkle", kGold);
  }
  GameObject* header = makeRect("ButtonChapter", root, {0.5f, 1.0f}, {0.0f, -90.0f}, {kCardWidth, 180.0f});
  ui::Image* headerFace = sliced(addImage(header, "panel_blue", Color::white(), true));
  header->addComponent<ui::Button>()->targetGraphic = headerFace;
  GameObject* title = makeRect("TextChapter", header, {0.0f, 0.5f}, {250.0f, 18.0f}, {420.0f, 80.0f});
  addText(title, "", 54, Color::white(), true)->alignment = ui::TextAnchor::MiddleLeft;
  GameObject* range = makeRect("TextChapterNo", header, {0.0f, 0.5f}, {250.0f, -42.0f}, {420.0f, 50.0f});
  addText(range, "", 36, Color(0.85f, 0.9f, 1.0f, 1.0f))->alignment = ui::TextAnchor::MiddleLeft;
  GameObject* medal = makeRect("ImageMedal", header, {1.0f, 0.5f}, {-90.0f, 0.0f}, {110.0f, 110.0f});
  addImage(medal, "star", kGold);
  GameObject* lock = makeRect("ImageUnlock", header, {1.0f, 0.5f}, {-90.0f, 0.0f}, {100.0f, 100.0f});
  addImage(lock, "icon_lock");
  GameObject* coin = makeRect("ImageCoin", header, {1.0f, 0.5f}, {-300.0f, 0.0f}, {60.0f, 60.0f});
  addImage(coin, "coin");
  GameObject* coins = makeRect("TextCoins", header, {1.0f, 0.5f}, {-200.0f, 0.0f}, {120.0f, 60.0f});
  addText(coins, "", 44, kGold, true)->alignment = ui::TextAnchor::MiddleLeft;
  coins->addComponent<ChapterCoins>();
  // Levels run left to right, then down. Integer division gives two neighbours one row: k 0 and 1
  // sit at y -285, k 2 and 3 at -485. Centres 490 and 200 apart leave 20 between buttons of 470 by
  // 180 both ways.
  for (int k = 0; k < ImageChapter::kLevels; ++k) {
    const float x = k % 2 == 0 ? -245.0f : 245.0f;
    const float y = -285.0f - 200.0f * static_cast<float>(k / 2);
    GameObject* level = makeRect("ButtonLevel" + std::to_string(k), root, {0.5f, 1.0f}, {x, y}, {470.0f, 180.0f});
    ui::Image* face = sliced(addImage(level, "panel_white", Color::white(), true));
    level->addComponent<ui::Button>()->targetGraphic = face;
    GameObject* glow = makeRect("ImageCurrent", level, {0.5f, 0.5f}, {0.0f, 0.0f}, {470.0f, 180.0f});
    addImage(glow, "glow", Color(1.0f, 1.0f, 1.0f, 0.0f));
    GameObject* text = makeRect("Text", level, {0.5f, 0.5f}, {-20.0f, 0.0f}, {400.0f, 150.0f});
    addText(text, "", 38, kInk, true);
    GameObject* levelLock = makeRect("ImageUnlock", level, {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f});
    addImage(levelLock, "icon_lock");
    level->addComponent<ButtonCurrent>();
  }
  // Added last, when the header and the level buttons already exist under the root. No field is
  // filled, unlike ButtonTheme, so child names and numbering are what tells the parts apart; keep
  // them stable.
  root->addComponent<ImageChapter>();
  return root;
}

// Starts at alpha 0 with a UIAlpha beside the image, ready to be faded in. Raycasts are off unless
// asked for, so plain pictures do not catch taps meant for the buttons.
GameObject* fadingImage(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 pos,
                        Vector2 size, bool raycast = false) {
  GameObject* o = makeRect(name, parent, {0.5f, 0.5f}, pos, size);
  sliced(addImage(o, sprite, Color(1.0f, 1.0f, 1.0f, 0.0f), raycast));
  o->addComponent<UIAlpha>();
  return o;
}

GameObject* fadingText(GameObject* parent, const std::string& name, const std::string& key, Vector2 pos, Vector2 size,
                       int fontSize, Color color) {
  GameObject* o = makeRect(name, parent, {0.5f, 0.5f}, pos, size);
  // The colour came by value, so clearing its alpha leaves shared constants such as kInk
  // untouched.
  color.a = 0.0f;
  localized(o, key, fontSize, color, true);
  o->addComponent<TextAlpha>();
  return o;
}

}  // namespace

// Ties each path to the function that builds its object under a given parent. A path already
// present is kept, so both list screens can call this and the earlier registration wins.
void RegisterTemplates() {
  const std::pair<const char*, GameObject* (*)(GameObject*)> templates[] = {
      {kThemeSlot, buildThemeSlot},   {kThemeButton, buildThemeButton}, {kComingSoon, buildComingSoon},
      {kChapterRow, buildChapterRow}, {kChapterCard, buildChapterCard},
  };
  for (const auto& [path, build] : templates) {
    if (!engine::Templates::has(path)) engine::Templates::add(path, build);
  }
}

// Does nothing when the background is null, has no CanvasBackground, or already holds rows, so a
// second call cannot add the themes twice.
void FillThemeTable(GameObject* canvasBackground) {
  auto* table = canvasBackground ? canvasBackground->getComponent<CanvasBackground>() : nullptr;
  if (table == nullptr || !table->configs.empty()) return;
  // After the free theme the price starts at 300 and rises by 100: n 1 gives 300 and level 11, n 2
  // gives 400 and level 21. Both are stored as text.
  for (int n = 0; n < BackgroundLooks::kThemeCount; ++n) {
    // Each theme is the background of ten levels; the first is free.
    table->configs.push_back({std::string(BackgroundLooks::themeNameKey(n)), std::to_string(n == 0 ? 0 : 200 + 100 * n),
                              std::to_string(10 * n + 1), BackgroundLooks::spriteName(n)});
  }
}

GameObject* BuildCanvasTheme(ControlMain& main) {
  RegisterTemplates();
  // A named local, so it lives until the return: the whole tree and the controller's fields are
  // finished inside one batch.
  engine::CreationBatch batch;
  GameObject* root = screenRoot("CanvasTheme", "Themes");
  GameObject* plane = nullptr;
  GameObject* view = scrollView(root, &plane, 1080.0f);
  auto* theme = root->addComponent<CanvasTheme>();
  theme->controlMain = main.gameObject();
  theme->canvasMain = main.canvasMain;
  theme->ImagePlaneTheme = plane;
  theme->ThemeControl = kThemeSlot;
  theme->rect = ui::RectTransform::of(view);
  theme->planeRect = ui::RectTransform::of(plane);
  theme->scroll = view->getComponent<ui::ScrollRect>();
  return root;
}

GameObject* BuildCanvasBuyTheme(ControlMain& main, GameObject* canvasTheme) {
  engine::CreationBatch batch;
  // Order 160 draws the dialog above the theme screen's 150. It needs neither the glass nor the
  // title of screenRoot, so it makes its own canvas and must add ScaledAway itself.
  ui::Canvas* canvas = scenes::makeCanvas("CanvasBuyTheme", kOrderBuyTheme);
  GameObject* root = canvas->gameObject();
  root->addComponent<ScaledAway>();
  auto* dialog = root->addComponent<CanvasBuyTheme>();
  dialog->canvasTheme = canvasTheme;
  dialog->controlMain = main.gameObject();
  dialog->canvasBackground = main.canvasBackground;
  dialog->ImageButton = fadingImage(root, "ImageButton", "white", {0.0f, 0.0f}, {1080.0f, 4000.0f}, true);
  // fadingImage leaves white at alpha 0; black at alpha 0 looks the same now, but makes a fade
  // darken the screen behind the dialog instead of whitening it.
  if (auto* dim = dialog->ImageButton->getComponent<ui::Image>()) dim->setColor({0.0f, 0.0f, 0.0f, 0.0f});
  dialog->ImageLogoBig = fadingImage(root, "ImageLogoBig", "panel_cream", {0.0f, -40.0f}, {820.0f, 760.0f});
  dialog->textTitle = fadingText(root, "TextTitle", "Unlock Theme", {0.0f, 220.0f}, {760.0f, 160.0f}, 60, kInk);
  dialog->ImageGold = fadingImage(root, "ImageGold", "coin", {-80.0f, 10.0f}, {100.0f, 100.0f});
  dialog->TextThemePrice =
      fadingText(root, "TextThemePrice", "Theme Price", {60.0f, 10.0f}, {240.0f, 110.0f}, 72, Color(0.75f, 0.5f, 0.08f, 1.0f));
  if (auto* t = dialog->TextThemePrice->getComponent<ui::Text>()) t->alignment = ui::TextAnchor::MiddleLeft;
  dialog->ButtonYes = fadingImage(root, "ButtonYes", "button_green", {-190.0f, -250.0f}, {330.0f, 140.0f}, true);
  // Off from the start, as the No button is below: neither can be pressed while the dialog is
  // still invisible.
  dialog->ButtonYes->addComponent<ui::Button>()->setInteractable(false);
  dialog->textYes = fadingText(dialog->ButtonYes.get(), "Text", "Yes", {0.0f, 0.0f}, {300.0f, 120.0f}, 56, Color::white());
  dialog->ButtonNo = fadingImage(root, "ButtonNo", "button_red", {190.0f, -250.0f}, {330.0f, 140.0f}, true);
  dialog->ButtonNo->addComponent<ui::Button>()->setInteractable(false);
  dialog->textNo = fadingText(dialog->ButtonNo.get(), "Text", "No", {0.0f, 0.0f}, {300.0f, 120.0f}, 56, Color::white());
  return root;
}

GameObject* BuildCanvasLevel(ControlMain& main) {
  RegisterTemplates();
  engine::CreationBatch batch;
  GameObject* root = screenRoot("CanvasLevel", "Chapter");
  GameObject* plane = nullptr;
  GameObject* view = scrollView(root, &plane, kCardWidth);
  auto* list = root->addComponent<CanvasLevel>();
  list->controlMain = main.gameObject();
  list->chapterControl = kChapterRow;
  list->imageChapter = kChapterCard;
  list->imagePlane = plane;
  list->rect = ui::RectTransform::of(view);
  list->planeRect = ui::RectTransform::of(plane);
  list->scroll = view->getComponent<ui::ScrollRect>();
  // Rows hold a card from well above the view (an open card reaches 1200 down) to just below it.
  list->top = 1620.0f / 2.0f + 1300.0f;
  // Half the 1620 view is 810, so the limits are 2110 and -910: the 1300 added above covers an
  // open card's 1200 with 100 to spare, and 100 is added below.
  list->bottom = -(1620.0f / 2.0f + 100.0f);
  return root;
}

GameObject* BuildCanvasLanguage(ControlMain& main) {
  engine::CreationBatch batch;
  GameObject* root = screenRoot("CanvasLanguage", "");
  GameObject* header = makeRect("ImageText", root, {0.5f, 1.0f}, {0.0f, -170.0f}, {900.0f, 170.0f});
  sliced(addImage(header, "panel_blue"));
  GameObject* title = makeRect("Text", header, {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 150.0f});
  localized(title, "Language", 80, kGold, true)->shadow = true;
  title->addComponent<TextAlpha>()->targetAlpha = 1.0f;
  auto* screen = root->addComponent<CanvasLanguage>();
  screen->textLanguage = title;
  screen->imageText = header;
  const std::pair<SystemLanguage, const char*> languages[] = {
      {SystemLanguage::English, "English"},    {SystemLanguage::French, "Français"},
      {SystemLanguage::German, "Deutsch"},     {SystemLanguage::Spanish, "Español"},
      {SystemLanguage::Italian, "Italiano"},   {SystemLanguage::Portuguese, "Português"},
      {SystemLanguage::Dutch, "Nederlands"},   {SystemLanguage::Swedish, "Svenska"},
      {SystemLanguage::Russian, "Русский"},    {SystemLanguage::Turkish, "Türkçe"},
  };
  int k = 0;
  for (const auto& [language, name] : languages) {
    // Two columns filled left to right: k 0 is at (-230, 520), k 1 at (230, 520) and the last, k
    // 9, at (230, -240). Steps of 460 and 190 leave 30 between buttons of 430 by 160.
    const Vector2 pos{k % 2 == 0 ? -230.0f : 230.0f, 520.0f - 190.0f * static_cast<float>(k / 2)};
    ui::Button* b = scenes::makeButton(std::string("ButtonLanguage") + std::to_string(k), root, {0.5f, 0.5f}, pos,
                                       {430.0f, 160.0f}, "panel_cream");
    GameObject* label = makeRect("Text", b->gameObject(), {0.5f, 0.5f}, {-20.0f, 0.0f}, {340.0f, 120.0f});
    // Plain addText, not localized: each language is written in its own words, so a player can
    // find it whatever language is set.
    addText(label, name, 46, kInk, true);
    GameObject* current = makeRect("Current", b->gameObject(), {1.0f, 0.5f}, {-50.0f, 0.0f}, {60.0f, 60.0f});
    addImage(current, "icon_check");
    current->addComponent<ui::Animator>()->addParameter("Current", ui::Animator::ParameterType::Bool);
    auto* button = b->gameObject()->addComponent<ButtonLanguage>();
    button->language = language;
    button->current = current;
    button->controlMain = main.gameObject();
    // Pushed in table order, so the index in buttons, the number in the object's name and the
    // place in the table agree.
    screen->buttons.emplace_back(b->gameObject());
    ++k;
  }
  return root;
}

// The order counts: canvasTheme is stored before the dialog is built from that handle. Swapped,
// the dialog would be given whatever the handle held before.
void BuildAll(ControlMain& main) {
  FillThemeTable(main.canvasBackground.get());
  main.canvasTheme = BuildCanvasTheme(main);
  main.canvasBuyTheme = BuildCanvasBuyTheme(main, main.canvasTheme.get());
  main.canvasLevel = BuildCanvasLevel(main);
  main.canvasLanguage = BuildCanvasLanguage(main);
}

}  // namespace tessalo::shell::dormant_screens
