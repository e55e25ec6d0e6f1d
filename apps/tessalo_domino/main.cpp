// The domino program: the shared start-up with the domino scene.
#include "domino/scene/domino_scene.hpp"
#include "platform/app/program.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"

int main(int argc, char** argv) {
  tessalo::app::Program program;
  program.name = "tessalo-domino";
  program.buildScenes = [](const tessalo::app::LaunchOptions&) {
    // Every move of a computer player writes debug lines; a series of 51 matches keeps them out of the
    // log unless asked for.
    if (!tessalo::app::Settings::global().getBool("debug_log", false))
      tessalo::core::Log::setMinLevel(tessalo::core::LogLevel::Info);
    return tessalo::domino::registerDominoScenes();
  };
  return tessalo::app::runProgram(program, argc, argv);
}
