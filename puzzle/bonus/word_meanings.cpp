// The meanings document reader and the meaning lookup.
#include "puzzle/bonus/word_meanings.hpp"

#include "platform/core/json.hpp"
#include "platform/core/log.hpp"
#include "platform/core/utf8.hpp"
#include "shell/main/control_main.hpp"

namespace tessalo::puzzle {

namespace {

// Reads a JSON list of words with their meanings into one shared document and turns a word's entry
// into numbered lines for display. LoadMeansAsync fills the document or leaves it empty, and
// GetWordMean works from whatever is there. Lookups sort copies of the groups, so the document
// itself stays as loaded.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement is not scanned again. An empty
  // from would match without end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::optional<std::vector<WordMeanEntry>> readDocument(const core::Json& json) {
  if (!json.is_array()) return std::nullopt;
  std::vector<WordMeanEntry> entries;
  for (const auto& item : json) {
    // One malformed entry rejects the whole document, whereas a meaning that is not a string is
    // merely skipped further down.
    if (!item.is_object() || !item.contains("Word") || !item["Word"].is_string()) return std::nullopt;
    WordMeanEntry entry;
    entry.word = item["Word"].get<std::string>();
    if (item.contains("PartOfSpeechMeanings")) {
      const auto& groups = item["PartOfSpeechMeanings"];
      if (!groups.is_array()) return std::nullopt;
      for (const auto& group : groups) {
        if (!group.is_object()) return std::nullopt;
        POSMeanings pos;
        // A missing or non-text value leaves partOfSpeech unset, which is not the same as an empty
        // string: the lookup lists unset groups last.
        if (group.contains("PartOfSpeech") && group["PartOfSpeech"].is_string())
          pos.partOfSpeech = group["PartOfSpeech"].get<std::string>();
        if (group.contains("MeaningList")) {
          if (!group["MeaningList"].is_array()) return std::nullopt;
          for (const auto& meaning : group["MeaningList"]) {
            if (meaning.is_string()) pos.meanings.push_back(meaning.get<std::string>());
          }
        }
        entry.groups.push_back(std::move(pos));
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

std::optional<std::vector<WordMeanEntry>>& WordMeanings::Document() {
  static std::optional<std::vector<WordMeanEntry>> document;
  return document;
}

bool WordMeanings::LoadMeansAsync(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  // Dropped before parsing, so a failed load leaves no document in use, not the previous one.
  Document().reset();
  const auto json = core::parseJson(bytes);
  if (!json) {
    core::Log::warning("WordMeanings", "the meanings document is not JSON");
    return false;
  }
  Document() = readDocument(*json);
  if (!Document()) core::Log::warning("WordMeanings", "the meanings document has an unexpected shape");
  return Document().has_value();
}

void WordMeanings::SortPOSMList(std::vector<POSMeanings>& groups) {
  // Each pass leaves the smallest group of the first i + 1 in slot i, working from the back. Sizes
  // 1, 3, 2 become 2, 3, 1 and then 3, 2, 1.
  for (std::size_t i = groups.size(); i-- > 1;) {
    for (std::size_t j = 0; j < i; ++j) {
      if (groups[j].meanings.size() < groups[i].meanings.size()) std::swap(groups[j], groups[i]);
    }
  }
}

WordMean WordMeanings::GetWordMean(const std::string& word) {
  const auto& document = Document();
  if (!document) return WordMean{word, {""}};
  WordMean result;
  // The words are those of the level list in play, so they follow its language's casing rules.
  result.word = core::utf8::toLower(word, shell::ControlMain::levelsLanguage);
  std::vector<POSMeanings> named;
  std::vector<POSMeanings> plain;
  // One counter runs through both kinds of group and through every matching entry, so numbers do
  // not repeat within a result.
  int n = 1;
  for (const WordMeanEntry& entry : *document) {
    // The comparison is exact and only the asked word is lowered, so an entry is found only if the
    // document spells it in lower case. Without a match no lines are added.
    if (entry.word != result.word) continue;
    // Groups gather over every entry of the word, so a second entry lists the first's groups again.
    for (const POSMeanings& group : entry.groups) (group.partOfSpeech ? named : plain).push_back(group);
    SortPOSMList(named);
    SortPOSMList(plain);
    for (const POSMeanings& group : named) {
      for (const std::string& meaning : group.meanings) {
        const std::string text = replaceAll(replaceAll(meaning, "<strong>", "<b>"), "</strong>", "</b>");
        const std::string& pos = *group.partOfSpeech;
        // A first meaning "to run" under "verb" reads "1.(verb)to run"; with an empty part of
        // speech it reads "1.to run".
        result.means.push_back(std::to_string(n) + (pos.empty() ? "." : ".(" + pos + ")") + text);
        ++n;
      }
    }
    for (const POSMeanings& group : plain) {
      for (const std::string& meaning : group.meanings) {
        result.means.push_back(std::to_string(n) + "." + meaning);
        ++n;
      }
    }
  }
  return result;
}

}  // namespace tessalo::puzzle
