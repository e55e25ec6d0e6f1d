// The immediate overlay's items, kept for the frame that drew them, and the pass that draws them last.
#include "platform/ui/immediate_overlay.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/frame.hpp"
#include "platform/ui/font_metrics.hpp"
#include "platform/ui/text_layout.hpp"
#include "platform/ui/ui_frame.hpp"

namespace tessalo::ui {

using core::Vector2;

namespace {

const core::Color kButtonFace{0.16f, 0.18f, 0.24f, 0.9f};
const core::Color kButtonFaceHeld{0.28f, 0.32f, 0.42f, 0.9f};

struct OverlayState final {
  std::vector<render::DrawItem> drawing;  // between begin() and end()
  bool open = false;
  std::vector<render::DrawItem> shown;  // the last end()'s items
  long long shownFrame = -1;            // the frame they belong to
};

OverlayState& state() {
  static OverlayState s;
  return s;
}

bool drawing() {
  if (state().open) return true;
  core::Log::warning("[Overlay]drawn outside begin() ... end(); ignored");
  return false;
}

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

void addLabel(Vector2 topLeft, const std::u32string& text, int size, core::Color color) {
  FontMetrics* metrics = FontMetrics::current();
  if (!metrics || text.empty() || size <= 0) return;
  render::DrawItem item;
  item.kind = render::DrawItem::Kind::Glyphs;
  item.font = kDefaultFont;
  item.fontSize = static_cast<float>(size);
  item.rasterSize = size;
  item.color = color;
  item.right = {1.0f, 0.0f};
  item.up = {0.0f, -1.0f};  // screen y grows downwards
  Vector2 pen{topLeft.x, topLeft.y + metrics->ascent(kDefaultFont, size)};
  for (std::size_t i = 0; i < text.size(); ++i) {
    item.glyphs.push_back({text[i], pen});
    pen.x += metrics->glyph(kDefaultFont, size, text[i]).advance;
    if (i + 1 < text.size()) pen.x += metrics->kerning(kDefaultFont, size, text[i], text[i + 1]);
  }
  state().drawing.push_back(std::move(item));
}

// The pointer in screen pixels, origin top-left.
Vector2 pointer() {
  const core::Vector3 p = input::Input::instance().mousePosition();
  return {p.x, static_cast<float>(engine::Screen::height()) - p.y};
}

class OverlayPass final : public render::FramePass {
 public:
  void collect(std::vector<render::LayerKey>& keys) override {
    const OverlayState& s = state();
    if (s.shownFrame == engine::Time::frameCount() && !s.shown.empty()) keys.push_back({});
  }

  void draw(std::size_t, render::DrawList& list) override {
    const auto& items = state().shown;
    list.items.insert(list.items.end(), items.begin(), items.end());
  }
};

}  // namespace

namespace detail {

void addOverlayPass() {
  static OverlayPass pass;
  render::addFramePass(render::Pass::Overlay, pass);
}

}  // namespace detail

namespace overlay {

void begin() {
  detail::addFramePasses();
  OverlayState& s = state();
  if (s.open) core::Log::warning("[Overlay]begin() again before end(); starting over");
  s.drawing.clear();
  s.open = true;
}

void box(core::Rect rect, core::Color color) {
  if (!drawing() || rect.width <= 0.0f || rect.height <= 0.0f || color.a <= 0.0f) return;
  render::DrawItem item;
  const Vector2 a{rect.xMin(), rect.yMin()}, b{rect.xMax(), rect.yMin()};
  const Vector2 c{rect.xMax(), rect.yMax()}, d{rect.xMin(), rect.yMax()};
  item.vertices = {{a, color, {}}, {b, color, {}}, {c, color, {}}, {a, color, {}}, {c, color, {}}, {d, color, {}}};
  state().drawing.push_back(std::move(item));
}

void label(Vector2 topLeft, std::string_view text, int size, core::Color color) {
  if (!drawing()) return;
  addLabel(topLeft, decodeUtf8(std::string(text)), size, color);
}

bool button(core::Rect rect, std::string_view text) {
  if (!drawing()) return false;
  const input::Input& in = input::Input::instance();
  const bool over = rect.contains(pointer());
  box(rect, over && in.getMouseButton(0) ? kButtonFaceHeld : kButtonFace);
  const int size = std::max(1, static_cast<int>(std::lround(rect.height * 0.5f)));
  const std::u32string chars = decodeUtf8(std::string(text));
  FontMetrics* metrics = FontMetrics::current();
  const float lineHeight = metrics ? metrics->ascent(kDefaultFont, size) - metrics->descent(kDefaultFont, size) : 0.0f;
  const Vector2 centre = rect.center();
  addLabel({centre.x - textWidth(chars, size) * 0.5f, centre.y - lineHeight * 0.5f}, chars, size, core::Color::white());
  return over && in.getMouseButtonUp(0);
}

void end() {
  OverlayState& s = state();
  if (!s.open) {
    core::Log::warning("[Overlay]end() without begin(); ignored");
    return;
  }
  s.open = false;
  s.shown = std::move(s.drawing);
  s.drawing.clear();
  s.shownFrame = engine::Time::frameCount();
}

}  // namespace overlay

}  // namespace tessalo::ui
