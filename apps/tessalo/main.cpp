// The word game's program: the shared start-up with the word game's scenes.
#include "platform/app/program.hpp"
#include "shell/localization/language_code.hpp"
#include "shell/scenes/scenes.hpp"

int main(int argc, char** argv) {
  tessalo::app::Program program;
  program.name = "tessalo";
  program.buildScenes = [](const tessalo::app::LaunchOptions& options) {
    tessalo::shell::LanguageCode::setOverride(options.lang);
    return tessalo::shell::scenes::registerScenes();
  };
  return tessalo::app::runProgram(program, argc, argv);
}
