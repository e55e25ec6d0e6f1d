// The picture-test scene.
#include "tests/platform/render/render_scene.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::testing {

using core::Color;
using core::Vector2;
using engine::GameObject;

// The camera is made only when there is none yet, so a second call adds just another canvas and
// both are seen through one camera.
ui::Canvas* makeCameraAndCanvas(const std::string& name) {
  if (!render::Camera::main()) {
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    // Ten units back from the z = 0 plane, which puts objects at z = 0 in front of the camera.
    cam->transform()->setPosition({0, 0, -10});
    cam->addComponent<render::Camera>();
  }
  GameObject* root = GameObject::create<ui::RectTransform>(name);
  return root->addComponent<ui::Canvas>();
}

// The size goes in as a size delta, which is the real size only while the rectangle's anchors
// coincide; a caller that spreads the anchors must pass an amount to add to the parent's size.
GameObject* makeRect(const std::string& name, GameObject* parent, Vector2 size, Vector2 position) {
  GameObject* o = GameObject::create<ui::RectTransform>(name, parent);
  auto* rt = ui::RectTransform::of(o);
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(position);
  return o;
}

// Positions are in canvas units from the parent's centre, y up. The caller makes the Engine and
// sets the screen size first, then steps once before building a frame. A change to what is drawn
// here changes the picture test's result, so its fixture has to be written again.
void buildRenderScene() {
  ui::Canvas* canvas = makeCameraAndCanvas();
  GameObject* root = canvas->gameObject();

  GameObject* bg = makeRect("Background", root, {0, 0}, {0, 0});
  // Anchors on the parent's opposite corners with a size delta of {0, 0} make the background fill
  // the canvas exactly.
  ui::RectTransform::of(bg)->setAnchors({0, 0}, {1, 1});
  bg->addComponent<ui::Image>()->setSprite("Background/game_background3");

  GameObject* card = makeRect("Card", root, {900, 700}, {0, 420});
  auto* cardImage = card->addComponent<ui::Image>();
  cardImage->setSprite("panel_white");
  cardImage->type = ui::Image::Type::Sliced;

  // A child of the card, so its place adds to the card's: 420 + 240 = 660 units above the canvas
  // centre.
  GameObject* title = makeRect("Title", card, {820, 140}, {0, 240});
  auto* text = title->addComponent<ui::Text>();
  text->setText("Tessalo Words");
  text->fontSize = 96;
  text->fontStyle = ui::FontStyle::Bold;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->setColor(Color::rgba8(60, 70, 110));

  const char* letters[] = {"ka", "ti", "mo"};
  for (int i = 0; i < 3; ++i) {
    // Centres at -260, 0 and 260 with a width of 200 leave a gap of 60 between bubbles.
    GameObject* b = makeRect("Bubble", card, {200, 200}, {-260.0f + 260.0f * static_cast<float>(i), 20});
    // Gives bubble_0, bubble_selected_0 and bubble_2, so one row shows both the plain and the
    // selected look.
    b->addComponent<ui::Image>()->setSprite(i == 1 ? "bubble_selected_0" : "bubble_" + std::to_string(i));
    GameObject* l = makeRect("Letter", b, {200, 200}, {0, 0});
    auto* t = l->addComponent<ui::Text>();
    t->setText(letters[i]);
    t->fontSize = 80;
    t->alignment = ui::TextAnchor::MiddleCenter;
    t->shadow = true;
  }

  GameObject* button = makeRect("Button", card, {520, 150}, {0, -230});
  auto* bi = button->addComponent<ui::Image>();
  bi->setSprite("button_green");
  bi->type = ui::Image::Type::Sliced;
  GameObject* caption = makeRect("Caption", button, {520, 150}, {0, 8});
  auto* ct = caption->addComponent<ui::Text>();
  ct->setText("Play");
  ct->fontSize = 72;
  ct->fontStyle = ui::FontStyle::Bold;
  ct->alignment = ui::TextAnchor::MiddleCenter;
  ct->outline = true;
  ct->effectColor = Color(0.1f, 0.35f, 0.1f, 0.8f);
  ct->effectDistance = {2, -2};

  // A coin timer: a dim ring and a radial fill two thirds around.
  GameObject* ringBack = makeRect("TimerBack", root, {260, 260}, {-250, -260});
  auto* back = ringBack->addComponent<ui::Image>();
  back->setSprite("circle");
  back->setColor(Color(0, 0, 0, 0.3f));
  // Same size and place as TimerBack, so the 0.34 of the turn that the fill leaves open shows the
  // dim circle.
  GameObject* ring = makeRect("Timer", root, {260, 260}, {-250, -260});
  auto* fill = ring->addComponent<ui::Image>();
  fill->setSprite("circle");
  fill->setColor(Color::rgba8(255, 200, 60));
  fill->type = ui::Image::Type::Filled;
  fill->fillMethod = ui::Image::FillMethod::Radial360;
  fill->fillOrigin = 2;
  fill->setFillAmount(0.66f);
  // Centred on the ring and 150 wide against 260, which leaves 55 units of ring visible on each
  // side.
  GameObject* coin = makeRect("Coin", root, {150, 150}, {-250, -260});
  coin->addComponent<ui::Image>()->setSprite("coin");

  // A mask: a strip of stars cut by a rounded window.
  GameObject* window = makeRect("Window", root, {420, 220}, {230, -260});
  auto* wi = window->addComponent<ui::Image>();
  wi->setSprite("panel_dark");
  wi->type = ui::Image::Type::Sliced;
  // The mask sits on the window's own object, and the stars must be its children to be cut by it.
  window->addComponent<ui::Mask>();
  for (int i = 0; i < 4; ++i) {
    // Centres run -220, -70, 80, 230. With the window reaching from -210 to 210, the first star
    // (-310 to -130) and the last (140 to 320) both cross an edge, so the cut shows at both ends.
    GameObject* s = makeRect("Star", window, {180, 180}, {-220.0f + 150.0f * static_cast<float>(i), -10});
    s->addComponent<ui::Image>()->setSprite(i % 2 == 0 ? "star" : "star_empty");
  }

  // A bar filled from the left and a wrapped paragraph under it.
  GameObject* bar = makeRect("Bar", root, {800, 60}, {0, -560});
  auto* barBack = bar->addComponent<ui::Image>();
  barBack->setSprite("progress_back");
  barBack->type = ui::Image::Type::Sliced;
  GameObject* barFill = makeRect("Fill", bar, {800, 60}, {0, 0});
  auto* bf = barFill->addComponent<ui::Image>();
  bf->setSprite("white");
  bf->setColor(Color::rgba8(120, 220, 140));
  bf->type = ui::Image::Type::Filled;
  bf->fillMethod = ui::Image::FillMethod::Horizontal;
  // 0.4 of 800 units: 320 are coloured and the other 480 show the bar's back.
  bf->setFillAmount(0.4f);

  GameObject* para = makeRect("Paragraph", root, {860, 240}, {0, -760});
  auto* pt = para->addComponent<ui::Text>();
  // Latin, Cyrillic and Greek letters together bring glyphs of three scripts into the picture.
  pt->setText("Tap the bubbles in order to spell a word. Слово · Λέξη · Kelime");
  pt->fontSize = 52;
  pt->alignment = ui::TextAnchor::UpperCenter;
}

}  // namespace tessalo::testing
