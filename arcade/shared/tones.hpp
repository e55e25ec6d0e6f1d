// Sounds made in memory for games without recorded ones: a tone sliding between two pitches, mixed
// with noise, fading out.
#pragma once

#include <memory>
#include <string>

namespace tessalo::audio {
class AudioClip;
}

namespace tessalo::arcade {

// `noise` from 0 (a pure tone) to 1 (noise alone). Null if the clip could not be made.
std::shared_ptr<audio::AudioClip> tone(const std::string& name, float seconds, float fromHz, float toHz, float noise);

}  // namespace tessalo::arcade
