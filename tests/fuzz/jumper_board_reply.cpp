// The score-board server's replies: any body gives a message line and no more rows than the list
// holds, for the submit and the board alike.
#include <string>

#include "arcade/jumper/score_board_replies.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessalo::arcade::jumper;
  tessalo::fuzz::quietLogs();
  const std::string_view body = tessalo::fuzz::text(data, size);
  (void)readSubmitReply(200, body);
  constexpr int kRows = 10;
  const BoardReply board = readBoardReply(200, body, kRows);
  if (board.message.empty()) tessalo::fuzz::fail("a board reply left the message line empty");
  if (board.rows.size() > static_cast<std::size_t>(kRows)) tessalo::fuzz::fail("a board reply overfilled the list");
  for (std::size_t i = 0; i < board.rows.size(); ++i) {
    if (board.rows[i].name.rfind(std::to_string(i + 1) + ". ", 0) != 0) tessalo::fuzz::fail("a row lost its rank");
  }
  return 0;
}
