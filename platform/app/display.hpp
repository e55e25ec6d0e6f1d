// Where frames are shown: a desktop window, or an offscreen picture in headless runs.
#pragma once

#include <optional>
#include <string>

#include "platform/app/main_loop.hpp"

namespace tessalo::app {

class Display : public LoopBackend {
 public:
  // The screen in pixels that the engine, the UI and the input state use.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Draws what is on screen now and saves it as a PNG file; an error text on failure.
  virtual std::optional<std::string> saveScreenshot(const std::string& path) = 0;
};

}  // namespace tessalo::app
