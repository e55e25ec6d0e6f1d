// The level tool's check of a level text.
#include "puzzle/levels/level_text_check.hpp"

#include "puzzle/levels/checker.hpp"
#include "platform/core/utf8.hpp"
#include "puzzle/levels/level_data_parse.hpp"

namespace tessalo::puzzle {

namespace {

// Reports the problems of a level text as line numbers with messages. CheckLevelText walks the
// lines, counts the non-empty ones as levels and passes each to checkLine, which parses it, tests
// its words and pieces, and last runs the checker's combination search. Faults are appended to one
// shared report and checking goes on after them, so a line can have several; only a line that does
// not parse ends its checks early.
void checkLine(std::string_view line, std::size_t number, const Checker& checker, LevelTextReport& report) {
  auto fault = [&](std::string message) { report.faults.push_back({number, std::move(message)}); };
  // Looked for in the raw line, because parsing removes it from the tip.
  if (line.find('\r') != std::string_view::npos) fault("carriage return in the line: write \"\\n\" line ends");
  const auto parsed = LevelDataParse::WordsLineParse(line);
  if (!parsed) {
    fault("not of the form \"words---tip\"");
    return;
  }
  for (const auto& r : parsed->repeated) fault("word \"" + r + "\" repeats an earlier word of the line");
  const auto& s = checker.Settings();
  for (const auto& w : parsed->words) {
    if (w.content.empty()) {
      fault("empty word");
      // An empty word still has an empty piece, which would be reported a second time below.
      continue;
    }
    const auto letters = static_cast<std::int32_t>(core::utf8::length(w.content));
    // With the LevelData limits this is 4 x 4 = 16, so a word of 17 letters is refused.
    if (letters > s.MaxSplit * s.SplitMaxLength) {
      fault("word \"" + w.content + "\" is longer than " + std::to_string(s.MaxSplit * s.SplitMaxLength) +
            " letters");
    }
    if (static_cast<std::int32_t>(w.pieces().size()) > s.MaxSplit) {
      fault("word \"" + w.content + "\" has more than " + std::to_string(s.MaxSplit) + " pieces");
    }
    for (const auto& p : w.pieces()) {
      const auto n = static_cast<std::int32_t>(core::utf8::length(p));
      if (n < s.SplitMinLength || n > s.SplitMaxLength) {
        fault("piece \"" + p + "\" of \"" + w.content + "\" has " + std::to_string(n) + " letters, not " +
              std::to_string(s.SplitMinLength) + " to " + std::to_string(s.SplitMaxLength));
      }
    }
  }
  if (parsed->words.empty()) fault("no words");
  // Faults are added in line order, so the last one in the report shows whether this line already
  // has any.
  const auto rejection = checker.FindRejection(Checker::ToData(parsed->words));
  // A length fault of the checker repeats the piece faults listed above.
  if (rejection && !(rejection->lengthFault && !report.faults.empty() && report.faults.back().line == number)) {
    fault("rejected by the checker: " + rejection->Describe());
  }
}

}  // namespace

LevelTextReport CheckLevelText(std::string_view text, const SplitSettings& settings) {
  LevelTextReport report;
  const Checker checker(settings);
  std::size_t from = 0;
  std::size_t number = 0;
  while (from < text.size()) {
    const std::size_t at = text.find('\n', from);
    const std::string_view line = text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
    from = at == std::string_view::npos ? text.size() : at + 1;
    // Counted before the empty-line test, so blank lines keep the reported numbers in step with
    // the text.
    ++number;
    if (line.empty()) continue;
    ++report.levels;
    checkLine(line, number, checker, report);
  }
  if (report.levels == 0) report.faults.push_back({0, "no level in the text"});
  return report;
}

}  // namespace tessalo::puzzle
