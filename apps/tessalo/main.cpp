// The word game's program: the shared start-up with the word game's scenes.
#include "platform/app/program.hpp"
#include "platform/engine/engine.hpp"
#include "platform/sdk/desktop_services.hpp"
#include "platform/sdk/sdk_services.hpp"
#include "shell/localization/language_code.hpp"
#include "shell/scenes/scenes.hpp"

int main(int argc, char** argv) {
  tessalo::app::Program program;
  program.name = "tessalo";
  program.buildScenes = [](const tessalo::app::LaunchOptions& options) {
    tessalo::shell::LanguageCode::setOverride(options.lang);
    // The desktop stand-ins take the SDKs' place before any scene asks for ads or analytics.
    if (tessalo::engine::Engine::exists())
      tessalo::sdk::installDesktopServices(tessalo::engine::Engine::current().mainQueue());
    return tessalo::shell::scenes::registerScenes();
  };
  const int status = tessalo::app::runProgram(program, argc, argv);
  // The services' workers and log files end before static destruction does.
  tessalo::sdk::SdkServices::reset();
  return status;
}
