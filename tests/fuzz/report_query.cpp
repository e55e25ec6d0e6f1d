// The statistics report's query text, read back the way the report server's side reads it: what the
// decoder accepts scrambles and reads back to the same text, and any valid text survives the round.
#include "platform/core/json.hpp"
#include "platform/core/utf8.hpp"
#include "services/report/facebook_model.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tessalo::services::FacebookModel;
  tessalo::fuzz::quietLogs();
  const std::string_view input = tessalo::fuzz::text(data, size);
  if (const auto decoded = FacebookModel::decrypt(input)) {
    if (FacebookModel::decrypt(FacebookModel::encrypt(*decoded)) != decoded)
      tessalo::fuzz::fail("a decoded report does not read back after scrambling it again");
    (void)tessalo::core::parseJson(*decoded);
  }
  if (tessalo::core::utf8::isValid(input) &&
      FacebookModel::decrypt(FacebookModel::encrypt(input)) != std::optional<std::string>(input))
    tessalo::fuzz::fail("a scrambled text does not read back");
  return 0;
}
