// Sounds made in memory for games without sound files: a sweep from one pitch to another with noise.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.hpp"

namespace tessalo::arcade {

// A mono clip of `seconds` sweeping from `from` to `to` hertz, `noise` (0..1) of it noise, fading out.
// Null when the clip cannot be made.
std::shared_ptr<audio::AudioClip> tone(const std::string& name, float seconds, float from, float to, float noise);

}  // namespace tessalo::arcade
