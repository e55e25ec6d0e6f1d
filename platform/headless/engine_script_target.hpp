// The script target of a running program: taps, keys and tilt into the input state, text checks on the UI,
// screenshots from the display, pause and quit to the application.
#pragma once

#include <functional>

#include "platform/app/display.hpp"
#include "platform/headless/script_driver.hpp"

namespace tessalo::headless {

class EngineScriptTarget final : public ScriptTarget {
 public:
  // `setPaused` reaches the main loop, which tells the components and stops the frames.
  EngineScriptTarget(app::Display& display, std::function<void(bool)> setPaused);

  void pressAt(core::Vector2 referencePx) override;
  void releaseAt(core::Vector2 referencePx) override;
  void pressBack() override;
  void setTilt(core::Vector2 tilt) override;
  TextLookup findInteractableText(std::string_view text) override;
  TextLookup findShownText(std::string_view text) override;
  std::optional<std::string> saveScreenshot(const std::string& path) override;
  void setPaused(bool paused) override;
  void quit() override;

 private:
  app::Display& display_;
  std::function<void(bool)> setPaused_;
};

}  // namespace tessalo::headless
