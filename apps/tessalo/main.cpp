// The word game's program: the shared start-up with the word game's scenes.
#include "apps/tessalo/scenes.hpp"
#include "platform/app/program.hpp"

int main(int argc, char** argv) {
  tessalo::app::Program program;
  program.name = "tessalo";
  program.buildScenes = [](const tessalo::app::LaunchOptions&) {
    return tessalo::apps::registerTessaloScenes();
  };
  return tessalo::app::runProgram(program, argc, argv);
}
