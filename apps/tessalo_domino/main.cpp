// The domino program: the shared start-up with the domino table's landscape screen and its scene.
#include "domino/scene/domino_scene.hpp"
#include "platform/app/program.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"

int main(int argc, char** argv) {
  using namespace tessalo;
  app::Program program;
  program.name = "tessalo-domino";
  program.screen = {domino::kReferenceWidth, domino::kReferenceHeight};
  // No physics, tweens, sound or SDKs: the table moves its pieces and fades its texts itself.
  program.registerScenes = [](engine::Registry& registry, const app::LaunchOptions&) {
    // Every move of a computer player writes debug lines; a series of 51 matches keeps them out of the
    // log unless asked for.
    if (!app::Settings::global().getBool("debug_log", false)) core::Log::setMinLevel(core::LogLevel::Info);
    domino::registerDominoScenes(registry);
  };
  return app::runProgram(program, argc, argv);
}
