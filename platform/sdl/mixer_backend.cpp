// SDL2_mixer channels for the sound sources.
#include "platform/sdl/mixer_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"

namespace tessalo::sdl {

std::unique_ptr<audio::AudioBackend> MixerBackend::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    core::Log::info(std::string("[Audio]no audio subsystem, playing silently: ") + SDL_GetError());
    return std::make_unique<audio::SilentBackend>();
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    core::Log::info(std::string("[Audio]no audio device, playing silently: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<audio::SilentBackend>();
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<audio::AudioBackend>(new MixerBackend());
}

MixerBackend::~MixerBackend() {
  Mix_HaltChannel(-1);
  for (auto& [key, entry] : chunks_) Mix_FreeChunk(entry.second);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerBackend::chunkFor(const std::shared_ptr<const audio::AudioClip>& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.second;
  SDL_RWops* rw = SDL_RWFromConstMem(clip->wavBytes.data(), static_cast<int>(clip->wavBytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) core::Log::warning("[Audio]cannot decode clip " + clip->name);
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

int MixerBackend::play(const std::shared_ptr<const audio::AudioClip>& clip, float volume, bool loop) {
  if (!clip) return -1;
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return -1;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return -1;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  const int gen = ++generation_[static_cast<std::size_t>(channel)] & 0xFFFFFF;
  return gen << 8 | channel;
}

int MixerBackend::channelOf(int voice) const {
  if (voice < 0) return -1;
  const int channel = voice & 0xFF;
  if (channel >= kChannels) return -1;
  return (generation_[static_cast<std::size_t>(channel)] & 0xFFFFFF) == (voice >> 8) ? channel : -1;
}

void MixerBackend::stop(int voice) {
  if (const int ch = channelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

void MixerBackend::setVolume(int voice, float volume) {
  if (const int ch = channelOf(voice); ch >= 0) {
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  }
}

void MixerBackend::setMasterVolume(float volume) {
  Mix_MasterVolume(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

engine::Module audioModule() {
  return {"audio", [](const engine::ModuleContext& context) -> std::shared_ptr<void> {
            // Headless runs keep every sound's timing on the engine clock, without a device.
            if (context.headless) return nullptr;
            audio::AudioSystem::instance().setBackend(MixerBackend::open());
            return std::shared_ptr<void>(nullptr,
                                         [](void*) { audio::AudioSystem::instance().setBackend(nullptr); });
          }};
}

}  // namespace tessalo::sdl
