// SDL2_mixer channels for the sound sources.
#include "platform/sdl/mixer_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio/audio_system.hpp"
#include "platform/core/log.hpp"
#include "platform/core/shared_library.hpp"

namespace tessalo::sdl {

namespace {

// The mixer's calls, from the library opened when a sound device is wanted: the mixer and its codecs
// cost every start a few milliseconds in the dynamic loader, and most starts (headless runs, tools,
// tests) play nothing.
struct Mixer {
  // These stay null until mixer() binds them by name. It hands the table out only when all nine
  // are filled, so callers use them unchecked.
  int (*openAudio)(int, Uint16, int, int) = nullptr;
  int (*allocateChannels)(int) = nullptr;
  void (*closeAudio)() = nullptr;
  void (*freeChunk)(Mix_Chunk*) = nullptr;
  int (*haltChannel)(int) = nullptr;
  Mix_Chunk* (*loadWavRw)(SDL_RWops*, int) = nullptr;
  int (*masterVolume)(int) = nullptr;
  int (*playChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
  int (*volume)(int, int) = nullptr;
};


// Null when the library or one of its calls is missing (said once in the log).
const Mixer* mixer() {
  // The lambda runs once, on the first call, and its result is kept even when it is null: a failed
  // load is not tried again.
  static const Mixer* loaded = [] () -> const Mixer* {
    std::string error;
    void* library = core::openLibrary("libSDL2_mixer-2.0.so.0", error);
    if (!library) {
      core::Log::info("[Audio]no mixer library, playing silently: " + error);
      return nullptr;
    }
    static Mixer m;
    const bool all = core::bindCall(library, "Mix_OpenAudio", m.openAudio) && core::bindCall(library, "Mix_AllocateChannels", m.allocateChannels) &&
                     core::bindCall(library, "Mix_CloseAudio", m.closeAudio) && core::bindCall(library, "Mix_FreeChunk", m.freeChunk) &&
                     core::bindCall(library, "Mix_HaltChannel", m.haltChannel) && core::bindCall(library, "Mix_LoadWAV_RW", m.loadWavRw) &&
                     core::bindCall(library, "Mix_MasterVolume", m.masterVolume) &&
                     core::bindCall(library, "Mix_PlayChannelTimed", m.playChannelTimed) && core::bindCall(library, "Mix_Volume", m.volume);
    if (!all) {
      core::Log::info("[Audio]the mixer library lacks a call, playing silently");
      return nullptr;
    }
    return &m;
  }();
  return loaded;
}

}  // namespace

// Each failure on the way gives back a SilentBackend, so a MixerBackend exists only when mixer()
// is non-null. The other members rely on that and dereference it without a check.
std::unique_ptr<audio::AudioBackend> MixerBackend::open() {
  const Mixer* mix = mixer();
  if (!mix) return std::make_unique<audio::SilentBackend>();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    core::Log::info(std::string("[Audio]no audio subsystem, playing silently: ") + SDL_GetError());
    return std::make_unique<audio::SilentBackend>();
  }
  if (mix->openAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    core::Log::info(std::string("[Audio]no audio device, playing silently: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<audio::SilentBackend>();
  }
  mix->allocateChannels(kChannels);
  return std::unique_ptr<audio::AudioBackend>(new MixerBackend());
}

// Playback stops first, because a playing channel reads its chunk. The chunks go before the device
// closes, and the subsystem started in open() goes last.
MixerBackend::~MixerBackend() {
  const Mixer* mix = mixer();
  mix->haltChannel(-1);
  for (auto& [key, entry] : chunks_) mix->freeChunk(entry.second);
  mix->closeAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Decodes a clip once and keeps the result. The entry also holds the clip's shared_ptr, so the
// address used as key cannot pass to another clip while the entry stands. A failed decode is
// stored as null, so the warning comes once per clip.
Mix_Chunk* MixerBackend::chunkFor(const std::shared_ptr<const audio::AudioClip>& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.second;
  SDL_RWops* rw = SDL_RWFromConstMem(clip->wavBytes.data(), static_cast<int>(clip->wavBytes.size()));
  Mix_Chunk* chunk = rw ? mixer()->loadWavRw(rw, 1) : nullptr;
  if (!chunk) core::Log::warning("[Audio]cannot decode clip " + clip->name);
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

int MixerBackend::play(const std::shared_ptr<const audio::AudioClip>& clip, float volume, bool loop) {
  if (!clip) return -1;
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return -1;
  // Channel -1 asks for any free one; loops -1 repeats without end and 0 plays once. With no
  // channel free the result is -1 and the sound is dropped, not put over another.
  const int channel = mixer()->playChannelTimed(-1, chunk, loop ? -1 : 0, -1);
  if (channel < 0 || channel >= kChannels) return -1;
  mixer()->volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  // The voice id packs the channel's use count above its 8-bit number. The first sound on channel
  // 3 gets 1 << 8 | 3 = 259, the next one there 515.
  const int gen = ++generation_[static_cast<std::size_t>(channel)] & 0xFFFFFF;
  return gen << 8 | channel;
}

// Takes the id apart again: 259 gives channel 3 and count 1. Once channel 3 has been started again
// its count is 2, so 259 gives -1, and stop and setVolume leave the newer sound alone.
int MixerBackend::channelOf(int voice) const {
  if (voice < 0) return -1;
  const int channel = voice & 0xFF;
  if (channel >= kChannels) return -1;
  return (generation_[static_cast<std::size_t>(channel)] & 0xFFFFFF) == (voice >> 8) ? channel : -1;
}

void MixerBackend::stop(int voice) {
  if (const int ch = channelOf(voice); ch >= 0) mixer()->haltChannel(ch);
}

void MixerBackend::setVolume(int voice, float volume) {
  if (const int ch = channelOf(voice); ch >= 0) {
    mixer()->volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  }
}

void MixerBackend::setMasterVolume(float volume) {
  mixer()->masterVolume(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

engine::Module audioModule() {
  return {"audio", [](const engine::ModuleContext& context) -> std::shared_ptr<void> {
            // Headless runs keep every sound's timing on the engine clock, without a device.
            if (context.headless) return nullptr;
            audio::AudioSystem::instance().setBackend(MixerBackend::open());
            // The pointer is null, but the shared_ptr still owns its deleter, which runs when the
            // last copy is dropped; that is what takes the backend off at the end.
            return std::shared_ptr<void>(nullptr,
                                         [](void*) { audio::AudioSystem::instance().setBackend(nullptr); });
          }};
}

}  // namespace tessalo::sdl
