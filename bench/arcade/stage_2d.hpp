// What a 2D arcade game's benchmark plays on: an engine with its 2D world, the input stage and the
// fonts, at a window size and the game's reference screen, with logging quietened to warnings.
#pragma once

#include <filesystem>

#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics2d/world.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/font_metrics.hpp"
#include "platform/ui/ui_frame.hpp"

namespace tessalo::bench {

struct Stage2D {
  Stage2D(int width, int height, engine::ReferenceScreen reference) {
    core::Log::setMinLevel(core::LogLevel::Warning);
    engine::Screen::setSize(width, height);
    engine::Screen::setReference(reference);
    input::Input::instance().reset();
    ui::EventSystem::reset();
    ui::installInputStage(engine);
    ui::FontMetrics::setCurrent(&fonts);
  }
  ~Stage2D() { ui::FontMetrics::setCurrent(nullptr); }
  Stage2D(const Stage2D&) = delete;
  Stage2D& operator=(const Stage2D&) = delete;

  engine::Engine engine;
  physics2d::World world{engine};
  sdl::TtfFonts fonts{std::filesystem::path(TESSALO_RESOURCE_DIR) / "fonts"};
};

}  // namespace tessalo::bench
