// The immediate overlay's items, kept for the frame that drew them, and the pass that draws them last.
#include "platform/ui/immediate_overlay.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/frame.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/font_metrics.hpp"
#include "platform/ui/text_layout.hpp"
#include "platform/ui/ui_frame.hpp"

namespace tessalo::ui {

using core::Vector2;

namespace {

// Both values are absolute, so a nested group is complete in itself and only the top of the stack
// has to be read.
struct Group final {
  Vector2 origin;      // screen pixels of the group's corner
  core::Rect clip;     // what drawing is cut to, screen pixels
};

// Items collect in the drawing lists and reach the shown lists only in end(), so the frame pass
// does not see a half-built overlay.
struct OverlayState final {
  std::vector<render::DrawItem> drawing;  // between begin() and end()
  std::vector<overlay::ShownText> drawingTexts;
  bool open = false;
  overlay::Skin skin;
  std::vector<Group> groups;
  std::vector<render::DrawItem> shown;  // the frame's items, once end() ran
  std::vector<overlay::ShownText> shownTexts;
  // Starts at -1 so that it matches no frame before the first end().
  long long shownFrame = -1;            // the frame they belong to
};

OverlayState& state() {
  static OverlayState s;
  return s;
}

// The guard that the drawing calls and the group calls run first; outside begin() ... end() they
// log a warning and do nothing.
bool drawing() {
  if (state().open) return true;
  core::Log::warning("[Overlay]drawn outside begin() ... end(); ignored");
  return false;
}

// Adds up the advances, with kerning between neighbours but none after the last character. It must
// step exactly as the pen in addLabel() does, or centred text would sit off centre. Without
// metrics the width is 0.
float textWidth(const std::u32string& text, int size) {
  FontMetrics* metrics = FontMetrics::current();
  if (!metrics) return 0.0f;
  float width = 0.0f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    width += metrics->glyph(kDefaultFont, size, text[i]).advance;
    if (i + 1 < text.size()) width += metrics->kerning(kDefaultFont, size, text[i], text[i + 1]);
  }
  return width;
}

// The current group's offset and cut, or the whole screen.
Vector2 origin() {
  return state().groups.empty() ? Vector2{} : state().groups.back().origin;
}

std::optional<render::ClipRect> currentClip() {
  // No group means no cut at all, which is different from an empty clip.
  if (state().groups.empty()) return std::nullopt;
  const core::Rect c = state().groups.back().clip;
  // The outermost group's rectangle is taken as given, so a negative size is possible there and is
  // raised to 0.
  return render::ClipRect{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                          std::max(0, static_cast<int>(std::ceil(c.width))),
                          std::max(0, static_cast<int>(std::ceil(c.height)))};
}

// Turns a rectangle relative to the current group into screen pixels. It must be applied once
// only, since a second call would add the group's origin again.
core::Rect placed(core::Rect rect) {
  const Vector2 o = origin();
  return {rect.x + o.x, rect.y + o.y, rect.width, rect.height};
}

core::Rect intersect(core::Rect a, core::Rect b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet give a size of 0, not a negative one: spans 0 to 10 and 20 to 30
  // give x0 = 20, x1 = 10 and a width of 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What of a rectangle (screen pixels) is left inside the groups.
core::Rect visiblePart(core::Rect rect) {
  return state().groups.empty() ? rect : intersect(rect, state().groups.back().clip);
}

// Records a text for shownTexts() only if some of its rectangle is left inside the groups. The
// rectangle is stored cut, but the text is stored whole.
void noteText(std::string_view text, core::Rect rect, bool button) {
  if (text.empty()) return;
  const core::Rect seen = visiblePart(rect);
  if (seen.width <= 0.0f || seen.height <= 0.0f) return;
  state().drawingTexts.push_back({std::string(text), seen, button});
}

void addQuad(core::Rect rect, core::Color color, std::shared_ptr<const render::Sprite> sprite) {
  render::DrawItem item;
  item.clip = currentClip();
  // Screen y grows downwards, so a is the top-left corner and takes texture point (0, 0) without a
  // flip.
  const Vector2 a{rect.xMin(), rect.yMin()}, b{rect.xMax(), rect.yMin()};
  const Vector2 c{rect.xMax(), rect.yMax()}, d{rect.xMin(), rect.yMax()};
  item.vertices = {{a, color, {0, 0}}, {b, color, {1, 0}}, {c, color, {1, 1}},
                   {a, color, {0, 0}}, {c, color, {1, 1}}, {d, color, {0, 1}}};
  if (sprite && sprite->size().x > 0.0f) item.pixelScale = rect.width / sprite->size().x;
  item.sprite = std::move(sprite);
  state().drawing.push_back(std::move(item));
}

std::shared_ptr<const render::Sprite> spriteNamed(std::string_view name) {
  if (name.empty()) return nullptr;
  return render::SpriteLibrary::instance().get(std::string(name));
}

void addLabel(Vector2 topLeft, const std::u32string& text, int size, core::Color color) {
  FontMetrics* metrics = FontMetrics::current();
  if (!metrics || text.empty() || size <= 0) return;
  render::DrawItem item;
  item.clip = currentClip();
  item.kind = render::DrawItem::Kind::Glyphs;
  item.font = kDefaultFont;
  item.fontSize = static_cast<float>(size);
  item.rasterSize = size;
  item.color = color;
  item.right = {1.0f, 0.0f};
  item.up = {0.0f, -1.0f};  // screen y grows downwards
  // Glyphs are placed on the baseline, so the pen starts one ascent below the top: a top of 100
  // with an ascent of 15 gives 115.
  Vector2 pen{topLeft.x, topLeft.y + metrics->ascent(kDefaultFont, size)};
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The position is stored before the pen moves on, so the first glyph stands at the left edge.
    item.glyphs.push_back({text[i], pen});
    pen.x += metrics->glyph(kDefaultFont, size, text[i]).advance;
    if (i + 1 < text.size()) pen.x += metrics->kerning(kDefaultFont, size, text[i], text[i + 1]);
  }
  state().drawing.push_back(std::move(item));
}

// The pointer in screen pixels, origin top-left.
Vector2 pointer() {
  const core::Vector3 p = input::Input::instance().mousePosition();
  // Input measures y from the bottom: on a screen 600 high, a y of 100 becomes 500.
  return {p.x, static_cast<float>(engine::Screen::height()) - p.y};
}

class OverlayPass final : public render::FramePass {
 public:
  // The key is given only when end() ran in this frame. Otherwise the old items stay in the list
  // but are not drawn, which is how an overlay vanishes once nobody draws it.
  void collect(std::vector<render::LayerKey>& keys) override {
    const OverlayState& s = state();
    if (s.shownFrame == engine::Time::frameCount() && !s.shown.empty()) keys.push_back({});
  }

  void draw(std::size_t, render::DrawList& list) override {
    const auto& items = state().shown;
    // The items are copied, so the shown list stays whole until an end() in a later frame replaces
    // it.
    list.items.insert(list.items.end(), items.begin(), items.end());
  }
};

}  // namespace

namespace detail {

void addOverlayPass() {
  // Static because it is registered by reference and has to outlive this call.
  static OverlayPass pass;
  render::addFramePass(render::Pass::Overlay, pass);
}

}  // namespace detail

namespace overlay {

// Opens a fresh overlay. A begin() that was not ended loses its items, while those already shown
// by an earlier end() are kept.
void begin() {
  detail::addFramePasses();
  OverlayState& s = state();
  if (s.open) core::Log::warning("[Overlay]begin() again before end(); starting over");
  s.drawing.clear();
  s.drawingTexts.clear();
  s.groups.clear();
  // Each begin() returns to the default skin, so setSkin() has to come after it.
  s.skin = Skin{};
  s.open = true;
}

void setSkin(Skin skin) {
  state().skin = std::move(skin);
}

const Skin& skin() {
  return state().skin;
}

void beginGroup(core::Rect rect) {
  if (!drawing()) return;
  const core::Rect at = placed(rect);
  OverlayState& s = state();
  // The clip shrinks to what the outer group leaves, but the origin stays at the group's own
  // corner, so contents do not shift when cut. Inside a 50 x 50 group at (100, 100), a 40 x 40
  // group at (30, 30) has its origin at (130, 130) and a clip of 20 x 20.
  const core::Rect clip = s.groups.empty() ? at : intersect(at, s.groups.back().clip);
  s.groups.push_back({{at.x, at.y}, clip});
}

void endGroup() {
  if (!drawing()) return;
  if (state().groups.empty()) {
    core::Log::warning("[Overlay]endGroup() without beginGroup(); ignored");
    return;
  }
  state().groups.pop_back();
}

namespace {

void fill(core::Rect at, core::Color color, std::string_view sprite) {
  if (at.width <= 0.0f || at.height <= 0.0f) return;
  // A sprite that is found is drawn in white, which leaves its own colours unchanged; the given
  // colour is used only when there is no sprite.
  if (auto picture = spriteNamed(sprite)) {
    addQuad(at, core::Color::white(), std::move(picture));
  } else if (color.a > 0.0f) {
    addQuad(at, color, nullptr);
  }
}

// A text centred in a placed rectangle, `size` pixels high.
void centredText(core::Rect at, std::string_view text, int size, core::Color color, bool button) {
  const std::u32string chars = decodeUtf8(std::string(text));
  FontMetrics* metrics = FontMetrics::current();
  // The descent is negative, so subtracting it adds the part below the baseline: 15 - (-4) = 19.
  const float lineHeight = metrics ? metrics->ascent(kDefaultFont, size) - metrics->descent(kDefaultFont, size) : 0.0f;
  const Vector2 centre = at.center();
  const float width = textWidth(chars, size);
  // Half the width and half the line height are taken off the centre to get the top-left corner
  // addLabel() expects. With a centre at y = 50 and a line height of 19, the top is 40.5.
  addLabel({centre.x - width * 0.5f, centre.y - lineHeight * 0.5f}, chars, size, color);
  noteText(text, {centre.x - width * 0.5f, centre.y - lineHeight * 0.5f, width, lineHeight}, button);
}

// Pressed and released inside the placed rectangle (and inside the groups).
bool clicked(core::Rect at, bool& held) {
  const input::Input& in = input::Input::instance();
  // Tested against the visible part, so an area cut off by a group does not react to the pointer.
  const bool over = visiblePart(at).contains(pointer());
  held = over && in.getMouseButton(0);
  return over && in.getMouseButtonUp(0);
}

}  // namespace

void box(core::Rect rect, core::Color color) {
  if (!drawing()) return;
  fill(placed(rect), color, {});
}

void box(core::Rect rect, std::string_view text) {
  if (!drawing()) return;
  const core::Rect at = placed(rect);
  const Skin& sk = state().skin;
  fill(at, sk.boxColor, sk.boxTexture);
  if (!text.empty()) centredText(at, text, sk.fontSize, sk.textColor, false);
}

// Here the text is cut only by the groups around it; the overload with a rectangle also cuts to
// that rectangle.
void label(Vector2 topLeft, std::string_view text, int size, core::Color color) {
  if (!drawing()) return;
  const Vector2 at = topLeft + origin();
  const std::u32string chars = decodeUtf8(std::string(text));
  addLabel(at, chars, size, color);
  FontMetrics* metrics = FontMetrics::current();
  const float lineHeight = metrics ? metrics->ascent(kDefaultFont, size) - metrics->descent(kDefaultFont, size) : 0.0f;
  noteText(text, {at.x, at.y, textWidth(chars, size), lineHeight}, false);
}

void label(core::Rect rect, std::string_view text) {
  if (!drawing()) return;
  // Must be worked out before beginGroup(), because afterwards origin() is already this
  // rectangle's corner and would be added twice.
  const core::Rect at = placed(rect);
  beginGroup(rect);  // cut to the rectangle
  const Skin& sk = state().skin;
  const std::u32string chars = decodeUtf8(std::string(text));
  addLabel({at.x, at.y}, chars, sk.fontSize, sk.textColor);
  FontMetrics* metrics = FontMetrics::current();
  const float lineHeight =
      metrics ? metrics->ascent(kDefaultFont, sk.fontSize) - metrics->descent(kDefaultFont, sk.fontSize) : 0.0f;
  noteText(text, {at.x, at.y, textWidth(chars, sk.fontSize), lineHeight}, false);
  endGroup();
}

void texture(core::Rect rect, std::string_view sprite) {
  if (!drawing()) return;
  fill(placed(rect), {}, sprite);
}

bool button(core::Rect rect, std::string_view text) {
  if (!drawing()) return false;
  const core::Rect at = placed(rect);
  bool held = false;
  // Asked before drawing, because held chooses the face colour.
  const bool released = clicked(at, held);
  const Skin& sk = state().skin;
  fill(at, held ? sk.buttonHeld : sk.buttonFace, sk.buttonTexture);
  // The text is half as high as the button, rounded, and at least 1: a height of 25 gives 12.5 and
  // so 13.
  const int size = std::max(1, static_cast<int>(std::lround(rect.height * 0.5f)));
  centredText(at, text, size, sk.textColor, true);
  return released;
}

bool textureButton(core::Rect rect, std::string_view sprite, std::string_view name) {
  if (!drawing()) return false;
  const core::Rect at = placed(rect);
  bool held = false;
  const bool released = clicked(at, held);
  fill(at, {}, sprite);
  // While held, a quarter-opaque white layer goes over the picture, so it must be added after it.
  if (held) fill(at, {1.0f, 1.0f, 1.0f, 0.25f}, {});
  // The name is not drawn; it only lets shownTexts() report the picture as a button.
  noteText(name, at, true);
  return released;
}

void end() {
  OverlayState& s = state();
  if (!s.open) {
    core::Log::warning("[Overlay]end() without begin(); ignored");
    return;
  }
  s.open = false;
  if (!s.groups.empty()) core::Log::warning("[Overlay]a group left open at end(); closed");
  s.groups.clear();
  // A second begin() ... end() in the same frame adds to what the first drew.
  if (s.shownFrame != engine::Time::frameCount()) {
    // Cleared only on the frame's first end(), so the comparison has to come before shownFrame is
    // updated below.
    s.shown.clear();
    s.shownTexts.clear();
  }
  // The items are moved because the drawing list is emptied right after.
  s.shown.insert(s.shown.end(), std::make_move_iterator(s.drawing.begin()), std::make_move_iterator(s.drawing.end()));
  s.shownTexts.insert(s.shownTexts.end(), s.drawingTexts.begin(), s.drawingTexts.end());
  s.drawing.clear();
  s.drawingTexts.clear();
  s.shownFrame = engine::Time::frameCount();
}

std::vector<ShownText> shownTexts() {
  const OverlayState& s = state();
  // Texts of an earlier frame are still stored but no longer on screen, so the result is empty
  // until end() runs in this frame.
  if (s.shownFrame != engine::Time::frameCount()) return {};
  return s.shownTexts;
}

}  // namespace overlay

}  // namespace tessalo::ui
