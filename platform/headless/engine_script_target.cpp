// The running program's script target: the input state, the UI's elements, the display, the application.
#include "platform/headless/engine_script_target.hpp"

#include "platform/core/utf8.hpp"
#include "platform/engine/application.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui_query.hpp"

namespace tessalo::headless {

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
  in.pointerMove(in.referenceToScreen(referencePx));
}

void EngineScriptTarget::keyDown(input::KeyCode key) {
  input::Input::instance().keyDown(key);
}

void EngineScriptTarget::keyUp(input::KeyCode key) {
  input::Input::instance().keyUp(key);
}

void EngineScriptTarget::typeText(std::string_view text) {
  input::Input::instance().typeText(core::utf8::toCodePoints(text));
}

void EngineScriptTarget::setTilt(core::Vector2 tilt) {
  input::Input::instance().setTilt(tilt);
}

TextLookup EngineScriptTarget::findInteractableText(std::string_view text) {
  auto search = ui::searchTapTarget(text);
  if (!search.found) return {false, {}, std::move(search.why)};
  return {true, search.found->referenceCentre, {}};
}

TextLookup EngineScriptTarget::findShownText(std::string_view text) {
  auto search = ui::searchShownText(text);
  return {search.found.has_value(), {}, std::move(search.why)};
}

std::optional<std::string> EngineScriptTarget::saveScreenshot(const std::string& path) {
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
