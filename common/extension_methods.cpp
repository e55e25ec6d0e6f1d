// The non-template shared helpers: delayed actions, whole-word search, vector setters, paths.
#include "common/extension_methods.hpp"

#include "platform/core/log.hpp"
#include "platform/core/utf8.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/particle_system.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::common {

namespace {

// Letters, digits and the underscore of every script. Outside ASCII, everything but the common
// punctuation, space and symbol blocks counts as a letter: the game's word lists hold letters only.
bool isWordCharacter(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  // From 0x80 to 0xBF only the two ordinal indicators and the micro sign count as letters.
  if (c <= 0xBF) return c == 0xAA || c == 0xB5 || c == 0xBA;
  // The multiplication and division signs sit in the middle of the accented Latin letters.
  if (c == 0xD7 || c == 0xF7) return false;
  if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, symbols, arrows, shapes
  if (c >= 0x3000 && c <= 0x303F) return false;  // CJK punctuation
  if (c >= 0xFE30 && c <= 0xFE4F) return false;
  if (c >= 0xFF00 && c <= 0xFF0F) return false;  // full-width punctuation
  return true;
}

// Both ends of the text count as non-word, so `at` may be equal to the text's size. In "a cat"
// position 2 is a boundary (space, then c) and position 3 is not (c, then a).
bool isBoundary(const std::u32string& text, std::size_t at) {
  const bool before = at > 0 && isWordCharacter(text[at - 1]);
  const bool after = at < text.size() && isWordCharacter(text[at]);
  return before != after;
}

// The code-point position of the first whole-word match at or after `from`, or npos.
std::size_t findWord(const std::u32string& text, const std::u32string& word, std::size_t from) {
  // This also keeps ReplaceWord going forward: an empty match would leave its start position
  // unchanged, and a negative count would then never end.
  if (word.empty()) return std::u32string::npos;
  // A rejected match moves the search on by one code point, not by the word's length, so
  // overlapping candidates are tried too. A word that starts with punctuation needs a word
  // character before it: "-a" is found in "b-a" but not in " -a".
  for (auto at = text.find(word, from); at != std::u32string::npos; at = text.find(word, at + 1)) {
    if (isBoundary(text, at) && isBoundary(text, at + word.size())) return at;
  }
  return std::u32string::npos;
}

}  // namespace

// The action is taken by value so that the coroutine's frame owns it during the wait; a reference
// could outlive the caller's object. The host is not used here, the routine is tied to it by
// startRoutine.
engine::Routine ExtensionMethods::WaitAndDo(engine::Component& /*host*/, float time,
                                            std::function<void()> action) {
  co_await engine::waitSeconds(time);
  if (action) action();
}

engine::Routine ExtensionMethods::WaitAndDo(engine::Component& /*host*/, float time,
                                            engine::Routine routine) {
  co_await engine::waitSeconds(time);
  // The nested routine is moved into the await, so it can run only once.
  co_await std::move(routine);
}

engine::RoutineHandle ExtensionMethods::StartWaitAndDo(engine::Component& host, float delay,
                                                       std::function<void()> action) {
  return host.startRoutine(WaitAndDo(host, delay, std::move(action)));
}

engine::RoutineHandle ExtensionMethods::StartWaitAndDo(engine::Component& host, float delay,
                                                       engine::Routine routine) {
  return host.startRoutine(WaitAndDo(host, delay, std::move(routine)));
}

int ExtensionMethods::IndexOfWord(std::string_view text, std::string_view word) {
  const auto at = findWord(core::utf8::toCodePoints(text), core::utf8::toCodePoints(word), 0);
  // The result counts code points, not bytes: "cat" in "é cat" is at 2, though its byte offset in
  // UTF-8 is 3.
  return at == std::u32string::npos ? -1 : static_cast<int>(at);
}

std::string ExtensionMethods::ReplaceWord(std::string_view text, std::string_view word,
                                          std::string_view replacement, int count) {
  const auto source = core::utf8::toCodePoints(text);
  const auto target = core::utf8::toCodePoints(word);
  const auto with = core::utf8::toCodePoints(replacement);
  std::u32string out;
  std::size_t from = 0;
  // A count of 0 skips the loop and returns the text unchanged; a negative one runs until no match
  // is left.
  for (int done = 0; count < 0 || done < count; ++done) {
    const auto at = findWord(source, target, from);
    if (at == std::u32string::npos) break;
    out.append(source, from, at - from);
    out += with;
    // The search goes on in the source, behind the match, so inserted text is never searched, even
    // when it contains the word. With "a cat, a cat", "dog" and a count of 1, `out` is "a dog",
    // `from` is 5, and the tail ", a cat" is added after the loop.
    from = at + target.size();
  }
  out.append(source, from, std::u32string::npos);
  return core::utf8::fromCodePoints(out);
}

void ExtensionMethods::SetVector2Value(const std::function<void(core::Vector2)>& setter,
                                       const std::function<core::Vector2()>& getter, float value,
                                       int dimension) {
  // Every dimension other than 0 writes y here, while the three-component version uses the
  // dimension as an index and needs 0 to 2.
  core::Vector2 v = getter();
  (dimension == 0 ? v.x : v.y) = value;
  setter(v);
}

void ExtensionMethods::SetVector3Value(const std::function<void(core::Vector3)>& setter,
                                       const std::function<core::Vector3()>& getter, float value,
                                       int dimension) {
  core::Vector3 v = getter();
  v[dimension] = value;
  setter(v);
}

void ExtensionMethods::SetLocalScaleValue(engine::Transform& transform, float value, int dimension) {
  SetVector3Value([&](core::Vector3 v) { transform.setLocalScale(v); },
                  [&] { return transform.localScale(); }, value, dimension);
}

void ExtensionMethods::SetLocalScaleValue(engine::GameObject& object, float value, int dimension) {
  SetLocalScaleValue(*object.transform(), value, dimension);
}

void ExtensionMethods::SetAnchorPosValue(ui::RectTransform& rect, float value, int dimension) {
  // Going through the 3D position lets dimension 2 reach z.
  SetVector3Value([&](core::Vector3 v) { rect.setAnchoredPosition3D(v); },
                  [&] { return rect.anchoredPosition3D(); }, value, dimension);
}

void ExtensionMethods::SetAnchorPosValue(engine::GameObject& object, float value, int dimension) {
  auto* rect = ui::RectTransform::of(&object);
  if (rect == nullptr) {
    core::Log::warning("ExtensionMethods",
                       "SetAnchorPosValue: \"" + object.name() + "\" has no UI rectangle");
    return;
  }
  SetAnchorPosValue(*rect, value, dimension);
}

void ExtensionMethods::SetPivotSmart(ui::RectTransform& rect, core::Vector2 pivot) {
  const auto corner = [&rect] {
    const core::Rect r = rect.rect();
    return core::Vector3(r.x, r.y, 0.0f) + rect.localPosition();
  };
  // The shift is measured, not computed from the pivots. If the corner of a 100 by 50 rectangle
  // goes from (-50, -25) to (0, 0) and its local position stays, the shift is (50, 25), and the
  // anchored position is lowered by that much.
  const core::Vector3 before = corner();
  rect.setPivot(pivot);
  const core::Vector3 shift = corner() - before;
  rect.setAnchoredPosition(rect.anchoredPosition() - shift.xy());
  // Read after the anchored position is corrected, so writing it back keeps the new x and y and
  // changes z alone. An earlier read would undo the correction.
  core::Vector3 world = rect.position();
  world.z -= shift.z;
  rect.setPosition(world);
}

void ExtensionMethods::SetPivotSmart(ui::RectTransform& rect, Alignment alignment) {
  core::Vector2 sum;
  if (HasFlag(alignment, Alignment::Left)) sum += core::Vector2(-1.0f, 0.0f);
  if (HasFlag(alignment, Alignment::Right)) sum += core::Vector2(1.0f, 0.0f);
  if (HasFlag(alignment, Alignment::Top)) sum += core::Vector2(0.0f, 1.0f);
  if (HasFlag(alignment, Alignment::Bottom)) sum += core::Vector2(0.0f, -1.0f);
  // Left alone gives (0, 0.5) and Top with Right gives (1, 1). Opposite edges cancel out, so Left
  // with Right stays at 0.5, as does Center.
  SetPivotSmart(rect, core::Vector2(0.5f, 0.5f) + sum * 0.5f);
}

void ExtensionMethods::StopAndClear(ui::ParticleSystem& particleSystem) {
  // Stopping comes first, so that no new particles follow the clear.
  particleSystem.stop();
  particleSystem.clear();
}

std::string ExtensionMethods::GetFullPath(const engine::Transform& transform) {
  std::string path = transform.name();
  // Each parent is put in front, so the path starts with the root's name and has no leading slash;
  // a root object gives just its own name.
  for (const auto* up = transform.parent(); up != nullptr; up = up->parent()) path = up->name() + "/" + path;
  return path;
}

}  // namespace tessalo::common
