// Deciding whether a saved level state is resumed, and making its word numbers the level's.
#include "puzzle/save/level_recovery.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "platform/core/utf8.hpp"

namespace tessalo::puzzle {

namespace {

// Carries the number map along with the state, because CheckRecovery still has to translate the
// saved hinted word, which is kept outside the state.
struct Checked {
  GameCore state;
  std::map<std::int32_t, std::int32_t> newIndex;  // saved word number -> the level's
};

std::string joined(const WordData& word) {
  std::string text;
  for (const auto& piece : word.pieces()) text += piece;
  return text;
}

// The state renumbered to the level's words, or the first thing that does not fit.
std::optional<Checked> checkAndRenumber(const GameCore& saved, const std::vector<WordData>& level,
                                        std::string& why) {
  // Stores the reason and yields nullopt, so each check can leave the function in one return
  // statement.
  const auto fail = [&why](std::string text) {
    why = std::move(text);
    return std::nullopt;
  };

  // Each saved word takes the first level word with its text that no earlier saved word took.
  std::vector<bool> taken(level.size(), false);
  std::map<std::int32_t, std::int32_t> newIndex;
  // Kept apart from newIndex because the sort below goes by place in the level, while newIndex
  // holds the number that the level word carries.
  std::map<std::int32_t, std::size_t> positionOf;  // saved word number -> level position
  for (std::size_t i = 0; i < saved.wordDatas.size(); ++i) {
    const auto& word = saved.wordDatas[i];
    // The empty test is needed on its own: a word with no content and no pieces would join to ""
    // and pass the comparison.
    if (word.pieces().empty() || joined(word) != word.content) {
      return fail("the pieces of \"" + word.content + "\" do not spell it");
    }
    std::size_t pos = 0;
    while (pos < level.size() && (taken[pos] || level[pos].content != word.content)) ++pos;
    if (pos == level.size()) return fail("\"" + word.content + "\" is no word of the level");
    taken[pos] = true;
    // emplace refuses a key that is already there, which exposes a repeated saved number. Unique
    // numbers are what make the lookups by number below unambiguous.
    if (!newIndex.emplace(word.index, level[pos].index).second) {
      return fail("two saved words have the number " + std::to_string(word.index));
    }
    positionOf.emplace(word.index, pos);
  }

  std::vector<bool> left(saved.wordDatas.size(), false);
  std::vector<BubbleData> expected;
  for (const auto& word : saved.wordExists) {
    // Compares text, number and pieces, so two words with the same text are told apart by their
    // numbers. Since the numbers are unique by now, one entry at most can match.
    const auto at = std::find(saved.wordDatas.begin(), saved.wordDatas.end(), word);
    if (at == saved.wordDatas.end())
      return fail("a word left, \"" + word.content + "\", is not among the words");
    const auto i = static_cast<std::size_t>(at - saved.wordDatas.begin());
    if (left[i]) return fail("\"" + word.content + "\" is left twice");
    left[i] = true;
    for (auto& piece : word.GetBubbleDatas()) expected.push_back(std::move(piece));
  }

  // The board must hold exactly the pieces of the words left, each once.
  if (saved.bubbleDatas.size() != expected.size())
    return fail("the pieces on the board are not those of the words left");
  // With the sizes equal, matching each saved piece to a different expected one proves the two
  // lists hold the same pieces, in whatever order. A piece saved twice finds the same expected
  // entry again and fails on its seen mark.
  std::vector<bool> seen(expected.size(), false);
  for (const auto& bubble : saved.bubbleDatas) {
    const auto at = std::find(expected.begin(), expected.end(), bubble);
    const auto i = static_cast<std::size_t>(at - expected.begin());
    if (at == expected.end() || seen[i])
      return fail("the pieces on the board are not those of the words left");
    seen[i] = true;
  }

  // Hint points still use the saved numbering here, as do the expected pieces. Comparing x with
  // the first point's x keeps them all in one word.
  for (const auto& point : saved.hintDatas) {
    const bool onBoard = std::any_of(expected.begin(), expected.end(), [&](const BubbleData& b) {
      return b.index == point.x && b.pos == point.y;
    });
    if (!onBoard || point.x != saved.hintDatas.First().x)
      return fail("a hint point is not a piece of the hinted word");
  }

  // Looks words up by their saved number, so both sorts have to run before the renumbering below.
  // Afterwards the same key could name another word or be absent.
  const auto byLevelOrder = [&](const WordData& a, const WordData& b) {
    return positionOf.at(a.index) < positionOf.at(b.index);
  };
  Checked out;
  out.state.gameLevel = saved.gameLevel;
  out.state.wordDatas = saved.wordDatas;
  out.state.wordExists = saved.wordExists;
  std::stable_sort(out.state.wordDatas.begin(), out.state.wordDatas.end(), byLevelOrder);
  std::stable_sort(out.state.wordExists.begin(), out.state.wordExists.end(), byLevelOrder);
  // The checks above guarantee an entry for each at() from here on. If the level has cat 0 and
  // bird 1 but the save has bird 0 and cat 1, the map is {0→1, 1→0}. Each record is translated
  // once from its saved number, so swapped numbers do not collide, and the hint point (0, 2)
  // becomes (1, 2).
  for (auto& word : out.state.wordDatas) word.index = newIndex.at(word.index);
  for (auto& word : out.state.wordExists) word.index = newIndex.at(word.index);
  out.state.bubbleDatas = saved.bubbleDatas;
  for (auto& bubble : out.state.bubbleDatas) bubble.index = newIndex.at(bubble.index);
  for (const auto& point : saved.hintDatas) out.state.hintDatas.Add({newIndex.at(point.x), point.y});
  out.newIndex = std::move(newIndex);
  return out;
}

}  // namespace

RecoveryDecision CheckRecovery(const RecoveryInput& input) {
  RecoveryDecision decision;
  // Gives the reference below something lasting to bind to when levelWords is null; a null list
  // then acts as a level without words.
  static const std::vector<WordData> none;
  const auto& level = input.levelWords ? *input.levelWords : none;

  if (input.savedLevel != input.currentLevel) {
    decision.reason = "the saved level is not the current level";
    return decision;
  }
  if (input.saved == nullptr) {
    decision.reason = "no saved state";
    return decision;
  }
  const GameCore& saved = *input.saved;
  if (saved.gameLevel != input.savedLevel) {
    decision.reason = "the saved state is of another level";
    return decision;
  }
  // Tested before the words are compared, because a won state has no words left and no pieces,
  // which the later checks could accept as consistent.
  if (saved.IsWin()) {
    decision.event =
        AnalyticsEvent{std::string(kEventFinishAllLevelsPrefix) + std::string(input.languageCode),
                       {{"level", std::to_string(input.savedLevel)}}};
    decision.reason = "the saved level was won";
    return decision;
  }
  if (saved.wordDatas.size() != level.size()) {
    decision.reason = "the saved state has another number of words";
    return decision;
  }
  // Together with the count this is still a loose test: level words a, a, b and saved words a, b,
  // b pass it. checkAndRenumber catches that case, since the second b finds no untaken level word.
  // A refusal here sends no event, while one there does.
  for (const auto& word : level) {
    const bool present = std::any_of(saved.wordDatas.begin(), saved.wordDatas.end(),
                                     [&](const WordData& w) { return w.content == word.content; });
    if (!present) {
      decision.reason = "\"" + word.content + "\" is not among the saved words";
      return decision;
    }
  }

  std::string why;
  auto checked = checkAndRenumber(saved, level, why);
  if (!checked) {
    decision.event = AnalyticsEvent{kEventGameRecoverFailed, {}};
    decision.reason = why;
    return decision;
  }

  GameCore& state = checked->state;
  // -1 stands for no hinted word. It stays so unless the saved number maps to a level word that is
  // still left.
  std::int32_t magnifiterNo = -1;
  if (input.magnifiterNo != -1) {
    const auto it = checked->newIndex.find(input.magnifiterNo);
    if (it != checked->newIndex.end()) {
      const bool isLeft = std::any_of(state.wordExists.begin(), state.wordExists.end(),
                                      [&](const WordData& w) { return w.index == it->second; });
      if (isLeft) magnifiterNo = it->second;
    }
  }
  // The count is kept when no word was hinted or the hinted word is still left. If word 3 was
  // hinted with a count of 2 but has since been found, the count drops to 0 and does not carry
  // over to another word.
  std::int32_t hintCount = input.magnifiterNo == -1 || magnifiterNo != -1 ? input.hintCountSave : 0;
  // The letters are revealed in the hinted word, or in the first word left when none is hinted yet.
  const WordData* hinted = state.GetHint();
  for (const auto& w : state.wordExists) {
    if (w.index == magnifiterNo) hinted = &w;
  }
  const auto letters = hinted ? static_cast<std::int32_t>(core::utf8::length(hinted->content)) : 0;
  // Bounds a saved count by the word's letters in code points: for a five-letter word 7 becomes 5,
  // and -1 becomes 0.
  decision.hintCountSave = std::clamp(hintCount, 0, letters);
  decision.magnifiterNo = magnifiterNo;
  // Moved last, because hinted points into state.wordExists and is read just above.
  decision.resume = std::move(state);
  return decision;
}

LevelStartRead ReadLevelStart(const LevelSave& save, const std::vector<WordData>& levelWords,
                              std::int32_t currentLevel, std::string_view languageCode) {
  LevelStartRead read;
  auto load = save.LoadGameData();
  // A load error goes in before the decision's event, which gives the sending order. Loading then
  // carries on, so the level and flags are filled in even when the state could not be read.
  if (load.error) read.events.push_back(*load.error);
  read.gameSave = std::move(load.state);
  read.levelSave = save.LoadGameLevel();
  read.completeFlags = save.LoadGameComplete();
  RecoveryInput input;
  input.levelWords = &levelWords;
  // Points into read.gameSave, so the loaded state has to be moved there first. CheckRecovery
  // takes it as const and renumbers a copy, which leaves gameSave as it was read.
  input.saved = read.gameSave ? &*read.gameSave : nullptr;
  input.savedLevel = read.levelSave;
  input.currentLevel = currentLevel;
  input.languageCode = languageCode;
  input.magnifiterNo = save.LoadMagnifiterNoSave();
  input.hintCountSave = save.LoadHintCountSave();
  read.decision = CheckRecovery(input);
  // This is a copy: decision.event stays set too, so a caller that sends both the list and that
  // field would report the event twice.
  if (read.decision.event) read.events.push_back(*read.decision.event);
  return read;
}

}  // namespace tessalo::puzzle
