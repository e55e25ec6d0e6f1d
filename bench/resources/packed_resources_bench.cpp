// Reading the packed level list and dictionary (decompress and parse, filler included) against zlib's
// inflate alone on the same bytes, and the bonus-word lookup.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/resources/bonus_dictionary.hpp"
#include "shell/resources/level_list.hpp"
#include "shell/resources/safety_utils.hpp"

namespace {

using namespace tessalo::shell;

std::string source(const std::string& relative) {
  std::ifstream in(std::string(TESSALO_SOURCE_DIR) + "/resources/" + relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The resources as the build packs them.
const std::string& lus() {
  static const std::string bytes = SafetyUtils::Pack(source("levels/us.txt"));
  return bytes;
}
const std::string& dus() {
  static const std::string bytes = SafetyUtils::Pack(source("dictionaries/us.txt"));
  return bytes;
}

// The baseline: one inflate of the gzip stream into a buffer of the known size.
std::string inflateOnly(const std::string& packed, std::size_t size) {
  std::string out(size, '\0');
  z_stream zs{};
  inflateInit2(&zs, 15 + 16);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data() + 8));
  zs.avail_in = static_cast<uInt>(packed.size() - 8);
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  inflate(&zs, Z_FINISH);
  inflateEnd(&zs);
  return out;
}

std::size_t textSize(const std::string& packed) { return SafetyUtils::Decompress(packed)->size(); }

// The saved level at which the filler runs: within ten levels of the end of the list.
std::int32_t savedLevel(benchmark::State& state) {
  static const auto n = static_cast<std::int32_t>(LevelListReader::Parse(*SafetyUtils::Decompress(lus())).size());
  return state.range(0) ? n - 1 : 0;
}

LevelList readLevels(std::int32_t saved) {
  LevelList list = LevelListReader::Parse(*SafetyUtils::Decompress(lus()));
  LevelListReader::AppendFiller(list, saved);
  return list;
}

BonusDictionary readDictionary() { return BonusDictionary::FromText(*SafetyUtils::Decompress(dus())); }

// The game reads each resource once into a fresh heap and keeps what it read for the whole run. So
// every result is kept until the run ends (freeing and re-allocating would time the allocator's
// clean-up instead), for the baseline as well; runs are bounded to keep the memory small. Freeing the
// kept results leaves tens of thousands of small free blocks, which the next run's first large
// allocation would sort and merge inside its timing: the heap is handed back after each run, untimed,
// so that every run starts from a heap like a fresh one.
template <typename T>
class Kept {
 public:
  explicit Kept(const benchmark::State& state) { values_.reserve(static_cast<std::size_t>(state.max_iterations)); }
  Kept(const Kept&) = delete;
  Kept& operator=(const Kept&) = delete;
  ~Kept() {
    std::vector<T>().swap(values_);
    malloc_trim(0);
  }
  void keep(T&& value) { values_.push_back(std::move(value)); }

 private:
  std::vector<T> values_;
};
constexpr benchmark::IterationCount kRuns = 100;

void BM_InflateLevels(benchmark::State& state) {
  const std::size_t size = textSize(lus());
  Kept<std::string> kept(state);
  for (auto _ : state) kept.keep(inflateOnly(lus(), size));
}

// The packed-resource decompression alone: the same work as the baseline, behind its interface.
void BM_DecompressLevels(benchmark::State& state) {
  Kept<std::optional<std::string>> kept(state);
  for (auto _ : state) kept.keep(SafetyUtils::Decompress(lus()));
}

void BM_ReadLevels(benchmark::State& state) {
  const std::int32_t saved = savedLevel(state);
  Kept<LevelList> kept(state);
  for (auto _ : state) kept.keep(readLevels(saved));
}

void BM_InflateDictionary(benchmark::State& state) {
  const std::size_t size = textSize(dus());
  Kept<std::string> kept(state);
  for (auto _ : state) kept.keep(inflateOnly(dus(), size));
}

void BM_ReadDictionary(benchmark::State& state) {
  Kept<BonusDictionary> kept(state);
  for (auto _ : state) kept.keep(readDictionary());
}

// The parse alone, on text already decompressed.
void BM_ParseDictionary(benchmark::State& state) {
  const std::string text = *SafetyUtils::Decompress(dus());
  Kept<BonusDictionary> kept(state);
  for (auto _ : state) {
    state.PauseTiming();
    std::string copy = text;
    state.ResumeTiming();
    kept.keep(BonusDictionary::FromText(std::move(copy)));
  }
}

void BM_ParseLevels(benchmark::State& state) {
  const std::string text = *SafetyUtils::Decompress(lus());
  const std::int32_t saved = savedLevel(state);
  Kept<LevelList> kept(state);
  for (auto _ : state) {
    state.PauseTiming();
    std::string copy = text;
    state.ResumeTiming();
    LevelList list = LevelListReader::Parse(std::move(copy));
    LevelListReader::AppendFiller(list, saved);
    kept.keep(std::move(list));
  }
}

// The filler alone: the copies of parsed levels appended for a saved level at the end of the list.
void BM_Filler(benchmark::State& state) {
  const std::string text = *SafetyUtils::Decompress(lus());
  const std::int32_t saved = savedLevel(state);
  Kept<LevelList> kept(state);
  for (auto _ : state) {
    state.PauseTiming();
    LevelList list = LevelListReader::Parse(text);
    state.ResumeTiming();
    LevelListReader::AppendFiller(list, saved);
    kept.keep(std::move(list));
  }
}

// Both resources, as the loading screen reads them at start.
void BM_InflateBoth(benchmark::State& state) {
  const std::size_t levels = textSize(lus());
  const std::size_t words = textSize(dus());
  Kept<std::string> kept(state);
  for (auto _ : state) {
    kept.keep(inflateOnly(lus(), levels));
    kept.keep(inflateOnly(dus(), words));
  }
}

void BM_ReadBoth(benchmark::State& state) {
  const std::int32_t saved = savedLevel(state);
  Kept<LevelList> levels(state);
  Kept<BonusDictionary> dictionaries(state);
  for (auto _ : state) {
    levels.keep(readLevels(saved));
    dictionaries.keep(readDictionary());
  }
}

// A bonus-word test: one lookup of a lower-cased selection, hits and misses alike.
void BM_BonusLookup(benchmark::State& state) {
  const BonusDictionary dictionary = readDictionary();
  const std::vector<std::string> selections = {"cat", "horse", "butterfly", "xqzt", "catdog", "sandwich",
                                               "elephant", "zzzz", "tea", "lemonade", "rhythm", "qwerty"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dictionary.ContainsKey(selections[i]));
    i = (i + 1) % selections.size();
  }
}

// Runs first and is not a figure: the first runs of a process find cold caches and a slow clock, which
// would count against whichever benchmark came first.
void BM_WarmUp(benchmark::State& state) {
  const std::size_t levels = textSize(lus());
  const std::size_t words = textSize(dus());
  for (auto _ : state) {
    benchmark::DoNotOptimize(inflateOnly(lus(), levels));
    benchmark::DoNotOptimize(inflateOnly(dus(), words));
  }
}

BENCHMARK(BM_WarmUp)->Unit(benchmark::kMicrosecond)->Iterations(kRuns);
BENCHMARK(BM_InflateLevels)->Unit(benchmark::kMicrosecond)->Iterations(kRuns);
BENCHMARK(BM_DecompressLevels)->Unit(benchmark::kMicrosecond)->Iterations(kRuns);
BENCHMARK(BM_ReadLevels)->Arg(0)->Arg(1)->ArgName("filler")->Unit(benchmark::kMicrosecond)->Iterations(kRuns);
BENCHMARK(BM_InflateDictionary)->Unit(benchmark::kMicrosecond)->Iterations(kRuns);
BENCHMARK(BM_ReadDictionary)->Unit(benchmark::kMicrosecond)->Iterations(kRuns);
BENCHMARK(BM_ParseDictionary)->Unit(benchmark::kMicrosecond)->Iterations(kRuns);
BENCHMARK(BM_ParseLevels)->Arg(0)->Arg(1)->ArgName("filler")->Unit(benchmark::kMicrosecond)->Iterations(kRuns);
BENCHMARK(BM_Filler)->Arg(1)->ArgName("filler")->Unit(benchmark::kMicrosecond)->Iterations(kRuns);
BENCHMARK(BM_InflateBoth)->Unit(benchmark::kMicrosecond)->Iterations(kRuns);
BENCHMARK(BM_ReadBoth)->Arg(0)->Arg(1)->ArgName("filler")->Unit(benchmark::kMicrosecond)->Iterations(kRuns);
BENCHMARK(BM_BonusLookup);

}  // namespace
