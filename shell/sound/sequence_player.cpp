// The sequence players' stepping.
#include "shell/sound/sequence_player.hpp"

#include <algorithm>

#include "platform/audio/audio_source.hpp"

namespace tessalo::shell {

void SequencePlayer::awake() {
  if (!source) source = getComponent<audio::AudioSource>();
}

int SequencePlayer::LastIndex() const {
  return std::min(fixedLastIndex(), static_cast<int>(clips().size()) - 1);
}

bool SequencePlayer::playClip(int index) {
  audio::AudioSource* s = source.get();
  if (!s || index < 0 || index > LastIndex()) return false;
  s->clip = clips()[static_cast<std::size_t>(index)];
  s->play();
  return true;
}

void SequencePlayer::Play() {
  audio::AudioSource* s = source.get();
  if (s && s->isPlaying()) s->stop();
  count = 0;
  isStart = playClip(0);
}

// The scene's clip array may be shorter than the player's run; LastIndex keeps the step inside it.
void SequencePlayer::update() {
  audio::AudioSource* s = source.get();
  if (!isStart || !s || s->isPlaying()) return;
  const int next = count + 1;
  if (next <= LastIndex()) {
    count = next;
    playClip(next);
  } else {
    isStart = false;
  }
}

}  // namespace tessalo::shell
