// tessalo-levels: checks level texts, cuts words into pieces and packs resources (8 bytes + gzip).
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/storage/private_folder.hpp"
#include "puzzle/levels/level_data_parse.hpp"
#include "puzzle/levels/level_text_check.hpp"
#include "puzzle/levels/spliter.hpp"
#include "shell/resources/safety_utils.hpp"

namespace {

// Two failing statuses let a build script tell bad input or an unwritable file (1) from a wrong
// command line (2).
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr char kUsageText[] =
    "usage: tessalo-levels check FILE\n"
    "         every line must be a level that passes the checker; faults are listed with line numbers\n"
    "       tessalo-levels pack SRC OUT\n"
    "         writes OUT as 8 bytes and the gzip stream of SRC\n"
    "       tessalo-levels split [--seed N] FILE\n"
    "         cuts the words of each \"word;word---tip\" line and writes the level text to standard output\n";

// Prints the problem before the usage text and returns the status, so main can write "return
// usage(...)".
int usage(const std::string& problem) {
  std::cerr << "tessalo-levels: " << problem << "\n" << kUsageText;
  return kUsage;
}

// As the game reads its texts: an editor's byte-order mark is no part of the first line, so it never
// counts as letters of the first word, and neither the cut text nor the packed stream carries it.
std::optional<std::string> readFile(const std::string& path) {
  // Binary mode keeps the line endings as they are in the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream all;
  all << in.rdbuf();
  // An empty file sets the fail state of `all`, not of `in`, so it comes back as an empty text and
  // not as unreadable.
  if (in.bad()) return std::nullopt;
  return std::string(tessalo::storage::stripByteOrderMark(all.str()));
}

// Written beside the target and renamed over it, so a build stopped half-way leaves no torn file.
bool writeFile(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may fail only when they are pushed out, for example on a full disk, so the
    // stream is flushed and tested again. It closes at the end of this block, before the rename.
    out.flush();
    if (!out) return false;
  }
  // With an error code the rename reports failure through the return value and does not throw.
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  return !ec;
}

// Lists each fault as path:line: message on standard output, then the totals, which are printed
// even when there are none. One fault is enough for a failing status.
int check(const std::string& path) {
  const auto text = readFile(path);
  if (!text) {
    std::cerr << "tessalo-levels: cannot read " << path << "\n";
    return kFailed;
  }
  const auto report = tessalo::puzzle::CheckLevelText(*text);
  for (const auto& f : report.faults) std::cout << path << ":" << f.line << ": " << f.message << "\n";
  std::cout << report.levels << " levels, " << report.faults.size() << " faults\n";
  return report.faults.empty() ? 0 : kFailed;
}

int pack(const std::string& source, const std::string& target) {
  const auto text = readFile(source);
  if (!text) {
    std::cerr << "tessalo-levels: cannot read " << source << "\n";
    return kFailed;
  }
  const std::string packed = tessalo::shell::SafetyUtils::Pack(*text);
  // An empty result counts as a failure, and the test comes first so that the target is then left
  // untouched.
  if (packed.empty() || !writeFile(target, packed)) {
    std::cerr << "tessalo-levels: cannot write " << target << "\n";
    return kFailed;
  }
  return 0;
}

// Works line by line: a line that cannot be parsed or cut is reported and skipped, and the later
// ones are still written. The output may thus be partial when the status is 1, so callers must
// look at the status.
int split(const std::string& path, std::optional<std::uint32_t> seed) {
  using namespace tessalo::puzzle;
  const auto text = readFile(path);
  if (!text) {
    std::cerr << "tessalo-levels: cannot read " << path << "\n";
    return kFailed;
  }
  SplitSettings settings = SplitSettings::LevelData();
  // Replaces the random source of the default settings; with no seed given the default one stays.
  // This must happen before the Spliter is made from the settings.
  if (seed) settings.Random = std::make_shared<SeededSplitRandom>(*seed);
  const Spliter spliter(settings);
  int failures = 0;
  std::size_t number = 0;
  std::istringstream lines(*text);
  std::string line;
  while (std::getline(lines, line)) {
    // Counted before empty lines are skipped, so the reported number is the line's place in the
    // file.
    ++number;
    if (line.empty()) continue;
    const auto parsed = LevelDataParse::WordsLineParse(line);
    if (!parsed) {
      std::cerr << path << ":" << number << ": not of the form \"words---tip\"\n";
      ++failures;
      continue;
    }
    std::vector<WordData> cut;
    std::string problem;
    if (!spliter.Split(parsed->words, cut, &problem)) {
      std::cerr << path << ":" << number << ": " << problem << "\n";
      ++failures;
      continue;
    }
    std::string out;
    // Called with one tip and one list of words, so each input line is turned into level text by
    // itself.
    LevelDataParse::WordDataToText({parsed->tip}, {cut}, out);
    std::cout << out;
  }
  return failures == 0 ? 0 : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  // Diagnostics of the readers go to standard error only when they are warnings or worse.
  tessalo::core::Log::setMinLevel(tessalo::core::LogLevel::Warning);
  // The program's name is dropped, so args[0] is the command and the sizes tested below count it:
  // "check FILE" has size 2.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage("no command given");
  const std::string& command = args[0];
  if (command == "check") {
    if (args.size() != 2) return usage("check takes one FILE");
    return check(args[1]);
  }
  if (command == "pack") {
    if (args.size() != 3) return usage("pack takes SRC and OUT");
    return pack(args[1], args[2]);
  }
  if (command == "split") {
    std::optional<std::uint32_t> seed;
    std::size_t i = 1;
    if (args.size() == 4 && args[1] == "--seed") {
      std::uint32_t value = 0;
      const auto& s = args[2];
      const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
      // The whole argument must be digits that fit 32 bits. "12x" stops at the x, "-1" has no
      // leading digit and 4294967296 is out of range; all three end in the usage text.
      if (ec != std::errc() || end != s.data() + s.size()) return usage("--seed takes a whole number");
      seed = value;
      i = 3;
    }
    // One FILE must remain after the options: size 2 without a seed (i is 1), size 4 with one (i
    // is 3). "split --seed 7" has size 3 with i still 1 and is refused.
    if (args.size() != i + 1) return usage("split takes [--seed N] FILE");
    return split(args[i], seed);
  }
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kUsageText;
    return 0;
  }
  return usage("unknown command \"" + command + "\"");
}
