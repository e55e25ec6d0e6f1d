// GuideType: the kind of one tutorial step.
#pragma once

namespace tessalo::shell {

// Only RemoveWord and RemoveWordComplete are ever queued; the others have an arrow tip that nothing
// asks for, and 9 is a value nothing uses.
enum class GuideType {
  None = 0,
  RemoveWord = 1,
  LevelClues = 2,
  DailyChallengeCategory = 3,
  WordDefinition = 4,
  BonusButton = 5,
  GameItemShuffle = 6,
  GameItemHint = 7,
  GameItemMagnifier = 8,
  Unused = 9,
  RemoveWordComplete = 10,
};

}  // namespace tessalo::shell
