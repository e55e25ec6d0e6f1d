// The sound hub: single sounds, chains, graded sounds, music and switches.
#include "shell/sound/control_sound.hpp"

#include <algorithm>
#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/game_object.hpp"
#include "shell/main/control_main.hpp"
#include "shell/sound/collect_coin.hpp"
#include "shell/sound/tile_drop.hpp"

namespace tessalo::shell {

// Plays sounds and music, each through the audio source of its own scene object. BuildSoundObjects
// creates those objects and fills the handles; playing, muting and choosing music then reach a
// source through SourceOf, which turns a missing object or source into a null that the callers
// skip. Delayed sounds are chained with invoke, so one call can set off several later ones. The
// switches set a mute flag on the sources, and start applies the saved values.
ControlSound::~ControlSound() {
  if (Instance == this) Instance = nullptr;
}

void ControlSound::awake() {
  Instance = this;
}

// The saved switches hold from the first frame of the scene, before any music starts.
void ControlSound::start() {
  ApplySavedSwitches();
}

void ControlSound::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

audio::AudioSource* ControlSound::SourceOf(const Sound& sound) {
  engine::GameObject* o = sound.get();
  return o ? o->getComponent<audio::AudioSource>() : nullptr;
}

void ControlSound::play(const Sound& sound) {
  if (audio::AudioSource* s = SourceOf(sound)) s->play();
}

void ControlSound::setMute(const Sound& sound, bool mute) {
  if (audio::AudioSource* s = SourceOf(sound)) s->mute = mute;
}

void ControlSound::BuildSoundObjects() {
  // The source is added before the object is returned, because a sequence player put on it
  // afterwards looks for its source when it is created. An empty clip name leaves the source
  // without a clip; the player sets one at each step.
  auto make = [this](Sound& member, const std::string& name, const std::string& clip, bool loop) {
    engine::GameObject* o = engine::GameObject::create(name, gameObject());
    auto* source = o->addComponent<audio::AudioSource>();
    if (!clip.empty()) source->setClip(clip);
    source->loop = loop;
    member = o;
    return o;
  };
  make(MusicMain, "MusicMain", "MusicMain", true);
  make(MusicWin, "MusicWin", "MusicWin", true);
  make(MusicGame, "MusicGame", "MusicGame", true);
  const std::pair<Sound*, const char*> singles[] = {
      {&SoundStart, "SoundStart"},
      {&SoundWin, "SoundWin"},
      {&SoundIn, "SoundIn"},
      {&SoundOut, "SoundOut"},
      {&SoundRemove, "SoundRemove"},
      {&SoundVibration, "SoundVibration"},
      {&SoundFound, "SoundFound"},
      {&SoundShake, "SoundShake"},
      {&ShuffleLetters, "ShuffleLetters"},
      {&HintThunder, "HintThunder"},
      {&Hint, "Hint"},
      {&HintJiggle, "HintJiggle"},
      {&AutoShuffle, "AutoShuffle"},
      {&WinProgressBar, "WinProgressBar"},
      {&LevelIncrement, "LevelIncrement"},
      {&Confetti, "Confetti"},
      {&Click, "Click"},
      {&BonusProgress, "BonusProgress"},
      {&BonusFull, "BonusFull"},
      {&BonusBurst, "BonusBurst"},
  };
  for (const auto& [member, name] : singles) make(*member, name, name, false);

  audio::AudioSystem& clips = audio::AudioSystem::instance();
  // Counts from 1 and leaves out a clip that is not found, so the list closes up: with TileDrop3
  // absent, six names give five clips and the run ends at index 4.
  auto numbered = [&clips](const std::string& stem, int n) {
    std::vector<std::shared_ptr<const audio::AudioClip>> out;
    for (int i = 1; i <= n; ++i) {
      if (auto c = clips.clip(stem + std::to_string(i))) out.push_back(std::move(c));
    }
    return out;
  };
  // The shell:: prefix is needed because the member of the same name hides the class here.
  make(TileDrop, "TileDrop", "", false)->addComponent<shell::TileDrop>()->TileDrops = numbered("TileDrop", 6);
  make(CollectCoin, "CollectCoin", "", false)->addComponent<shell::CollectCoin>()->CollectCoins =
      numbered("CollectCoin", 5);

  constexpr int kGraded = 8;
  // Sized first, since the loop below fills existing elements by index; element 0 takes the clip
  // numbered 1.
  LetterSelects.assign(kGraded, Sound{});
  LetterDeselects.assign(kGraded, Sound{});
  for (int i = 0; i < kGraded; ++i) {
    const std::string n = std::to_string(i + 1);
    make(LetterSelects[static_cast<std::size_t>(i)], "LetterSelect" + n, "LetterSelect" + n, false);
    make(LetterDeselects[static_cast<std::size_t>(i)], "LetterDeselect" + n, "LetterDeselect" + n, false);
  }
}

void ControlSound::PlaySoundStart() {
  play(SoundStart);
}
void ControlSound::PlaySoundWin() {
  play(SoundWin);
}
void ControlSound::PlaySoundIn() {
  play(SoundIn);
}
void ControlSound::PlaySoundOut() {
  play(SoundOut);
}
void ControlSound::PlaySoundRemove() {
  play(SoundRemove);
}
void ControlSound::PlaySoundVibration() {
  play(SoundVibration);
}
void ControlSound::PlaySoundShake() {
  play(SoundShake);
}
void ControlSound::PlayShuffleLetters() {
  play(ShuffleLetters);
}
void ControlSound::PlayHintThunder() {
  play(HintThunder);
}
void ControlSound::PlayHint() {
  play(Hint);
}
void ControlSound::PlayHintJiggle() {
  play(HintJiggle);
}
void ControlSound::PlayAutoShuffle() {
  play(AutoShuffle);
}
void ControlSound::PlayWinProgressBar() {
  play(WinProgressBar);
}
void ControlSound::PlayLevelIncrement() {
  play(LevelIncrement);
}
void ControlSound::PlayConfetti() {
  play(Confetti);
}
void ControlSound::PlayClick() {
  play(Click);
}
void ControlSound::PlayBonusProgress() {
  play(BonusProgress);
}

void ControlSound::PlaySoundFound() {
  play(SoundFound);
  invoke("PlayBonusProgress", 0.2f, &ControlSound::PlayBonusProgress);
}

// One call leads to BonusFull at 0 s, BonusBurst at 1 s and the coin run at 1.66 s, because the
// 0.66 s wait begins only when the burst plays.
void ControlSound::PlayBonusFull() {
  play(BonusFull);
  invoke("PlayBonusBurst", 1.0f, &ControlSound::PlayBonusBurst);
}

void ControlSound::PlayBonusBurst() {
  play(BonusBurst);
  PlayCollectCoin();
}

void ControlSound::PlayCollectCoin() {
  invoke("PlayCollectCoinNow", 0.66f, &ControlSound::PlayCollectCoinNow);
}

// Goes through the sequence player and not play(): starting the source directly would sound one
// clip at most and never begin the run.
void ControlSound::PlayCollectCoinNow() {
  engine::GameObject* o = CollectCoin.get();
  if (auto* player = o ? o->getComponent<shell::CollectCoin>() : nullptr) player->Play();
}

void ControlSound::PlayTileDrop() {
  engine::GameObject* o = TileDrop.get();
  if (auto* player = o ? o->getComponent<shell::TileDrop>() : nullptr) player->Play();
}

namespace {

// With eight sounds, a count of 3 gives index 2 and a count of 11 gives index 7, the last. The
// result points into the vector, so it holds only until the vector is resized.
const ControlSound::Sound* graded(const std::vector<ControlSound::Sound>& sounds, int count) {
  // Tested before the cast: a negative count would become a huge unsigned number and pick the last
  // sound, and with an empty vector the subtraction below would wrap round.
  if (count < 1 || sounds.empty()) return nullptr;
  const std::size_t index = std::min(static_cast<std::size_t>(count), sounds.size()) - 1;
  return &sounds[index];
}

}  // namespace

void ControlSound::PlayLetterSelects(int count) {
  if (const Sound* s = graded(LetterSelects, count)) play(*s);
}

void ControlSound::PlayLetterDeselects(int count) {
  if (const Sound* s = graded(LetterDeselects, count)) play(*s);
}

void ControlSound::SetCurrentMusicMain() {
  // On the first call no music is current, so nothing is stopped. Once MusicMain is selected,
  // further calls skip this block and leave a running track alone instead of starting it over.
  if (!(currentMusic == MusicMain)) {
    if (audio::AudioSource* s = SourceOf(currentMusic)) s->stop();
    currentMusic = MusicMain;
  }
  audio::AudioSource* s = SourceOf(currentMusic);
  if (s && !s->isPlaying()) s->play();
}

void ControlSound::SetCurrentMusicGame() {}
void ControlSound::SetCurrentMusicWin() {}

void ControlSound::MusicMute() {
  setMute(MusicMain, true);
  setMute(MusicWin, true);
}

void ControlSound::MusicOpen() {
  setMute(MusicMain, false);
  setMute(MusicWin, false);
}

// The pointers lead to this object's own members, so they must not outlive it. A sound left out of
// this list would ignore the sound switch, so a new member belongs here as well as in the table of
// BuildSoundObjects.
std::vector<const ControlSound::Sound*> ControlSound::singleSounds() const {
  return {&SoundStart,  &SoundWin,       &SoundIn,        &SoundOut,    &SoundRemove, &SoundVibration,
          &SoundFound,  &SoundShake,     &ShuffleLetters, &HintThunder, &Hint,        &HintJiggle,
          &AutoShuffle, &WinProgressBar, &LevelIncrement, &Confetti,    &Click,       &BonusProgress,
          &BonusFull,   &BonusBurst,     &TileDrop,       &CollectCoin};
}

void ControlSound::setSoundsMute(bool mute) {
  for (const Sound* s : singleSounds()) setMute(*s, mute);
  for (const Sound& s : LetterSelects) setMute(s, mute);
  for (const Sound& s : LetterDeselects) setMute(s, mute);
}

void ControlSound::SoundMute() {
  setSoundsMute(true);
}
void ControlSound::SoundOpen() {
  setSoundsMute(false);
}

void ControlSound::ApplySwitches(bool music, bool sound) {
  if (music) {
    MusicOpen();
  } else {
    MusicMute();
  }
  if (sound) {
    SoundOpen();
  } else {
    SoundMute();
  }
}

bool ControlSound::ApplySavedSwitches() {
  ControlMain* main = ControlMain::Instance;
  // Without a main controller the mute flags stay as they are, and the caller learns it from the
  // result.
  if (!main) return false;
  ApplySwitches(main->LoadMusic(), main->LoadSound());
  return true;
}

}  // namespace tessalo::shell
