// Reading the score-board server's replies.
#include "arcade/jumper/score_board_replies.hpp"

#include <algorithm>
#include <optional>

#include "arcade/jumper/jumper_menus.hpp"
#include "platform/core/json_record.hpp"

namespace tessalo::arcade::jumper {

// Turns the score server's raw status and body into values the screens can show, without touching
// any screen. Both readers take the same path: a status other than 200 or a body that does not
// parse ends as a server error, and known texts are matched whole, so a changed capital or space
// counts as unknown.
SubmitOutcome readSubmitReply(int status, std::string_view body) {
  if (status != 200) return SubmitOutcome::ServerError;
  const std::optional<SubmitCallBack> reply = core::fromJsonText<SubmitCallBack>(body);
  if (!reply) return SubmitOutcome::ServerError;
  if (reply->Your_CallBack == "Insert or Update your information") return SubmitOutcome::Accepted;
  if (reply->Your_CallBack == "Name is taken") return SubmitOutcome::NameTaken;
  return SubmitOutcome::ServerError;
}

BoardReply readBoardReply(int status, std::string_view body, int maxRows) {
  BoardReply out;
  if (status != 200) {
    out.message = "server error";
    return out;
  }
  const std::optional<std::vector<UserRecord>> records = core::fromJsonText<std::vector<UserRecord>>(body);
  if (!records) {
    out.message = "server error";
    return out;
  }
  if (records->empty()) {
    out.message = "list is empty!";
    return out;
  }
  // The server reports its own trouble as a normal record, so the first one is checked before any
  // is ranked.
  const std::string& first = records->front().Player_Information;
  if (first == "your server has error") {
    out.message = "server error";
    return out;
  }
  if (first == "There are no player yet") {
    out.message = "list is empty!";
    return out;
  }
  // The list is not empty here, so size - 1 is at least 0, and a negative maxRows counts as 0.
  // With 4 records and maxRows 2, records 1 and 2 become rows, the third is dropped and the fourth
  // is the message.
  const int rows = std::min(static_cast<int>(records->size()) - 1, std::max(0, maxRows));
  for (int i = 0; i < rows; ++i) {
    const UserRecord& r = (*records)[static_cast<std::size_t>(i)];
    out.rows.push_back({std::to_string(i + 1) + ". " + r.Player_Information, r.Player_HighScore});
  }
  const UserRecord& last = records->back();
  out.message = last.Player_Information + ": " + std::to_string(last.Player_HighScore);
  return out;
}

}  // namespace tessalo::arcade::jumper
