// The word game's program: the shared start-up with the word game's scenes.
#include "apps/tessalo/scenes.hpp"
#include "platform/app/program.hpp"
#include "shell/localization/language_code.hpp"

int main(int argc, char** argv) {
  tessalo::app::Program program;
  program.name = "tessalo";
  program.buildScenes = [](const tessalo::app::LaunchOptions& options) {
    tessalo::shell::LanguageCode::setOverride(options.lang);
    return tessalo::apps::registerTessaloScenes();
  };
  return tessalo::app::runProgram(program, argc, argv);
}
