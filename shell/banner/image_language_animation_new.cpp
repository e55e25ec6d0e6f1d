// The animated word banner: tiles per letter, their layout and colour, the fade and the jump.
#include "shell/banner/image_language_animation_new.hpp"

#include "platform/core/utf8.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "shell/effects/ui_alpha_new.hpp"
#include "shell/main/control_main.hpp"

namespace tessalo::shell {

namespace {

using core::Vector2;
using core::Vector3;
using engine::GameObject;
using ui::RectTransform;

constexpr float kTileSize = 110.0f;

// Builds one letter tile: a root that carries the Animator, a coloured square 8 units smaller than
// the tile, and the letter. Other methods rely on names given here: Show finds the square as
// "ImageQuad", and Jump and Stop set the "Jump" parameter.
GameObject* buildTile(GameObject* parent) {
  GameObject* tile = GameObject::create<RectTransform>("Quad", parent);
  RectTransform::of(tile)->setSizeDelta({kTileSize, kTileSize});
  GameObject* quad = GameObject::create<RectTransform>("ImageQuad", tile);
  RectTransform::of(quad)->setSizeDelta({kTileSize - 8.0f, kTileSize - 8.0f});
  auto* image = quad->addComponent<ui::Image>();
  image->setSprite("slot_filled");
  // Neither the square nor the letter takes touches, so the banner does not block what lies
  // beneath it.
  image->raycastTarget = false;
  GameObject* letter = GameObject::create<RectTransform>("Text", tile);
  RectTransform::of(letter)->setSizeDelta({kTileSize, kTileSize});
  auto* text = letter->addComponent<ui::Text>();
  text->fontSize = 70;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
  text->verticalOverflow = ui::VerticalWrapMode::Overflow;
  text->raycastTarget = false;
  auto* animator = tile->addComponent<ui::Animator>();
  animator->addParameter("Jump", ui::Animator::ParameterType::Bool);
  return tile;
}

}  // namespace

void ImageLanguageAnimationNew::RegisterTemplates() {
  // Build comes through here each time; the check keeps the template from being added twice.
  if (!engine::Templates::has(kTileTemplate)) engine::Templates::add(kTileTemplate, buildTile);
}

ImageLanguageAnimationNew* ImageLanguageAnimationNew::Build(GameObject* parent, float width) {
  // Has to come before Init, which makes a copy of the tile template to measure it.
  RegisterTemplates();
  engine::CreationBatch batch;
  GameObject* root = GameObject::create<RectTransform>("ImageLanguageAnimationNew", parent);
  RectTransform::of(root)->setSizeDelta({width, kTileSize});
  root->addComponent<ui::CanvasGroup>();
  root->addComponent<UIAlphaNew>();
  GameObject* shadow = GameObject::create<RectTransform>("ImageShadow", root);
  // The width stays 0 until SetWord fits it to the word; the height is 33, placed 66 below the
  // centre line.
  RectTransform::of(shadow)->setSizeDelta({0.0f, kTileSize * 0.3f});
  RectTransform::of(shadow)->setAnchoredPosition({0.0f, -kTileSize * 0.6f});
  shadow->addComponent<ui::Image>()->setSprite("shadow");
  auto* banner = root->addComponent<ImageLanguageAnimationNew>();
  banner->maxWidth = width;
  // Set before Init, which reads the shadow's height through it.
  banner->transImageShadow = RectTransform::of(shadow);
  // Set up at once rather than at its awake: the main controller gives the banner its word in its
  // own awake, which in a scene built in one batch may come first.
  banner->Init();
  return banner;
}

void ImageLanguageAnimationNew::awake() {
  // A banner made by Build is already set up by now; this covers one created in another way.
  if (!isInit) Init();
}

void ImageLanguageAnimationNew::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ImageLanguageAnimationNew::Init() {
  Instance = this;
  uiAlpha = getComponent<UIAlphaNew>();
  rect = RectTransform::of(this);
  animators.clear();
  // A width that is already known is kept, so repeated calls do not create another copy.
  if (quadWidth <= 0.0f) {
    // The template is a factory, not an object: its width is read from one copy, thrown away.
    if (GameObject* probe = engine::Templates::instantiate(pre)) {
      // Hidden as well as destroyed, so the copy is not seen should it outlast this call.
      probe->setActive(false);
      if (RectTransform* r = RectTransform::of(probe)) quadWidth = r->sizeDelta().x;
      GameObject::destroy(probe);
    }
  }
  // Remembered because SetWord sets the shadow's whole size but means to change only its width.
  if (transImageShadow) shadowHeight = transImageShadow->sizeDelta().y;
  isInit = true;
}

// Replaces the whole row and scales the banner so that the row spans maxWidth. Five tiles of 110
// make 550, so a maxWidth of 880 gives a scale of 1.6; a row wider than maxWidth is shrunk in the
// same way.
void ImageLanguageAnimationNew::SetWord(const std::string& word) {
  if (!isInit) Init();
  // Every old tile goes, animator or not.
  for (const auto& block : allBlocks) GameObject::destroy(block.get());
  animators.clear();
  allBlocks.clear();
  // Drops the previous word's scale; for an empty word, nothing further down would replace it.
  transform()->setLocalScale(Vector3::one());

  // Split by code point, so a letter that takes several UTF-8 bytes still gets a single tile.
  const std::u32string letters = core::utf8::toCodePoints(word);
  const int n = static_cast<int>(letters.size());
  for (int i = 0; i < n; ++i) {
    GameObject* tile = engine::Templates::instantiate(pre, gameObject());
    // A tile that cannot be made leaves a gap: positions and row width go by the letter count, not
    // by the tiles created.
    if (tile == nullptr) continue;
    tile->transform()->setLocalPosition(CalculatePosition(n, i, quadWidth));
    tile->transform()->setLocalEulerAngles(Vector3::zero());
    allBlocks.emplace_back(tile);
    if (auto* text = tile->getComponentInChildren<ui::Text>(true))
      text->setText(core::utf8::encode(letters[i]));
    animators.emplace_back(tile->getComponent<ui::Animator>());
  }
  if (transImageShadow) transImageShadow->setSizeDelta({quadWidth * static_cast<float>(n), shadowHeight});
  // An empty word has no row to span: the banner keeps scale 1 rather than growing without bound.
  const float rowWidth = quadWidth * static_cast<float>(n);
  if (rowWidth > 0.0f) transform()->setLocalScale(Vector3::one() * (maxWidth / rowWidth));
}

// Centres the row on zero. With a width of 110, three tiles sit at -110, 0 and 110, and four at
// -165, -55, 55 and 165.
Vector3 ImageLanguageAnimationNew::CalculatePosition(int length, int i, float width) {
  return {static_cast<float>(i) * width + static_cast<float>(1 - length) * width / 2.0f, 0.0f, 0.0f};
}

// Colours the tiles that exist now, so the word has to be set before this call; tiles made later
// keep the colour they were built with.
void ImageLanguageAnimationNew::Show() {
  const core::Color color = ControlMain::blockSelectColorByLevel();
  for (const auto& block : allBlocks) {
    if (!block) continue;
    if (GameObject* quad = block->findChild("ImageQuad")) {
      if (auto* image = quad->getComponent<ui::Image>()) image->setColor(color);
    }
  }
  if (uiAlpha) uiAlpha->SetTargetAlpha(1.0f, false, false);
}

void ImageLanguageAnimationNew::Hide() {
  if (uiAlpha) uiAlpha->SetTargetAlpha(0.0f, false, false);
}

// Moves relative to the present position, so calls add up: 50 and then -50 ends where it began.
void ImageLanguageAnimationNew::MovePositionY(float f) {
  if (!rect) return;
  const Vector2 at = rect->anchoredPosition();
  rect->setAnchoredPosition({at.x, at.y + f});
}

void ImageLanguageAnimationNew::Play() {
  // Ends a run still in progress, so two jump sequences never overlap.
  stopRoutine(jump_);
  jump_ = startRoutine(Jump());
}

void ImageLanguageAnimationNew::Stop() {
  // The routine goes first; left running, it would set "Jump" again on the tiles it had yet to
  // reach.
  stopRoutine(jump_);
  for (const auto& animator : animators) {
    if (animator) animator->setBool("Jump", false);
  }
}

engine::Routine ImageLanguageAnimationNew::Jump() {
  co_await engine::waitSeconds(0.5f);
  // SetWord may clear and refill `animators` while this routine waits, which would break a loop
  // over the member itself. The copy is made after the first wait, so a word set during that half
  // second is the one that jumps. The third tile starts at about 0.7 seconds.
  const auto tiles = animators;
  for (const auto& animator : tiles) {
    if (animator) animator->setBool("Jump", true);
    co_await engine::waitSeconds(0.1f);
  }
}

}  // namespace tessalo::shell
