// What the score-board server's replies mean, read apart from the screens that show them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessalo::arcade::jumper {

enum class SubmitOutcome { Accepted, NameTaken, ServerError };

// `status` is 0 when no answer came (no server, refused, timed out). Anything but a 200 carrying
// {"Your_CallBack": "Insert or Update your information"} or "Name is taken" is a server error.
SubmitOutcome readSubmitReply(int status, std::string_view body);

struct BoardRow final {
  std::string name;  // "1. Ann"
  int score = 0;
};

struct BoardReply final {
  std::vector<BoardRow> rows;  // at most the list's rows; extra records are left out
  std::string message;         // the message line: the last record, or what went wrong
};

// A board reply: a JSON array of {"Player_Information", "Player_HighScore"}. Every record but the last
// is a row; the last goes to the message line. A failed request, a reply that is not such an array,
// or the server's error record is "server error"; an empty array or its no-player record is "list
// is empty!".
BoardReply readBoardReply(int status, std::string_view body, int maxRows);

}  // namespace tessalo::arcade::jumper
