// The word meanings document, and a look-up in it.
#include "puzzle/bonus/word_meanings.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tessalo::puzzle::WordMeanings;
  tessalo::fuzz::quietLogs();
  if (WordMeanings::LoadMeansAsync(tessalo::fuzz::text(data, size))) {
    (void)WordMeanings::GetWordMean("cat");
    (void)WordMeanings::GetWordMean("");
  }
  WordMeanings::Clear();
  return 0;
}
