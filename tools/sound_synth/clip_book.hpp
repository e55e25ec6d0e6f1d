// The recipe of every sound clip of the games, by the clip's file name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/sound_synth/synth.hpp"

namespace tessalo::tools {

struct ClipRecipe final {
  std::string name;  // written as <name>.wav
  bool loop = false;
  std::function<Sound()> make;
};

// Single sounds are named after the sound hub's members (Click, SoundWin, ...); numbered runs are
// TileDrop1-6 and CollectCoin1-5 (the two sequence players) and LetterSelect1-8 / LetterDeselect1-8
// (the graded sounds, element k for a selection of k pieces); MusicMain, MusicWin and MusicGame loop.
// The knight and aircraft scenes' sound table adds DesertWind, Cemetery and Helicopter (loops) and
// ShotHandGun, MissileFire, Explosion and SlashEnemy. The jumper's are JumperBounce, JumperBreak,
// JumperSpring, JumperTrampoline, JumperPropeller and JumperFall.
const std::vector<ClipRecipe>& clipBook();

}  // namespace tessalo::tools
