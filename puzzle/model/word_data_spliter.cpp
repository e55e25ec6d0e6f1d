// The splitter that every word record shares.
#include "puzzle/levels/split_settings.hpp"
#include "puzzle/levels/spliter.hpp"
#include "puzzle/model/word_data.hpp"

namespace tessalo::puzzle {

const SplitSettings& WordData::SpliterSettings() {
  static const SplitSettings settings = SplitSettings::LevelData();
  return settings;
}

const Spliter& WordData::GetSpliter() {
  static const Spliter spliter(SpliterSettings());
  return spliter;
}

}  // namespace tessalo::puzzle
