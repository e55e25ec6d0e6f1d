// Finding texts a player sees and the elements that take taps on them.
//
// A text is judged by sample points on its glyphs (a small grid in each glyph's box), mapped to the
// screen as the renderer maps them: the share inside the screen and the masks, and the share of those
// that no opaque image drawn later covers. Images are tested through their own triangles and the
// alpha of their sprite at the point, so a round button over a corner of a text hides only what it
// paints. World sprites and particles never count as covers.
#include "platform/ui/ui_query.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_frame.hpp"

namespace tessalo::ui {

using core::Vector2;

namespace {

// Answers whether a text can be seen and which element a tap on it would reach. Each search builds
// a ScreenView, a snapshot of the laid-out layers, lists the matching texts topmost first and asks
// sight for a verdict on them in turn. searchShownText stops at the first seen text;
// searchTapTarget goes on to find the tap handler and confirms it with a raycast. Misses are
// ranked so that the message describes the candidate that came closest. The snapshot points at
// live graphics, so the scene must not change while it is in use.
constexpr int kSamplesPerSide = 3;

// The result is a view into the caller's characters and must not outlive them.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

// Names from the root down, as in 'Root/Panel/Label'; a null object gives ''.
std::string pathOf(const engine::GameObject* o) {
  std::string path = o ? o->name() : std::string();
  for (const engine::GameObject* p = o ? o->parent() : nullptr; p; p = p->parent())
    path = p->name() + "/" + path;
  return "'" + path + "'";
}

std::string fixed(float value, int decimals) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
  return buffer;
}

std::string percent(float share) {
  return std::to_string(static_cast<int>(std::lround(share * 100.0f))) + "%";
}

// Twice the signed area of the triangle spanned by a and b; the sign tells which way it winds.
float cross(Vector2 a, Vector2 b) {
  return a.x * b.y - a.y * b.x;
}

// The edges count as inside, and no clip lets every point through.
bool insideClip(Vector2 p, const std::optional<render::ClipRect>& clip) {
  if (!clip) return true;
  return p.x >= static_cast<float>(clip->x) && p.y >= static_cast<float>(clip->y) &&
         p.x <= static_cast<float>(clip->x + clip->width) &&
         p.y <= static_cast<float>(clip->y + clip->height);
}

// Alpha of a sprite's pixel at a texture point (v from the top); a plain rectangle is solid.
float spriteAlpha(const render::Sprite* sprite, Vector2 uv) {
  if (!sprite || !sprite->bitmap || sprite->bitmap->empty()) return 1.0f;
  const render::Bitmap& b = *sprite->bitmap;
  // The clamp keeps the far edge in range: with width 64, u 0.5 reads column 32, and u 1 would
  // give 64 and is pulled back to 63.
  const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(b.width)), 0, b.width - 1);
  const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(b.height)), 0, b.height - 1);
  // Alpha is the top eight bits of the pixel.
  return static_cast<float>(b.at(x, y) >> 24) / 255.0f;
}

// An image drawn opaquely enough to hide what lies under it, in screen pixels (top-left origin).
struct Cover final {
  std::size_t order = 0;  // place in the draw order
  const UiElement* element = nullptr;
  std::shared_ptr<const render::Sprite> sprite;
  float alpha = 1.0f;
  std::vector<Vector2> points;  // three per triangle
  std::vector<Vector2> uvs;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounds

  bool hides(Vector2 p) const {
    // Bounds and clip go first, to spare the triangle tests for points that cannot be covered. A
    // masked image hides nothing outside its mask.
    if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1 || !insideClip(p, element->clip)) return false;
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
      const Vector2 a = points[i], b = points[i + 1], c = points[i + 2];
      const float area = cross(b - a, c - a);
      // A triangle with almost no area would make the divisions below blow up.
      if (std::abs(area) < 1e-6f) continue;
      // Weights of the corners at p. For a (0,0), b (10,0), c (0,10) and p (2,3), area is 100, wb
      // 0.2, wc 0.3 and wa 0.5. Dividing by the signed area makes this work for either winding.
      const float wb = cross(p - a, c - a) / area;
      const float wc = cross(b - a, p - a) / area;
      const float wa = 1.0f - wb - wc;
      // Slightly below zero, so a point on the seam between two triangles is not lost to rounding
      // in both.
      constexpr float kEdge = -1e-4f;
      if (wa < kEdge || wb < kEdge || wc < kEdge) continue;
      const Vector2 uv = uvs[i] * wa + uvs[i + 1] * wb + uvs[i + 2] * wc;
      // The first triangle holding the point decides, even if its sprite is transparent there.
      return alpha * spriteAlpha(sprite.get(), uv) >= kOpaqueAlpha;
    }
    return false;
  }
};

// Why a text that is not in the frame is not drawn.
std::string whyNotDrawn(const Text& text) {
  const engine::GameObject* inactive = nullptr;
  for (const engine::GameObject* o = text.gameObject(); o; o = o->parent()) {
    // No break here: the outermost inactive object is the one to name, since activating one below
    // it would not bring the text back.
    if (!o->activeSelf()) inactive = o;
  }
  if (inactive) return pathOf(inactive) + " is inactive";
  if (!text.enabled()) return "its text component is disabled";
  for (const engine::GameObject* o = text.gameObject(); o; o = o->parent()) {
    for (const Canvas* c : o->getComponents<Canvas>()) {
      if (!c->enabled()) return "its canvas " + pathOf(o) + " is disabled";
    }
  }
  if (!text.canvas()) return "it is on no canvas";
  return "it is not drawn";
}

// One look at the screen: the frame's elements in draw order and the opaque images among them.
class ScreenView final {
 public:
  ScreenView() : layers_(collectLayers()) {
    for (const UiLayer& layer : layers_) {
      if (!layer.canvas) continue;
      for (const UiElement& e : layer.elements) {
        // Place in the draw order; sight compares it with the covers' order to tell what lies
        // above a text.
        order_[e.graphic] = flat_.size();
        flat_.push_back(&e);
      }
    }
    // At least 1, since sight divides by height_.
    width_ = static_cast<float>(std::max(1, engine::Screen::width()));
    height_ = static_cast<float>(std::max(1, engine::Screen::height()));
  }

  // Texts showing `wanted`, topmost first; those not drawn at all come last.
  std::vector<Text*> textsShowing(std::string_view wanted) const {
    std::vector<Text*> found;
    // flat_ runs back to front, so reading it backwards gives the topmost first.
    for (auto it = flat_.rbegin(); it != flat_.rend(); ++it) {
      auto* text = dynamic_cast<Text*>((*it)->graphic);
      if (text && trim(text->text()) == wanted) found.push_back(text);
    }
    for (Text* text : engine::GameObject::findObjectsOfType<Text>(true)) {
      // Texts in the frame were handled above, so none is listed twice.
      if (!order_.contains(text) && trim(text->text()) == wanted) found.push_back(text);
    }
    return found;
  }

  const UiElement* elementOf(const Graphic* g) const {
    const auto it = order_.find(g);
    return it == order_.end() ? nullptr : flat_[it->second];
  }

  // The checks run from cheap to costly and the first failure is returned, so a faded text is not
  // sampled at all. A default TextSight means seen.
  TextSight sight(Text& text) {
    const auto at = order_.find(&text);
    const RectTransform* rt = text.rectTransform();
    if (at == order_.end() || !rt) return {Unseen::NotDrawn, whyNotDrawn(text)};
    const UiElement& e = *flat_[at->second];

    const TextLayoutResult& layout = text.layout();
    // Cut glyphs count as ink here, so a text that lost glyphs to its rectangle is reported as cut
    // off, not as empty.
    const bool anyInk = std::any_of(layout.chars.begin(), layout.chars.end(),
                                    [](const LaidOutChar& c) { return c.visible || c.cut; });
    if (!anyInk) return {Unseen::Empty, "it has no glyph to draw"};

    // Group alpha and the text's own colour multiply: 0.5 and 0.4 give 0.2.
    const float alpha = e.alpha * text.drawColor().a;
    if (alpha <= kMinVisibleAlpha) {
      return {Unseen::Faded,
              "its alpha is " + fixed(alpha, 2) + " (above " + fixed(kMinVisibleAlpha, 1) + " needed)"};
    }

    const ScreenMapping map = screenMappingOf(text, *e.canvas);
    // The font size in screen pixels, scaled to the reference height so the limit means the same
    // on every screen. Size 40 at 2 pixels per unit on a screen 2000 high, with a reference of
    // 1000, gives 40.
    const float glyphHeight =
        static_cast<float>(layout.fontSize) * map.axisY.length() *
        static_cast<float>(engine::Screen::reference().height) / height_;
    if (glyphHeight < kMinGlyphHeight) {
      return {Unseen::TooSmall, "its glyphs are drawn " + fixed(glyphHeight, 1) + " px high (" +
                                    fixed(kMinGlyphHeight, 0) + " needed)"};
    }

    // One cut glyph fails the text, however much of the rest shows. The message quotes what comes
    // before the first cut glyph.
    if (std::any_of(layout.chars.begin(), layout.chars.end(), [](const LaidOutChar& c) { return c.cut; })) {
      std::u32string drawn;
      for (const LaidOutChar& c : layout.chars) {
        if (c.cut) break;
        drawn.push_back(c.codePoint);
      }
      return {Unseen::CutOff, "its rectangle cuts it to '" + std::string(trim(encodeUtf8(drawn))) + "'"};
    }

    // Layout corners are measured from the rectangle's centre, while the mapping takes points in
    // the transform's local space; adding the centre joins the two when the pivot is elsewhere.
    const Vector2 centre = rt->rect().center();
    int total = 0, inside = 0, clear = 0;
    std::unordered_map<const UiElement*, int> coveredBy;
    for (const LaidOutChar& c : layout.chars) {
      if (!c.visible) continue;
      const Vector2 lo = c.corners[0], hi = c.corners[2];
      for (int i = 0; i < kSamplesPerSide; ++i) {
        for (int j = 0; j < kSamplesPerSide; ++j) {
          // The middle of each grid cell: 1/6, 1/2 and 5/6 of the box, so no sample sits on its
          // edge.
          const float fx = (static_cast<float>(i) + 0.5f) / kSamplesPerSide;
          const float fy = (static_cast<float>(j) + 0.5f) / kSamplesPerSide;
          const Vector2 local = centre + Vector2{lo.x + (hi.x - lo.x) * fx, lo.y + (hi.y - lo.y) * fy};
          const Vector2 p = map({local.x, local.y, 0.0f});
          // Counted before the screen and mask test, so points outside lower the visible share.
          ++total;
          if (p.x < 0 || p.y < 0 || p.x > width_ || p.y > height_ || !insideClip(p, e.clip)) continue;
          ++inside;
          if (const Cover* cover = coverAbove(p, at->second)) {
            ++coveredBy[cover->element];
          } else {
            ++clear;
          }
        }
      }
    }
    const float share = static_cast<float>(clear) / static_cast<float>(std::max(1, total));
    if (share >= kMinVisibleShare) return {};
    // Blames the screen edge or masks if they alone push the text under the limit, and covers
    // otherwise. With 90 samples, 81 inside and 27 clear, the shares are 90% inside, 30% clear and
    // 60% covered.
    const float insideShare = static_cast<float>(inside) / static_cast<float>(std::max(1, total));
    if (insideShare < kMinVisibleShare) {
      return {Unseen::OffScreen,
              "only " + percent(insideShare) + " of it is inside the screen and its masks"};
    }
    // Names the image that took the most samples.
    const auto most = std::max_element(coveredBy.begin(), coveredBy.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const float coveredShare = static_cast<float>(inside - clear) / static_cast<float>(total);
    const std::string by =
        most == coveredBy.end() ? std::string("an image") : pathOf(most->first->graphic->gameObject());
    return {Unseen::Covered,
            "it is under " + by + ", drawn above it (" + percent(coveredShare) + " of it covered)"};
  }

 private:
  const Cover* coverAbove(Vector2 p, std::size_t order) {
    buildCovers();
    // covers_ is in draw order, so a point under two images is put down to the lower one.
    for (const Cover& cover : covers_) {
      if (cover.order > order && cover.hides(p)) return &cover;
    }
    return nullptr;
  }

  void buildCovers() {
    // The flag, not an empty list, marks the work as done, so a screen without covers is not
    // scanned again for each sample. After this covers_ stays unchanged, which keeps the pointers
    // from coverAbove valid.
    if (coversBuilt_) return;
    coversBuilt_ = true;
    for (std::size_t i = 0; i < flat_.size(); ++i) {
      const UiElement& e = *flat_[i];
      const auto* image = dynamic_cast<const Image*>(e.graphic);
      if (!image) continue;
      const float alpha = e.alpha * image->drawColor().a;
      // Sprite alpha can only lower this value, so an image already under the limit cannot hide
      // anything.
      if (alpha < kOpaqueAlpha) continue;
      const auto mesh = image->mesh();
      if (mesh.empty()) continue;
      Cover cover;
      cover.order = i;
      cover.element = &e;
      cover.sprite = image->spriteData();
      cover.alpha = alpha;
      const ScreenMapping map = screenMappingOf(*image, *e.canvas);
      // Bounds start inside out, so the first vertex sets all four.
      cover.x0 = cover.y0 = 1e30f;
      cover.x1 = cover.y1 = -1e30f;
      for (const Image::MeshVertex& v : mesh) {
        const Vector2 p = map({v.position.x, v.position.y, 0.0f});
        cover.points.push_back(p);
        cover.uvs.push_back(v.uv);
        cover.x0 = std::min(cover.x0, p.x);
        cover.y0 = std::min(cover.y0, p.y);
        cover.x1 = std::max(cover.x1, p.x);
        cover.y1 = std::max(cover.y1, p.y);
      }
      covers_.push_back(std::move(cover));
    }
  }

  std::vector<UiLayer> layers_;
  // Points into the vectors of layers_, so layers_ must not be altered after construction.
  std::vector<const UiElement*> flat_;
  std::unordered_map<const Graphic*, std::size_t> order_;
  std::vector<Cover> covers_;
  bool coversBuilt_ = false;
  float width_ = 1.0f, height_ = 1.0f;
};

// Midway between two opposite corners, which is the visible centre even when the pivot is not;
// without a rectangle it is the transform's position. The result has its origin at the lower left.
Vector2 centreOnScreen(engine::GameObject* o, Canvas& canvas) {
  const RectTransform* rt = RectTransform::of(o);
  core::Vector3 c = o->transform()->position();
  if (rt) {
    const auto corners = rt->worldCorners();
    c = (corners[0] + corners[2]) * 0.5f;
  }
  return canvas.worldToScreen(c);
}

bool takesTaps(engine::GameObject* o) {
  // An object without an active Selectable is not held back here, as its handler may be some other
  // component.
  if (auto* s = o->getComponent<Selectable>(); s && s->isActiveAndEnabled()) return s->isInteractable();
  return true;
}

// A click handler is preferred; one for pointer down is the fallback. Null means neither was
// found.
engine::GameObject* tapHandlerOf(engine::GameObject* o) {
  engine::GameObject* element = nullptr;
  if (!findHandler(o, PointerEvent::Click, &element) || !element)
    findHandler(o, PointerEvent::Down, &element);
  return element;
}

// The nearest miss among several candidates, for the failure line.
struct Miss final {
  // Below every rank offered, so the first miss is kept even at rank 0.
  int rank = -1;
  std::string why;
  void offer(int r, std::string w) {
    // Strictly greater, so among equal ranks the first one stays, which is the topmost text.
    if (r > rank) {
      rank = r;
      why = std::move(w);
    }
  }
};

std::string notVisibleLine(std::string_view wanted, std::size_t candidates, const std::string& why) {
  const std::string quoted = "'" + std::string(wanted) + "'";
  if (candidates == 1) return quoted + " is not visible: " + why;
  return std::to_string(candidates) + " elements show " + quoted + ", none visible; the nearest: " + why;
}

}  // namespace

// Builds a new view, which lays out the canvases again, so each call sees the present state and
// pays for a full walk.
TextSight sightOf(Text& text) {
  ScreenView view;
  return view.sight(text);
}

TextSearch<TextTarget> searchTapTarget(std::string_view wanted) {
  wanted = trim(wanted);
  ScreenView view;
  const std::vector<Text*> texts = view.textsShowing(wanted);
  if (texts.empty()) return {std::nullopt, "no element shows '" + std::string(wanted) + "'"};
  // Visible texts that no tap reaches rank above every invisible one.
  constexpr int kSeen = static_cast<int>(Unseen::Covered) + 1;
  Miss miss;
  bool anySeen = false;
  for (Text* text : texts) {
    const TextSight sight = view.sight(*text);
    if (!sight.seen()) {
      // The rank is the position of the reason in Unseen, so reordering that enum changes which
      // miss gets reported.
      miss.offer(static_cast<int>(sight.reason), sight.why);
      continue;
    }
    anySeen = true;
    // Not null here: sight reports a text missing from the draw order as NotDrawn.
    const UiElement& e = *view.elementOf(text);
    engine::GameObject* element = tapHandlerOf(text->gameObject());
    if (!element) {
      miss.offer(kSeen, "nothing on it takes taps");
      continue;
    }
    // From here the rank rises with each check passed, so the message tells of the candidate that
    // got furthest.
    if (!e.groupInteractable || !takesTaps(element)) {
      miss.offer(kSeen + 1, pathOf(element) + " is not interactable");
      continue;
    }
    const Vector2 screen = centreOnScreen(element, *e.canvas);
    // The flipped point serves the bounds test; the raycast and the result keep the lower-left
    // origin.
    const Vector2 topLeft = flipY(screen);
    if (topLeft.x < 0 || topLeft.y < 0 || topLeft.x > static_cast<float>(engine::Screen::width()) ||
        topLeft.y > static_cast<float>(engine::Screen::height())) {
      miss.offer(kSeen + 2, "the centre of " + pathOf(element) + " is off the screen");
      continue;
    }
    // Only an element that a tap at its centre would reach counts.
    const auto hits = EventSystem::raycastAll(screen);
    engine::GameObject* reached = hits.empty() ? nullptr : tapHandlerOf(hits.front().graphic->gameObject());
    // Handlers are compared, not graphics: hitting a button's label instead of its background
    // still leads to the same button.
    if (reached != element) {
      miss.offer(kSeen + 3,
                 "a tap at the centre of " + pathOf(element) + " reaches " +
                     (hits.empty() ? std::string("nothing") : pathOf(hits.front().graphic->gameObject())));
      continue;
    }
    TextTarget t;
    t.text = text;
    t.element = element;
    t.screenCentre = screen;
    input::Input& in = input::Input::instance();
    // Set before the conversion below, so that it works with the current screen size.
    in.setScreenSize(engine::Screen::width(), engine::Screen::height());
    t.referenceCentre = in.screenToReference(screen);
    return {t, {}};
  }
  // Misses of seen texts outrank the others, so why describes a visible candidate.
  if (anySeen) return {std::nullopt, "'" + std::string(wanted) + "' is visible but " + miss.why};
  return {std::nullopt, notVisibleLine(wanted, texts.size(), miss.why)};
}

std::optional<TextTarget> findTapTarget(std::string_view text) {
  return searchTapTarget(text).found;
}

TextSearch<Text*> searchShownText(std::string_view wanted) {
  wanted = trim(wanted);
  ScreenView view;
  const std::vector<Text*> texts = view.textsShowing(wanted);
  if (texts.empty()) return {std::nullopt, "no element shows '" + std::string(wanted) + "'"};
  Miss miss;
  for (Text* text : texts) {
    const TextSight sight = view.sight(*text);
    if (sight.seen()) return {text, {}};
    // The loop goes on after a miss, since a lower text with the same words may still be visible.
    miss.offer(static_cast<int>(sight.reason), sight.why);
  }
  return {std::nullopt, notVisibleLine(wanted, texts.size(), miss.why)};
}

bool isTextShown(std::string_view text) {
  return searchShownText(text).found.has_value();
}

}  // namespace tessalo::ui
