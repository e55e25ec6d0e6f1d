// ControlSound: every sound and piece of music of the word game, each on its own audio source, with
// the timed chains, the sequence players and the music and sound switches.
#pragma once

#include <vector>

#include "common/single_instance.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::audio {
class AudioSource;
}

namespace tessalo::shell {

class CollectCoin;
class TileDrop;

// Each member is a scene object carrying an audio source, so sounds overlap and mute one by one. Any
// member may be missing; its operation then does nothing. Timed chains are calls by name on game
// time, and a second call before the delay ends schedules a second run.
class ControlSound final : public engine::Component, public common::SingleInstance<ControlSound> {
 public:
  using Sound = engine::Handle<engine::GameObject>;

  // ---- music ----
  Sound MusicMain, MusicWin, MusicGame;
  Sound currentMusic;  // none at start

  // ---- single sounds ----
  Sound SoundStart, SoundWin, SoundIn, SoundOut, SoundRemove, SoundVibration, SoundFound, SoundShake,
      ShuffleLetters, HintThunder, Hint, HintJiggle, AutoShuffle, WinProgressBar, LevelIncrement, Confetti,
      Click, BonusProgress, BonusFull, BonusBurst;

  // ---- sequences: the objects carry a TileDrop and a CollectCoin player ----
  Sound TileDrop, CollectCoin;

  // ---- graded by selection length ----
  std::vector<Sound> LetterSelects, LetterDeselects;

  ~ControlSound() override;

  // Builds one child object per sound with its clip from the sound folder and fills every member: each
  // clip is named after its member; the sequences take "TileDrop1" to "TileDrop6" and "CollectCoin1"
  // to "CollectCoin5", the graded arrays "LetterSelect1"/"LetterDeselect1" to 8. Music loops.
  void BuildSoundObjects();

  void PlaySoundStart();
  void PlaySoundWin();
  void PlaySoundIn();
  void PlaySoundOut();
  void PlaySoundRemove();
  void PlaySoundVibration();
  void PlaySoundShake();
  void PlayShuffleLetters();
  void PlayHintThunder();
  void PlayHint();
  void PlayHintJiggle();
  void PlayAutoShuffle();
  void PlayWinProgressBar();
  void PlayLevelIncrement();
  void PlayConfetti();
  void PlayClick();
  void PlayBonusProgress();

  // SoundFound, then PlayBonusProgress after 0.2 s.
  void PlaySoundFound();
  // BonusFull, then PlayBonusBurst after 1 s.
  void PlayBonusFull();
  // BonusBurst, then PlayCollectCoin.
  void PlayBonusBurst();
  // PlayCollectCoinNow after 0.66 s.
  void PlayCollectCoin();
  void PlayCollectCoinNow();
  void PlayTileDrop();

  // Element min(count, length) of the array, counting from 1; a count below 1 plays nothing.
  void PlayLetterSelects(int count);
  void PlayLetterDeselects(int count);

  // Selects MusicMain (stopping other music) and plays it unless it already plays.
  void SetCurrentMusicMain();
  // Keep the main music playing through the game and the win.
  void SetCurrentMusicGame();
  void SetCurrentMusicWin();

  // MusicMain and MusicWin.
  void MusicMute();
  void MusicOpen();
  // Every single sound, both sequence objects and every graded element; not the music.
  void SoundMute();
  void SoundOpen();
  // Music and sound switches as given.
  void ApplySwitches(bool music, bool sound);
  // The saved switches, read through the main controller when there is one; false when there is none.
  bool ApplySavedSwitches();

  static audio::AudioSource* SourceOf(const Sound& sound);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  static void play(const Sound& sound);
  static void setMute(const Sound& sound, bool mute);
  std::vector<const Sound*> singleSounds() const;
  void setSoundsMute(bool mute);
};

}  // namespace tessalo::shell
