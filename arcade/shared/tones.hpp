// Sounds made in memory: a tone sliding between two pitches, with noise, fading out.
#pragma once

#include <memory>
#include <string>

namespace tessalo::audio {
class AudioClip;
}

namespace tessalo::arcade {

// `seconds` long, from `from` to `to` hertz, `noise` 0 (pure) to 1 (all noise); null if the clip
// cannot be made.
std::shared_ptr<audio::AudioClip> tone(const std::string& name, float seconds, float from, float to, float noise);

}  // namespace tessalo::arcade
