// Runs the tessalo-levels program: its commands, exit statuses and reports.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/resources/safety_utils.hpp"

namespace {

// Runs the built level tool as a child process and judges it by its exit status and the text it
// prints. The tests pass a command line to run(), which gathers both output streams into one
// string, and then search that string for the expected report. Statuses follow one scheme: 0 for
// success, 1 for faulty or unreadable input, 2 for a wrong command line. Input comes from the
// fixture folder or from temporary files with the process id in their names, so that two test
// processes running at once do not share a file.
const std::string kTool = std::string(TESSALO_BIN_DIR) + "/tessalo-levels";
const std::string kFixtures = std::string(TESSALO_SOURCE_DIR) + "/tests/fixtures/levels/";

// A status of -1 means that the pipe could not be opened or that the child did not exit normally.
struct ToolRun {
  int status = -1;
  std::string out;  // standard output and standard error together
};

ToolRun run(const std::string& arguments) {
  ToolRun r;
  // The shell splits the arguments at spaces, so "check a b" reaches the tool as a command and two
  // operands, and "" as no arguments.
  FILE* pipe = popen((kTool + " " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
  // pclose waits for the child, so it comes after the read loop has drained the pipe. It returns a
  // wait status, from which the exit code must still be extracted.
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// Binary mode keeps the bytes as stored, which the comparison of packed data needs. A file that
// cannot be opened reads as an empty string.
std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LevelsTool, WrongCommandLinesExitWithUsage) {
  // In turn: no command, an unknown one, too few operands, too many, a missing output path and a
  // seed that is no number.
  for (const char* arguments : {"", "frobnicate", "check", "check a b", "pack onlyone", "split --seed x f"}) {
    const ToolRun r = run(arguments);
    EXPECT_EQ(r.status, 2) << arguments;
    EXPECT_NE(r.out.find("usage: tessalo-levels"), std::string::npos) << arguments;
  }
}

TEST(LevelsTool, CheckPassesAGoodFile) {
  const ToolRun r = run("check " + kFixtures + "good_levels.txt");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("2 levels, 0 faults"), std::string::npos) << r.out;
}

TEST(LevelsTool, CheckReportsFaultsByLine) {
  const std::string file = kFixtures + "faulty_levels.txt";
  const ToolRun r = run("check " + file);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(file + ":3: rejected by the checker: cd + xyz also spells \"cdxyz\""), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(file + ":4: word \"ho_rse\" repeats"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(file + ":1:"), std::string::npos) << r.out;
  EXPECT_EQ(run("check " + kFixtures + "missing.txt").status, 1);
}

TEST(LevelsTool, PackWritesWhatTheGameReads) {
  const auto out = std::filesystem::temp_directory_path() / ("levels_pack_" + std::to_string(getpid()));
  const ToolRun r = run("pack " + kFixtures + "good_levels.txt " + out.string());
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string packed = readAll(out);
  // Decompress below gets the whole file, these eight bytes included, so the prefix belongs to the
  // format the reader takes.
  EXPECT_EQ(packed.substr(0, 8), std::string(8, '\0'));
  EXPECT_EQ(tessalo::shell::SafetyUtils::Decompress(packed), readAll(kFixtures + "good_levels.txt"));
  // The good output must go first, or the last check could not tell whether the failed pack
  // created a file.
  std::filesystem::remove(out);
  EXPECT_EQ(run("pack " + kFixtures + "missing.txt " + out.string()).status, 1);
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(LevelsTool, SplitCutsEveryLineSoThatItPassesTheCheck) {
  const auto source = std::filesystem::temp_directory_path() / ("levels_split_" + std::to_string(getpid()));
  const auto cut = std::filesystem::path(source.string() + ".cut");
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // tool starts.
  std::ofstream(source) << "cat;horse;elephant;butterfly---Animals\nabcd;xyz;cdxyz---Letters\n";
  const ToolRun r = run("split --seed 11 " + source.string());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(run("split --seed 11 " + source.string()).out, r.out);  // a seed gives one cut
  // The output holds error text too, so a stray message from split would become a line of this
  // file and reach the check.
  std::ofstream(cut) << r.out;
  const ToolRun check = run("check " + cut.string());
  EXPECT_EQ(check.status, 0) << r.out << check.out;
  EXPECT_NE(r.out.find("---Animals\n"), std::string::npos);
  // abcd can only be cut as ab + cd, and xyz stays whole. Cutting cdxyz as cdx + yz would let cd +
  // xyz spell it a second way, so cd_xyz is the cut that passes.
  EXPECT_NE(r.out.find("cd_xyz"), std::string::npos);
  std::filesystem::remove(source);
  std::filesystem::remove(cut);
}

TEST(LevelsTool, SplitReportsAWordTooLongAndGoesOn) {
  const auto source = std::filesystem::temp_directory_path() / ("levels_long_" + std::to_string(getpid()));
  // The first word has 17 letters, one more than four pieces of four letters can hold.
  std::ofstream(source) << "abcdefghijklmnopq;cat---Long\ndog;cat---Pets\n";
  const ToolRun r = run("split " + source.string());
  std::filesystem::remove(source);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(":1: \"abcdefghijklmnopq\" is too long"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("---Pets"), std::string::npos) << r.out;
}

// An editor's byte-order mark is no part of the text: each command gives what it gives for the same file
// without one, and writes none.
TEST(LevelsTool, AByteOrderMarkIsNoPartOfTheText) {
  const std::string bom = "\xEF\xBB\xBF";
  const auto file = std::filesystem::temp_directory_path() / ("levels_bom_" + std::to_string(getpid()));
  struct Case {
    std::string command;
    std::string text;
    std::string expected;  // in the output of both
  };
  // Words of three letters stay whole, so "bom;cat;" shows up unchanged under any seed. "ho_rse"
  // repeats "horse" because the underscore marks a cut and is no letter.
  const Case cases[] = {
      {"split --seed 3", "bom;cat;horse---Tip\n", "bom;cat;"},
      {"check", "horse;ho_rse---Repeated\ncat;dog;cow---Farm animals\n", ":1: word \"ho_rse\" repeats"},
      {"check", "cat;dog;cow---Farm animals\n", "1 levels, 0 faults"},
  };
  for (const Case& c : cases) {
    // Both runs use the same path, so messages that name the file match and the two outputs can be
    // compared whole.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    const ToolRun plain = run(c.command + " " + file.string());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bom << c.text;
    const ToolRun marked = run(c.command + " " + file.string());
    EXPECT_EQ(marked.status, plain.status) << c.command << "\n" << marked.out;
    EXPECT_EQ(marked.out, plain.out) << c.command;
    EXPECT_NE(marked.out.find(c.expected), std::string::npos) << c.command << "\n" << marked.out;
    EXPECT_EQ(marked.out.find(bom), std::string::npos) << c.command;
  }

  const std::string text = "cat;dog;cow---Farm animals\n";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bom << text;
  const auto packed = std::filesystem::path(file.string() + ".pack");
  ASSERT_EQ(run("pack " + file.string() + " " + packed.string()).status, 0);
  EXPECT_EQ(tessalo::shell::SafetyUtils::Decompress(readAll(packed)), text);
  std::filesystem::remove(file);
  std::filesystem::remove(packed);
}

}  // namespace
