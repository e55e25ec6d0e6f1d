// Wiring the SDL backend into the engine and the UI.
#include "platform/sdl/backend.hpp"

#include <SDL.h>

#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/frame.hpp"
#include "platform/sdl/glyph_painter.hpp"
#include "platform/sdl/png.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/font_metrics.hpp"

namespace tessalo::sdl {

// Points the shared font metrics and glyph painter at its own fonts, then opens a window if one is
// wanted; a window that fails to open is dropped and the backend runs headless. install() hooks
// input and drawing into the engine. The window and the offscreen captures both draw what
// render::buildFrame() returns.
Backend::Backend(BackendOptions options) : options_(std::move(options)) {
  fonts_ = std::make_unique<TtfFonts>(options_.resourceDir / "fonts");
  ui::FontMetrics::setCurrent(fonts_.get());
  render::setGlyphPainter(glyphPainterOf(*fonts_));
  audio::AudioSystem::instance().setSoundFolder(options_.resourceDir / "sounds");
  if (options_.window) {
    window_ = std::make_unique<Window>(options_.title, options_.reference, options_.windowSize, fonts_.get());
    if (!window_->ok()) window_.reset();
  }
}

Backend::~Backend() {
  // Cleared only if still ours, so metrics set by someone else since then stay in place.
  if (ui::FontMetrics::current() == fonts_.get()) ui::FontMetrics::setCurrent(nullptr);
  render::setGlyphPainter(nullptr);
  // The window was given a pointer to the fonts, so it goes first.
  window_.reset();
}

bool Backend::fontsOk() const { return fonts_ && fonts_->ok(); }

void Backend::install(engine::Engine& engine) {
  ui::installInputStage(engine);
  if (window()) {
    // The hook keeps `this`, so the backend must outlive the engine's last rendered frame.
    engine.addStageHook(engine::Stage::Render, [this](float) {
      if (Window* w = window()) w->present(render::buildFrame());
    });
  }
}

WindowEvents Backend::pumpEvents() {
  if (Window* w = window()) return w->pumpEvents();
  return {};
}

render::Bitmap captureScene(TtfFonts& fonts) {
  OffscreenTarget target(engine::Screen::width(), engine::Screen::height(), &fonts);
  // An empty bitmap marks the failure; saveScreenshot() tests for it and writes no file.
  if (!target.ok()) return {};
  target.draw(render::buildFrame());
  return target.pixels();
}

render::Bitmap Backend::capture() { return captureScene(*fonts_); }

bool saveScreenshot(const std::filesystem::path& path, TtfFonts& fonts) {
  const render::Bitmap b = captureScene(fonts);
  if (b.empty()) return false;
  return savePng(b, path);
}

bool Backend::saveScreenshot(const std::filesystem::path& path) { return sdl::saveScreenshot(path, *fonts_); }

}  // namespace tessalo::sdl
