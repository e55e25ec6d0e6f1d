// The script target of a running program: taps, keys and tilt into the input state, text checks on the UI,
// screenshots from the display, pause and quit to the application.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/headless/script_driver.hpp"

namespace tessalo::headless {

class EngineScriptTarget final : public ScriptTarget {
 public:
  // Draws what is on screen now into a PNG file; an error text on failure.
  using SaveScreenshot = std::function<std::optional<std::string>(const std::string& path)>;

  // `saveScreenshot` reaches the display; `setPaused` the main loop, which tells the components and
  // stops the frames.
  EngineScriptTarget(SaveScreenshot saveScreenshot, std::function<void(bool)> setPaused);

  void pressAt(core::Vector2 referencePx) override;
  void releaseAt(core::Vector2 referencePx) override;
  void pressBack() override;
  void moveTo(core::Vector2 referencePx) override;
  void keyDown(input::KeyCode key) override;
  void keyUp(input::KeyCode key) override;
  void typeText(std::string_view text) override;
  void setTilt(core::Vector2 tilt) override;
  TextLookup findInteractableText(std::string_view text) override;
  TextLookup findShownText(std::string_view text) override;
  std::optional<std::string> saveScreenshot(const std::string& path) override;
  void setPaused(bool paused) override;
  void quit() override;

 private:
  SaveScreenshot saveScreenshot_;
  std::function<void(bool)> setPaused_;
};

}  // namespace tessalo::headless
