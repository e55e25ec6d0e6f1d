// The level checker: a depth-first search over ordered combinations of distinct piece texts.
#include "puzzle/levels/checker.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/utf8.hpp"
#include "puzzle/levels/hash_list.hpp"

namespace tessalo::puzzle {

namespace {

struct Search {
  const std::vector<Checker::Data>& datas;
  // Every piece text of the level once, in word order then piece order. A repeated text would only
  // search the same combinations again with the same outcome.
  const HashList<std::string>& pieces;
  const SplitSettings& settings;

  std::optional<Checker::Rejection> Run(std::vector<std::string>& combination, const std::string& text) const {
    const bool anyPrefix = std::any_of(datas.begin(), datas.end(),
                                       [&](const Checker::Data& d) { return d.word.starts_with(text); });
    if (!anyPrefix) return std::nullopt;
    for (const auto& d : datas) {
      if (d.word == text && !d.Match(combination)) {
        Checker::Rejection r;
        r.word = d.word;
        r.pieces = combination;
        return r;
      }
    }
    if (static_cast<std::int32_t>(combination.size()) >= settings.MaxSplit) return std::nullopt;
    for (const auto& p : pieces) {
      const auto length = static_cast<std::int32_t>(core::utf8::length(p));
      if (length < settings.SplitMinLength || length > settings.SplitMaxLength) {
        Checker::Rejection r;
        r.lengthFault = true;
        r.badPiece = p;
        return r;
      }
      // Combinations are of distinct texts, so the list is searched linearly: it holds at most MaxSplit.
      if (std::find(combination.begin(), combination.end(), p) != combination.end()) continue;
      combination.push_back(p);
      auto rejection = Run(combination, text + p);
      combination.pop_back();
      if (rejection) return rejection;
    }
    return std::nullopt;
  }
};

}  // namespace

bool Checker::Data::Match(const std::vector<std::string>& other) const { return splitStr == other; }

std::string Checker::Rejection::Describe() const {
  if (lengthFault) return "piece \"" + badPiece + "\" has a length outside the limits";
  std::string joined;
  for (const auto& p : pieces) {
    if (!joined.empty()) joined += " + ";
    joined += p;
  }
  if (pieces.empty()) joined = "no piece";
  return joined + " also spells \"" + word + "\"";
}

Checker::Checker(SplitSettings settings) : settings_(std::move(settings)) {}

std::vector<Checker::Data> Checker::ToData(const std::vector<WordData>& words) {
  std::vector<Data> datas;
  datas.reserve(words.size());
  for (const auto& w : words) datas.push_back(Data{w.content, w.pieces()});
  return datas;
}

bool Checker::CheckLevel(const std::vector<WordData>& words) const { return CheckLevel(ToData(words)); }

bool Checker::CheckLevel(const std::vector<Data>& datas) const { return !FindRejection(datas).has_value(); }

std::optional<Checker::Rejection> Checker::FindRejection(const std::vector<Data>& datas) const {
  HashList<std::string> pieces;
  for (const auto& d : datas) {
    for (const auto& p : d.splitStr) {
      if (!pieces.Contains(p)) pieces.Add(p);
    }
  }
  std::vector<std::string> combination;
  return Search{datas, pieces, settings_}.Run(combination, std::string());
}

}  // namespace tessalo::puzzle
