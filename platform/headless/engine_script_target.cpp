// The running program's script target: the input state, the UI's elements, the display, the application.
#include "platform/headless/engine_script_target.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/utf8.hpp"
#include "platform/engine/application.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/immediate_overlay.hpp"
#include "platform/ui/ui_query.hpp"

namespace tessalo::headless {

// Passes script actions to the shared input state and answers text lookups from what is on screen.
// Points arrive in reference pixels and are converted where the input call wants screen pixels.
// Lookups try the immediate overlay first, since it is drawn over the UI, and then search the UI.
// Screenshots and pausing go through the two callbacks stored here.
EngineScriptTarget::EngineScriptTarget(SaveScreenshot saveScreenshot, std::function<void(bool)> setPaused)
    : saveScreenshot_(std::move(saveScreenshot)), setPaused_(std::move(setPaused)) {}

void EngineScriptTarget::pressAt(core::Vector2 referencePx) {
  input::Input::instance().pressReference(referencePx);
}

void EngineScriptTarget::releaseAt(core::Vector2 referencePx) {
  input::Input::instance().releaseReference(referencePx);
}

void EngineScriptTarget::pressBack() {
  input::Input::instance().pressBack();
}

void EngineScriptTarget::moveTo(core::Vector2 referencePx) {
  auto& in = input::Input::instance();
  // pointerMove takes screen pixels, unlike pressReference and releaseReference, so the point is
  // converted first.
  in.pointerMove(in.referenceToScreen(referencePx));
}

void EngineScriptTarget::keyDown(input::KeyCode key) {
  input::Input::instance().keyDown(key);
}

void EngineScriptTarget::keyUp(input::KeyCode key) {
  input::Input::instance().keyUp(key);
}

void EngineScriptTarget::typeText(std::string_view text) {
  // Decoding first makes a character of several UTF-8 bytes arrive as one code point.
  input::Input::instance().typeText(core::utf8::toCodePoints(text));
}

void EngineScriptTarget::setTilt(core::Vector2 tilt) {
  input::Input::instance().setTilt(tilt);
}

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The immediate overlay's text of this frame, drawn over everything: a player sees it when it is on
// screen and tall enough.
std::optional<ui::overlay::ShownText> overlayText(std::string_view text, bool button) {
  const auto& in = input::Input::instance();
  // Reference pixels per screen pixel: with a reference height of 1920 on a 960 pixel screen it is
  // 2, so a text 12 high counts as 24. The lower bound of 1 avoids dividing by a zero height.
  const float toReference = in.referenceSize().y / static_cast<float>(std::max(1, engine::Screen::height()));
  const core::Rect screen{0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                          static_cast<float>(engine::Screen::height())};
  std::optional<ui::overlay::ShownText> found;
  for (const ui::overlay::ShownText& shown : ui::overlay::shownTexts()) {
    // Apart from spaces at the ends, the whole text must match, case included.
    if (trimmed(shown.text) != trimmed(text) || (button && !shown.button)) continue;
    // Only the centre has to be on the screen, so a text partly cut off still counts.
    if (!screen.contains(shown.rect.center()) || shown.rect.height * toReference < ui::kMinGlyphHeight) continue;
    found = shown;  // the last drawn is on top
  }
  return found;
}

}  // namespace

TextLookup EngineScriptTarget::findInteractableText(std::string_view text) {
  if (const auto shown = overlayText(text, true)) {
    const core::Vector2 c = shown->rect.center();
    auto& in = input::Input::instance();
    // The y axis is flipped before conversion: on a screen 1000 high, a centre at y 200 becomes
    // 800.
    return {true, in.screenToReference({c.x, static_cast<float>(engine::Screen::height()) - c.y}), {}};
  }
  auto search = ui::searchTapTarget(text);
  if (!search.found) return {false, {}, std::move(search.why)};
  return {true, search.found->referenceCentre, {}};
}

TextLookup EngineScriptTarget::findShownText(std::string_view text) {
  // Only presence is reported here; the point stays at its default.
  if (overlayText(text, false)) return {true, {}, {}};
  auto search = ui::searchShownText(text);
  return {search.found.has_value(), {}, std::move(search.why)};
}

std::optional<std::string> EngineScriptTarget::saveScreenshot(const std::string& path) {
  // Calling an empty std::function would throw, so a run without a display gets an error text.
  if (!saveScreenshot_) return std::string("no display to draw from");
  return saveScreenshot_(path);
}

void EngineScriptTarget::setPaused(bool paused) {
  setPaused_(paused);
}

void EngineScriptTarget::quit() {
  engine::Application::quit();
}

}  // namespace tessalo::headless
