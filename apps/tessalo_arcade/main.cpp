// The arcade program: `tessalo-arcade GAME [options]` runs one game with the shared start-up, its own
// screen, modules and scenes; `--list` names the games.
#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "arcade/shared/arcade_games.hpp"
#include "platform/app/command_line.hpp"
#include "platform/app/program.hpp"
#include "platform/physics2d/world.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/sdl/mixer_backend.hpp"

namespace {

using namespace tessalo;

// Writes bare ids, one a line, the same ids that main looks up, so a script can feed them back as
// GAME.
void printGames(std::ostream& out) {
  for (const arcade::ArcadeGame& game : arcade::arcadeGames()) out << game.id << '\n';
}

// Hands the status back so that a caller can print and leave in one statement: asked-for help goes
// to standard output with success, misuse to standard error with the usage status.
int usage(std::ostream& out, int status) {
  out << "usage: tessalo-arcade GAME [options]   (tessalo-arcade GAME --help lists the options)\n"
         "       tessalo-arcade --list           names the games, one a line\n"
         "       tessalo-arcade GAME --scene NAME [options]   opens the game at another of its scenes\n";
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage(std::cerr, app::kExitUsage);
  const std::string first = argv[1];
  if (first == "--list") {
    printGames(std::cout);
    return app::kExitOk;
  }
  if (first == "--help" || first == "-h") return usage(std::cout, app::kExitOk);
  // The game must come first. Without this test an option in its place would be looked up, and
  // reported, as an unknown game.
  if (first.starts_with("-")) {
    std::cerr << "tessalo-arcade: name a game first (tessalo-arcade --list names them)\n";
    return app::kExitUsage;
  }
  const arcade::ArcadeGame* game = arcade::findArcadeGame(first);
  if (game == nullptr) {
    std::cerr << "tessalo-arcade: unknown game '" << first << "' (tessalo-arcade --list names the games)\n";
    return app::kExitUsage;
  }

  // `--scene NAME` opens the game at another of its scenes; the rest goes to the runner.
  std::string scene;
  // The runner gets an argument list of the usual shape: the program's name stays in front, while
  // GAME and the --scene pair are left out. So "tessalo-arcade GAME --scene NAME --help" reaches
  // it as "tessalo-arcade --help".
  std::vector<const char*> rest = {argv[0]};
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--scene") == 0) {
      if (i + 1 >= argc) {
        std::cerr << "tessalo-arcade: --scene wants the name of one of the game's scenes\n";
        return app::kExitUsage;
      }
      // Takes the next argument whatever it looks like, even one with a dash, and steps over it.
      // When --scene is repeated the last name wins.
      scene = argv[++i];
      continue;
    }
    rest.push_back(argv[i]);
  }
  if (!scene.empty()) {
    // A scratch registry, filled just to learn the scene names, so that a mistyped name is refused
    // before the program starts. The game's registration can therefore run more than once in a
    // process and must bear that.
    engine::Registry names;
    game->registerScenes(names);
    if (names.sceneIndex(scene) < 0) {
      std::cerr << "tessalo-arcade: " << game->id << " has no scene '" << scene << "' (its scenes:";
      for (int i = 0; i < names.sceneCount(); ++i) std::cerr << " \"" << names.sceneName(i) << '"';
      std::cerr << ")\n";
      return app::kExitUsage;
    }
  }

  app::Program program;
  program.name = "tessalo-arcade " + game->id;
  program.screen = game->screen;
  if (game->physics2d) program.modules.push_back(physics2d::physics2dModule());
  if (game->physics3d) program.modules.push_back(physics3d::physics3dModule());
  program.modules.push_back(sdl::audioModule());
  // The name is copied into the closure; the game is held by pointer, so its entry must outlive
  // the run.
  program.registerScenes = [game, scene](engine::Registry& registry, const app::LaunchOptions&) {
    game->registerScenes(registry);
    if (!scene.empty()) registry.openFirst(scene);
  };
  const int status = app::runProgram(program, static_cast<int>(rest.size()), rest.data());
  // The runner's help knows nothing of scenes; a player reading it needs the way into the others.
  const bool help = std::any_of(rest.begin(), rest.end(), [](const char* a) {
    return std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0;
  });
  if (help) {
    engine::Registry names;
    game->registerScenes(names);
    std::cout << "\n  --scene NAME          open at another of the game's scenes:";
    for (int i = 0; i < names.sceneCount(); ++i) std::cout << " \"" << names.sceneName(i) << '"';
    std::cout << '\n';
  }
  // The runner's status is passed on unchanged, also after the added help line.
  return status;
}
