// The scene "Game": every screen of play, built in the order their controllers need each other.
//
// Canvas layers by sorting order: background 0, main screen 1, level tips and images-bottom 2, the
// game canvases 3, the top bar 90, the back button bar 100 (-1 while disabled), the animation layers
// 200 and 210, dialogs 302, and the second loading bar 400 over everything until it has filled.
#include "platform/engine/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/particle_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/bonus/bonus_templates.hpp"
#include "puzzle/bonus/canvas_bonus_word.hpp"
#include "puzzle/bonus/button_bonus_word.hpp"
#include "puzzle/bonus/canvas_word.hpp"
#include "puzzle/canvases/canvas_game.hpp"
#include "puzzle/canvases/canvas_game_tips.hpp"
#include "puzzle/canvases/canvas_images_bottom.hpp"
#include "puzzle/canvases/canvas_templates.hpp"
#include "puzzle/game/booster_button.hpp"
#include "puzzle/game/button_reward_video.hpp"
#include "puzzle/game/control_game.hpp"
#include "puzzle/grid/grid_templates.hpp"
#include "puzzle/grid/image_quad.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "services/ads/control_ads.hpp"
#include "puzzle/slots/slot_templates.hpp"
#include "shell/effects/canvas_alpha.hpp"
#include "shell/guide/guide_templates.hpp"
#include "shell/effects/ui_alpha.hpp"
#include "shell/input/canvas_black.hpp"
#include "shell/input/canvas_black2.hpp"
#include "shell/input/control_canvas.hpp"
#include "shell/loading/canvas_loading.hpp"
#include "shell/loading/loading_progress.hpp"
#include "shell/main/canvas_background.hpp"
#include "shell/main/control_main.hpp"
#include "shell/scenes/scene_parts.hpp"
#include "shell/scenes/scenes.hpp"
#include "shell/scenes/tinted_backgrounds.hpp"
#include "shell/screens/dialog_screens.hpp"
#include "shell/screens/dormant_screens.hpp"
#include "shell/sound/control_particle.hpp"
#include "shell/sound/control_sound.hpp"

namespace tessalo::shell::scenes {

namespace {

using core::Color;


engine::GameObject* buildBackground() {
  ui::Canvas* canvas = makeCanvas("CanvasBackground", 0);
  canvas->gameObject()->addComponent<ui::CanvasGroup>();
  canvas->gameObject()->addComponent<CanvasBackground>();
  return canvas->gameObject();
}

// The main screen: the game's name. (The word banner belongs to the level-complete panel.)
engine::GameObject* buildMain() {
  ui::Canvas* canvas = makeCanvas("CanvasMain", 1);
  engine::GameObject* root = canvas->gameObject();
  engine::GameObject* title = makeRect("Title", root, {0.5f, 0.5f}, {0.0f, 260.0f}, {1000.0f, 260.0f});
  addText(title, "Tessalo", 170, Color(1.0f, 0.9f, 0.55f, 1.0f), true)->shadow = true;
  return root;
}

// The word-meaning dialog, opened from a word of the bonus-word panel: the word with its hidden
// letters, its meanings and a close button. Hidden until opened.
engine::GameObject* buildWordMeaning() {
  engine::GameObject* root = dialog_screens::DialogRoot("CanvasWord");
  engine::GameObject* card = makeRect("Card", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 900.0f});
  // Sliced, so the card keeps its small rounded corners and the close button sits on it.
  addImage(card, "panel_cream", Color::white(), true)->type = ui::Image::Type::Sliced;
  engine::GameObject* word = makeRect("TextWord", card, {0.5f, 1.0f}, {0.0f, -110.0f}, {800.0f, 120.0f});
  ui::Text* wordText = addText(word, "", 84, Color(0.2f, 0.22f, 0.35f, 1.0f), true);
  engine::GameObject* mean = makeRect("TextMean", card, {0.5f, 0.5f}, {0.0f, -100.0f}, {800.0f, 560.0f});
  ui::Text* meanText = addText(mean, "", 44, Color(0.25f, 0.27f, 0.38f, 1.0f));
  meanText->alignment = ui::TextAnchor::UpperCenter;
  ui::Button* close =
      makeButton("ButtonClose", card, {1.0f, 1.0f}, {-80.0f, -80.0f}, {110.0f, 110.0f}, "button_red");
  close->gameObject()->getComponent<ui::Image>()->type = ui::Image::Type::Sliced;
  addImage(makeRect("Icon", close->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f}), "icon_close");
  auto* dialog = root->addComponent<puzzle::CanvasWord>();
  dialog->textWord = wordText;
  dialog->textMean = meanText;
  dialog->buttonClose = close;
  return root;
}

// A full-screen dimming layer that fades through its canvas group; hidden (order -1) until opened.
engine::GameObject* buildDimLayer(const std::string& name) {
  ui::Canvas* canvas = makeCanvas(name, -1);
  engine::GameObject* root = canvas->gameObject();
  auto* group = root->addComponent<ui::CanvasGroup>();
  group->alpha = 0.0f;
  addImage(makeStretched("Black", root), "white", Color(0.0f, 0.0f, 0.0f, 0.6f), true);
  root->addComponent<CanvasAlpha>();
  return root;
}

// The win confetti: five systems spread over the top of the screen.
engine::GameObject* buildConfetti(engine::GameObject* parent) {
  engine::GameObject* root = engine::GameObject::create("ControlParticle", parent);
  auto* particles = root->addComponent<ControlParticle>();
  engine::Handle<engine::GameObject>* slots[] = {&particles->ParticleSystem0, &particles->ParticleSystem1,
                                                 &particles->ParticleSystem2, &particles->ParticleSystem3,
                                                 &particles->ParticleSystem4};
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* system = makeRect("Confetti" + std::to_string(i), parent, {0.1f + 0.2f * i, 1.0f},
                                          {0.0f, -200.0f}, {10.0f, 10.0f});
    auto* p = system->addComponent<ui::ParticleSystem>();
    p->playOnAwake = false;
    *slots[i] = system;
  }
  return root;
}

// A booster button of the game canvas: its free-use badge ("Badge" with "TextCount") and its price
// ("Price" with "ImageCoin" and "TextPrice") are what the in-game controller's counts show through.
template <typename B>
void addBooster(engine::GameObject* button) {
  if (button == nullptr) return;
  auto* booster = button->addComponent<B>();
  booster->background = button->getComponent<ui::Image>();
  if (engine::Transform* price = button->transform()->find("Price")) {
    if (engine::Transform* text = price->find("TextPrice"))
      booster->textPrice = text->gameObject()->getComponent<ui::Text>();
    if (engine::Transform* coin = price->find("ImageCoin"))
      booster->imageCoin = coin->gameObject()->getComponent<ui::Image>();
  }
  if (engine::Transform* badge = button->transform()->find("Badge")) {
    booster->imageBadge = badge->gameObject()->getComponent<ui::Image>();
    if (engine::Transform* count = badge->find("TextCount"))
      booster->textCount = count->gameObject()->getComponent<ui::Text>();
  }
}

// The video button: hidden (face faded, icon off, no taps) until the ad facade says a video is ready.
void addRewardVideo(engine::GameObject* button) {
  if (button == nullptr) return;
  button->addComponent<UIAlpha>();
  auto* video = button->addComponent<puzzle::ButtonRewardVideo>();
  if (engine::Transform* icon = button->transform()->find("Icon")) video->background = icon->gameObject();
}

engine::GameObject* buildSecondBar(ControlMain* main) {
  ui::Canvas* canvas = makeCanvas("CanvasLoading", 400);
  engine::GameObject* root = canvas->gameObject();
  addImage(makeStretched("Cover", root), "white", Color(0.05f, 0.06f, 0.1f, 0.0f), true);
  engine::GameObject* barBack = makeRect("ProgressBack", root, {0.5f, 0.0f}, {0.0f, 360.0f}, {760.0f, 48.0f});
  // Sliced, so the bar and its fill keep round ends at any length.
  addImage(barBack, "progress_back")->type = ui::Image::Type::Sliced;
  ui::Image* fill = addImage(makeStretched("ProgressFill", barBack), "progress_fill", Color(1.0f, 0.86f, 0.4f, 1.0f));
  fill->type = ui::Image::Type::Sliced;
  fill->fillMethod = ui::Image::FillMethod::Horizontal;
  fill->setFillAmount(0.9f);
  auto* bar = barBack->addComponent<LoadingProgress>();
  bar->progress = fill;
  auto* second = root->addComponent<CanvasLoading>();
  second->progress = bar;
  engine::Handle<ControlMain> handle(main);
  engine::Handle<engine::GameObject> loadingObject(root);
  bar->onComplete.subscribe([handle, loadingObject] {
    if (loadingObject) loadingObject->setActive(false);
    if (handle) handle->DisplayCanvasMain();
  });
  return root;
}

}  // namespace

void buildGameScene() {
  engine::GameObject* camera = makeCamera();
  // The ad facade exists before the main controller asks it about the banner.
  auto* ads = engine::GameObject::create("ControlAds")->addComponent<services::ControlAds>();
  engine::GameObject* mainScreen = buildMain();
  auto* main = engine::GameObject::create("ControlMain")->addComponent<ControlMain>();
  ads->controlMain = main->gameObject();
  main->controlAds = ads->gameObject();
  main->mainCamera = camera;
  main->canvasBackground = buildBackground();
  main->canvasMain = mainScreen;
  main->canvasGameTips = puzzle::CanvasTemplates::BuildCanvasGameTips()->gameObject();
  main->canvasButtonShop = dialog_screens::BuildCanvasButtonShop(main);
  main->canvasButtonBack = dialog_screens::BuildCanvasButtonBack(main);
  main->canvasImagesBottom = puzzle::CanvasTemplates::BuildCanvasImagesBottom()->gameObject();
  const puzzle::GameCanvasObjects gameCanvas = puzzle::CanvasTemplates::BuildCanvasGame();
  main->canvasGame = gameCanvas.canvasGame->gameObject();
  // The letter grid's canvas fades with the game screen; no tile of it is ever put into play.
  main->canvasQuad = puzzle::GridTemplates::BuildCanvasQuad()->gameObject();
  puzzle::CanvasGameText* gameText = puzzle::SlotTemplates::BuildCanvasGameText(nullptr);
  main->canvasGameText = gameText->gameObject();
  main->canvasGameTextButton = gameText->canvasGameTextButton;
  ads->canvasGameText = gameText->gameObject();
  main->canvasBlack = buildDimLayer("CanvasBlack");
  main->canvasBlack->addComponent<CanvasBlack>();
  main->canvasBlack2 = buildDimLayer("CanvasBlack2");
  main->canvasBlack2->addComponent<CanvasBlack2>();
  ui::Canvas* animation1 = makeCanvas("CanvasAnimation1", 200);
  ui::Canvas* animation2 = makeCanvas("CanvasAnimation2", 210);
  main->canvasAnimation1 = animation1->gameObject();
  main->canvasAnimation2 = animation2->gameObject();
  // The second tutorial lifts the clue onto the upper animation layer, above its dim layer.
  gameText->canvasAnimation1 = animation1->gameObject();
  gameText->canvasAnimation2 = animation2->gameObject();
  main->controlParticle = buildConfetti(animation2->gameObject());

  // The bonus words found on this level, opened from the bonus button.
  main->canvasBonusWord = puzzle::BonusTemplates::BuildPanel(nullptr)->gameObject();
  main->canvasWord = buildWordMeaning();

  auto* game = engine::GameObject::create("ControlGame")->addComponent<puzzle::ControlGame>();
  main->game = game;
  main->controlGame = game->gameObject();
  game->canvasImagesBottom = main->canvasImagesBottom;
  game->canvasQuad = main->canvasQuad;
  game->canvasGame = main->canvasGame;
  game->canvasButtonBack = main->canvasButtonBack;
  game->canvasButtonShop = main->canvasButtonShop;
  game->canvasAnimation1 = main->canvasAnimation1;
  game->canvasAnimation2 = main->canvasAnimation2;
  game->gameObjectItem = puzzle::CanvasTemplates::kItem;
  game->imageUnbelievable = gameText->imageUnbelievable;
  game->gameObjectBottom = gameCanvas.gameObjectBottom;
  game->gameObjectBonus = gameCanvas.gameObjectBonus;
  game->buttonBonusWord = gameCanvas.buttonBonusWord;
  game->buttonReset = gameCanvas.buttonReset;
  game->buttonHint = gameCanvas.buttonHint;
  game->buttonMagnifier = gameCanvas.buttonMagnifier;
  game->buttonRewardVideo = gameCanvas.buttonRewardVideo;
  ads->buttonRewardVideo = gameCanvas.buttonRewardVideo;
  // The controller binds the clicks at its start; these give its counts and the video state a view.
  addBooster<puzzle::ButtonReset>(gameCanvas.buttonReset);
  addBooster<puzzle::ButtonHint>(gameCanvas.buttonHint);
  addBooster<puzzle::ButtonMagnifier>(gameCanvas.buttonMagnifier);
  addRewardVideo(gameCanvas.buttonRewardVideo);
  // The bonus button the letters of a bonus word fly to.
  if (gameCanvas.buttonBonusWord != nullptr)
    gameCanvas.buttonBonusWord->addComponent<puzzle::ButtonBonusWord>();
  // The tutorials: the first one's pop-up over the board, the second one's images on the top layer
  // (a tap on them ends it).
  GuideTemplates::BuildCanvasGuide();
  const Guide2Images guide2 = GuideTemplates::BuildGuide2Images(animation2->gameObject());
  main->imageGuide2 = guide2.imageGuide2;
  main->imageGuideText2 = guide2.imageGuideText2;
  for (engine::GameObject* image : {guide2.imageGuide2, guide2.imageGuideText2}) {
    if (image == nullptr) continue;
    auto* close = image->getComponent<ui::Button>();
    if (close == nullptr) close = image->addComponent<ui::Button>();
    engine::Handle<ControlMain> owner(main);
    close->onClick.subscribe([owner] {
      if (owner) owner->HideGuide2();
    });
  }

  auto* stack = engine::GameObject::create("ControlCanvas")->addComponent<ControlCanvas>();
  main->controlCanvas = stack;
  auto* sound = engine::GameObject::create("ControlSound")->addComponent<ControlSound>();
  sound->BuildSoundObjects();
  main->controlSound = sound->gameObject();
  // The dialogs over play: daily gift, free coins, settings, rate and update.
  dialog_screens::BuildDialogs(*main);
  dormant_screens::BuildAll(*main);
  // The faces of play and of its dialogs that take the level's interface colour at every level
  // start: looked up once every screen they sit on is built.
  for (engine::GameObject* face : collectTintedBackgrounds()) game->tintedBackgrounds.emplace_back(face);
  buildSecondBar(main);
  // The pause-ad cover is put under this canvas, over everything else while it shows.
  makeCanvas("CanvasTest", 500);
}

}  // namespace tessalo::shell::scenes
