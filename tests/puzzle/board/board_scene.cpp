// The shared game screen of the board and slot tests.
#include "tests/puzzle/board/board_scene.hpp"

#include <fstream>
#include <sstream>

#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/frame.hpp"
#include "platform/sdl/png.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/tween/engine_stage.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/font_metrics.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "puzzle/board/board_templates.hpp"
#include "puzzle/board/bubble_area.hpp"
#include "puzzle/canvases/canvas_images_bottom.hpp"
#include "puzzle/canvases/canvas_templates.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "puzzle/slots/slot_templates.hpp"
#include "shell/localization/localization.hpp"
#include "shell/localization/localization_manager.hpp"

namespace tessalo::puzzle::testing {

using engine::GameObject;
using ui::RectTransform;

// Splits each cut at its bars while also gathering the letters without them: "do|lp|hin" gives the
// pieces "do", "lp" and "hin" and the content "dolphin".
std::vector<WordData> wordsFrom(const std::vector<std::string>& cuts) {
  std::vector<WordData> words;
  for (const std::string& cut : cuts) {
    std::vector<std::string> pieces;
    std::string content, piece;
    for (char c : cut) {
      if (c == '|') {
        pieces.push_back(piece);
        piece.clear();
      } else {
        piece += c;
        content += c;
      }
    }
    // The last piece has no bar after it, so it is stored here; a cut without bars becomes a
    // single piece.
    pieces.push_back(piece);
    // The size is read before the word is added, so it is the word's own index, starting at 0.
    words.emplace_back(content, static_cast<std::int32_t>(words.size()), pieces);
  }
  return words;
}

// Tests address bubbles by word and piece index, such as {1, 2} for "uin", so changing the order
// changes what they tap.
std::vector<std::string> thirtyPieceLevel() {
  return {"do|lp|hin",   "pe|ng|uin",   "el|ep|ha|nt",  "ka|ng|ar|oo",
          "fl|am|in|go", "sq|ui|rr|el", "bu|tt|er|fly", "cr|oc|od|ile"};
}

// At 70 letters the board scale has reached its floor of 0.75, so the bubbles are at their
// smallest here.
std::vector<std::string> seventyLetterLevel() {
  return {"pa|nt|he|rs",  "he|dg|eh|og",  "bu|ff|al|oes", "ant|el|op|es",
          "ka|ng|ar|oos", "fl|am|in|gos", "sq|ui|rr|els", "el|ep|ha|nts"};
}

BoardScene::BoardScene() {
  engine::Screen::setSize(1080, 1920);
  // Input and event state are shared by the whole process, so they are cleared before this scene
  // uses them.
  input::Input::instance().reset();
  ui::EventSystem::reset();
  ui::installInputStage(engine);
  tween::attach(engine);
  fonts = std::make_unique<sdl::TtfFonts>(std::filesystem::path(TESSALO_RESOURCE_DIR) / "fonts");
  ui::FontMetrics::setCurrent(fonts.get());
  std::ifstream texts(std::filesystem::path(TESSALO_SOURCE_DIR) / "resources/tus.json");
  std::stringstream json;
  json << texts.rdbuf();
  // A text that does not parse leaves the localization unset and the scene carries on.
  if (auto local = shell::Localization::fromJson(json.str()))
    shell::LocalizationManager::Instance().SetLocalization(*local);
  // Registration has to precede makeBoard, which instantiates the board by its template path.
  BoardTemplates::Register();
  SlotTemplates::Register();

  GameObject* camera = GameObject::create("Main Camera");
  camera->setTag("MainCamera");
  camera->transform()->setPosition({0, 0, -10});
  camera->addComponent<render::Camera>();

  GameObject* backgroundObject = GameObject::create<RectTransform>("CanvasBackground");
  backgroundObject->addComponent<ui::Canvas>()->setSortingOrder(0);
  GameObject* background = GameObject::create<RectTransform>("Background", backgroundObject);
  RectTransform::of(background)->setAnchors({0, 0}, {1, 1});
  RectTransform::of(background)->setSizeDelta({0, 0});
  auto* picture = background->addComponent<ui::Image>();
  picture->setSprite("bg_12");
  // The backdrop covers the whole screen, so it is kept from catching taps.
  picture->raycastTarget = false;

  // The game's own bottom canvas, so that the board sits where the player sees it, on its tray.
  CanvasImagesBottom* bottom = CanvasTemplates::BuildCanvasImagesBottom();
  bottom->Display();
  imageBottom = bottom->GetImageBottom();

  GameObject* textObject = GameObject::create<RectTransform>("CanvasGameTextLayer");
  gameCanvas = textObject->addComponent<ui::Canvas>();
  gameCanvas->setSortingOrder(3);
  gameText = SlotTemplates::BuildCanvasGameText(textObject);

  animationLayer = GameObject::create<RectTransform>("CanvasAnimation2");
  animationLayer->addComponent<ui::Canvas>()->setSortingOrder(20);
  step();
}

// This body runs before the members are destroyed, so the shared font pointer is cleared while the
// fonts still exist. The fonts then go before the world and the engine, which are declared ahead
// of them.
BoardScene::~BoardScene() {
  ui::FontMetrics::setCurrent(nullptr);
  shell::LocalizationManager::Instance().Clear();
}

// The board pointer is replaced, but an earlier board is not destroyed and motionComplete is not
// reset. After a first board has settled, runUntilSettled returns at once for a second one.
BubbleArea* BoardScene::makeBoard(const std::vector<WordData>& words, std::uint32_t seed) {
  GameObject* made = engine::Templates::instantiate(BubbleArea::kTemplatePath, imageBottom);
  board = made->getComponent<BubbleArea>();
  auto random = std::make_shared<core::Random>(seed);
  // The callback shares ownership of the generator, which therefore outlives this call; equal
  // seeds repeat the same draws.
  board->random = [random] { return random->value(); };
  // Subscribed before Init and Show, so a completion raised by either is counted.
  board->OnMotionComplete.subscribe([this] {
    ++motionComplete;
    settledAt = engine::Time::time();
  });
  std::vector<BubbleData> pieces;
  for (const WordData& word : words) {
    for (const BubbleData& piece : word.GetBubbleDatas()) pieces.push_back(piece);
  }
  // Taken before Init, so settledAt minus initAt covers the whole settling time.
  initAt = engine::Time::time();
  board->Init(pieces);
  board->Show();
  return board;
}

// Returns 0 if the board had already settled. Reaching the limit is no error, so callers check
// motionComplete; the last frame can overshoot the limit.
double BoardScene::runUntilSettled(double limit) {
  const double start = engine::Time::time();
  while (motionComplete == 0 && engine::Time::time() - start < limit) step();
  return engine::Time::time() - start;
}

core::Vector2 BoardScene::referenceOf(core::Vector3 point) const {
  // Layouts are brought up to date first, so the conversion does not use stale rectangles.
  ui::Canvas::updateAllLayouts();
  const core::Vector2 screen = gameCanvas->worldToScreen(point);
  // Flips y to a top-left origin: on the 1920 high screen, 1500 becomes 420.
  return {screen.x, static_cast<float>(engine::Screen::height()) - screen.y};
}

void BoardScene::tap(core::Vector2 referencePx) {
  input::Input::instance().pressReference(referencePx);
  step();
  input::Input::instance().releaseReference(referencePx);
  // The release is processed before returning, so callers can check click handlers straight away.
  step();
}

std::vector<std::uint32_t> BoardScene::render(const std::filesystem::path& file) {
  sdl::OffscreenTarget target(engine::Screen::width(), engine::Screen::height(), fonts.get());
  // Without a drawing target the result is empty and no file is written, so check the size before
  // indexing pixels.
  if (!target.ok()) return {};
  target.draw(render::buildFrame());
  render::Bitmap pixels = target.pixels();
  if (!file.empty()) {
    std::filesystem::create_directories(file.parent_path());
    sdl::savePng(pixels, file);
  }
  return pixels.pixels;
}

}  // namespace tessalo::puzzle::testing
