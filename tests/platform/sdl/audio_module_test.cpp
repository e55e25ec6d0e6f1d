// The sound device as the program runner's module, under SDL's dummy audio driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/module.hpp"
#include "platform/sdl/mixer_backend.hpp"

namespace tessalo::sdl {
namespace {

TEST(AudioModule, ADeviceOpensOnlyWithAWindowAndClosesWithTheModule) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  engine::Engine engine;
  audio::AudioSystem& sound = audio::AudioSystem::instance();
  const engine::Module module = audioModule();
  EXPECT_EQ(module.name, "audio");

  EXPECT_EQ(module.start(engine::ModuleContext{engine, true}), nullptr);
  EXPECT_FALSE(sound.backend().available()) << "headless runs stay silent";

  std::shared_ptr<void> running = module.start(engine::ModuleContext{engine, false});
  EXPECT_TRUE(sound.backend().available()) << "the dummy driver opens a device";
  running.reset();
  EXPECT_FALSE(sound.backend().available());
}

}  // namespace
}  // namespace tessalo::sdl
