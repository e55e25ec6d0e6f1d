// The word game's program: the shared start-up with the word game's modules, screen and scenes.
#include "platform/app/program.hpp"
#include "platform/physics2d/world.hpp"
#include "platform/sdk/desktop_services.hpp"
#include "platform/sdl/mixer_backend.hpp"
#include "platform/tween/engine_stage.hpp"
#include "shell/localization/language_code.hpp"
#include "shell/scenes/scenes.hpp"

int main(int argc, char** argv) {
  using namespace tessalo;
  app::Program program;
  program.name = "tessalo";
  program.screen = {1080, 1920};
  // The board's bubbles fall in the 2D world; every bar, fade and flight is a tween; the desktop
  // stand-ins take the SDKs' place before any scene asks for ads or analytics.
  program.modules = {physics2d::physics2dModule(), tween::tweenModule(), sdl::audioModule(),
                     sdk::desktopServicesModule()};
  program.registerScenes = [](engine::Registry& registry, const app::LaunchOptions& options) {
    shell::LanguageCode::setOverride(options.lang);
    shell::scenes::registerScenes(registry);
  };
  return app::runProgram(program, argc, argv);
}
