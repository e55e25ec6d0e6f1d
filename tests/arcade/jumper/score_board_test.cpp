// The jumper's name checks, submit and score board against a real HTTP server on loopback playing
// scripted replies.
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "jumper_fixture.hpp"
#include "loopback_server.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::jumper {
namespace {

using engine::GameObject;

// Runs name entry, score submission and the score board against an HTTP server on the same
// machine. A test scripts the replies, presses the menu's buttons through their handlers, and
// settles: frames run until the request is finished and its result is on screen. The server
// answers on its own thread, so the scripted replies and the recorded requests are shared under a
// mutex. Url is pointed at this server during SetUp, and the base fixture puts the placeholder
// back.
struct Reply {
  int status = 200;
  std::string body;
  int delayMs = 0;
};

class ScoreBoard : public testing::JumperScene {
 protected:
  void SetUp() override {
    JumperScene::SetUp();
    // The handler runs on the server's side while the test steps frames, which is why it touches
    // the shared lists only under the lock.
    server_.routes().Post("/YourWebPage", [this](const httplib::Request& request, httplib::Response& response) {
      Reply reply;
      {
        std::lock_guard lock(mutex_);
        bodies_.push_back(request.body);
        contentTypes_.push_back(request.get_header_value("Content-Type"));
        if (!replies_.empty()) {
          // Replies are used up in order, one per request; with none left, the default of status
          // 200 and an empty body goes out.
          reply = replies_.front();
          replies_.erase(replies_.begin());
        }
      }
      // The lock is released by now, so a delayed reply does not hold up script().
      if (reply.delayMs > 0) server_.pause(reply.delayMs);
      response.status = reply.status;
      response.set_content(reply.body, "application/json");
    });
    server_.start();
    Submit_Score::Url = server_.url("");
    openGame(9);
    frames(1);
    submit_ = host_->getComponent<Submit_Score>();
  }
  void TearDown() override {
    // The server stops first, because its handler uses members of this fixture.
    server_.stop();
    JumperScene::TearDown();
  }
  // Replaces whatever is left, so a reply that the last case did not use cannot reach the next
  // one.
  void script(std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    replies_ = std::move(replies);
  }
  // Frames until no request is in flight, for at most a few real seconds.
  void settle() {
    // The limit is in real time, since the reply comes over a real connection and not from stepped
    // game time. One frame runs before the wait and one after it, the last so that a finished
    // request can reach the screen.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(12);
    frames(1);
    while (submit_->busy() && std::chrono::steady_clock::now() < until) {
      // A short sleep leaves the processor to the server instead of spinning through frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      frames(1);
    }
    frames(1);
  }
  // Children are found by position: 4 holds the list, 5 is the loading indicator and 6 the
  // message. A change in the canvas's order must be followed here.
  GameObject* board(std::size_t child) { return submit_->HighScore_Canvas->transform()->child(child)->gameObject(); }
  std::string message() { return board(6)->getComponent<ui::Text>()->text(); }
  // Reads only active rows, each as its two texts joined by a space, for example "1. Ann 120".
  std::vector<std::string> rowsShown() {
    std::vector<std::string> out;
    engine::Transform* rows = board(4)->transform()->child(0);
    for (std::size_t i = 0; i < rows->childCount(); ++i) {
      GameObject* row = rows->child(i)->gameObject();
      if (!row->activeSelf()) continue;
      out.push_back(row->transform()->child(0)->gameObject()->getComponent<ui::Text>()->text() + " " +
                    row->transform()->child(1)->gameObject()->getComponent<ui::Text>()->text());
    }
    return out;
  }
  // The steps follow the player's path: the game-over menu, then the tap that opens the name
  // field, then the text.
  void openSubmit(const std::string& name) {
    Button_OnClick::Set_GameOverMenu(true);
    Button_OnClick::TapToChange_OnClick();
    background(14)->getComponent<ui::InputField>()->setText(name);
  }
  // An inactive label counts as no message, even if it still holds an old text.
  std::string error() {
    GameObject* e = background(17);
    return e->activeSelf() ? e->getComponent<ui::Text>()->text() : "";
  }
  bool submitUsable() { return background(15)->getComponent<ui::Button>()->interactable(); }

  net::testing::LoopbackServer server_;
  // Guards the three lists below; the tests read the recorded requests after settle().
  std::mutex mutex_;
  std::vector<Reply> replies_;
  std::vector<std::string> bodies_;
  std::vector<std::string> contentTypes_;
  Submit_Score* submit_ = nullptr;
};

TEST_F(ScoreBoard, NamesAreCheckedBeforeAnyRequest) {
  // An empty message means accepted. Spaces alone count as no name, while a tab or spaces around a
  // name pass. The bar is refused; it is also what separates the fields of the save line.
  const struct {
    const char* name;
    const char* message;
  } cases[] = {{"", "enter your name"}, {"   ", "enter your name"}, {"Ann|Lee", "enter correct name"},
               {"O'Neil", "enter correct name"}, {"\t", ""}, {" Ann ", ""}};
  for (const auto& c : cases) EXPECT_EQ(Button_OnClick::checkName(c.name), c.message) << "'" << c.name << "'";
  openSubmit("  ");
  Button_OnClick::SubmitConfirm_OnClick();
  settle();
  EXPECT_EQ(error(), "enter your name");
  EXPECT_TRUE(submitUsable());
  // The name was turned down before anything was sent.
  EXPECT_TRUE(bodies_.empty());
}

TEST_F(ScoreBoard, SubmitRepliesDecideSaveBoardOrMessage) {
  // Both status and text count: the accepting text with status 500 is still a server error, and so
  // is an unknown text with status 200.
  const struct {
    const char* what;
    Reply reply;
    const char* error;
    bool accepted;
  } cases[] = {
      {"accepted", {200, R"({"Your_CallBack":"Insert or Update your information"})"}, "", true},
      {"taken", {200, R"({"Your_CallBack":"Name is taken"})"}, "this name is taken", false},
      {"another text", {200, R"({"Your_CallBack":"maybe"})"}, "server error", false},
      {"status 500", {500, R"({"Your_CallBack":"Insert or Update your information"})"}, "server error", false},
      {"no JSON", {200, "<html>oops</html>"}, "server error", false},
      {"an array", {200, "[]"}, "server error", false},
  };
  for (const auto& c : cases) {
    Data_Manager::Player_Name = "Old";
    Data_Manager::Player_Hash = "old hash";
    Data_Manager::High_Score = 300;
    // The second reply is for the board, which is fetched after an accepted name. Its last record
    // is the player's own, so only Ann makes a row. After a refusal it stays unused.
    script({c.reply, {200, R"([{"Player_Information":"Ann","Player_HighScore":9},{"Player_Information":"me","Player_HighScore":1}])"}});
    openSubmit(" New ");
    Button_OnClick::SubmitConfirm_OnClick();
    EXPECT_FALSE(submitUsable()) << c.what << ": unusable while in flight";
    settle();
    EXPECT_EQ(error(), c.error) << c.what;
    // A refused name leaves the button usable for another try; an accepted one does not.
    EXPECT_EQ(submitUsable(), !c.accepted) << c.what;
    // A name counts only once the server has taken it; a refused one must not be saved later.
    EXPECT_EQ(Data_Manager::Player_Name, c.accepted ? " New " : "Old") << c.what;
    EXPECT_EQ(Data_Manager::Player_Hash, c.accepted ? "Your hash" : "old hash") << c.what;
    EXPECT_EQ(submit_->HighScore_Canvas->activeSelf(), c.accepted) << c.what;
    if (c.accepted) {
      EXPECT_EQ(rowsShown(), std::vector<std::string>{"1. Ann 9"});
      EXPECT_EQ(storage::PrivateFolder::current().exists("jumper_player.txt"), true);
    }
    // Closes the board and the name entry so that the next case opens both anew.
    Button_OnClick::Set_TopTenMenu(false);
    Button_OnClick::SubmitCancel_OnClick();
  }
  ASSERT_FALSE(bodies_.empty());
  // The first request recorded is the submission of the first case, so this checks what a submit
  // sends.
  EXPECT_EQ(bodies_.front(), R"({"Your_Data":"Your data"})");
  EXPECT_EQ(contentTypes_.front(), "application/json");
}

TEST_F(ScoreBoard, BoardRepliesFillRowsOrSayWhatWentWrongAndTheIndicatorHides) {
  // Builds twelve records, P0 with 100 down to P11 with 89. The last is the player's own and goes
  // to the message; of the eleven others only ten fit, so P10 is not shown.
  std::string eleven = "[";
  for (int i = 0; i < 12; ++i) {
    eleven += std::string(i ? "," : "") + R"({"Player_Information":"P)" + std::to_string(i) +
              R"(","Player_HighScore":)" + std::to_string(100 - i) + "}";
  }
  eleven += "]";
  // The last record is taken as the player's own line, so three records give two rows and one
  // gives none. Two special texts in a single record stand for a server error and an empty list.
  const struct {
    const char* what;
    Reply reply;
    std::vector<std::string> rows;
    const char* message;
  } cases[] = {
      {"three records",
       {200, R"([{"Player_Information":"Ann","Player_HighScore":120},{"Player_Information":"Bo","Player_HighScore":80},)"
             R"({"Player_Information":"you","Player_HighScore":5}])"},
       {"1. Ann 120", "2. Bo 80"}, "you: 5"},
      {"one record", {200, R"([{"Player_Information":"you","Player_HighScore":5}])"}, {}, "you: 5"},
      {"more rows than the list", {200, eleven}, {"1. P0 100", "2. P1 99", "3. P2 98", "4. P3 97", "5. P4 96",
                                                  "6. P5 95", "7. P6 94", "8. P7 93", "9. P8 92", "10. P9 91"},
       "P11: 89"},
      {"server error record", {200, R"([{"Player_Information":"your server has error","Player_HighScore":0}])"}, {},
       "server error"},
      {"no players", {200, R"([{"Player_Information":"There are no player yet","Player_HighScore":0}])"}, {},
       "list is empty!"},
      {"an empty array", {200, "[]"}, {}, "list is empty!"},
      {"no JSON", {200, "busy"}, {}, "server error"},
      {"a wrong shape", {200, R"([{"Player_Information":7}])"}, {}, "server error"},
      {"status 500", {500, "[]"}, {}, "server error"},
  };
  for (const auto& c : cases) {
    script({c.reply});
    Button_OnClick::Scores_OnClick();
    // Checked before any frame runs, so the indicator has to come on with the press itself.
    EXPECT_TRUE(board(5)->activeSelf()) << c.what << ": loading shows while in flight";
    settle();
    EXPECT_EQ(rowsShown(), c.rows) << c.what;
    EXPECT_EQ(message(), c.message) << c.what;
    EXPECT_FALSE(board(5)->activeSelf()) << c.what << ": the indicator hides";
    // A fresh board for the next case.
    Button_OnClick::Set_TopTenMenu(false);
    // Rows left active by one case would be read as results of the next, where several cases
    // expect none.
    for (std::size_t i = 0; i < Submit_Score::kRows; ++i) board(4)->transform()->child(0)->child(i)->gameObject()->setActive(false);
    board(6)->getComponent<ui::Text>()->setText("");
  }
}

TEST_F(ScoreBoard, NoServerOrThePlaceholderAddressIsAServerErrorAndTheMenusStayUsable) {
  // The first address is the unset default; the second is a local port where no server is expected
  // to listen, so the connection fails.
  for (const std::string& url : {std::string(Submit_Score::kPlaceholderUrl), std::string("http://127.0.0.1:1")}) {
    Submit_Score::Url = url;
    Button_OnClick::Scores_OnClick();
    settle();
    EXPECT_EQ(message(), "server error") << url;
    EXPECT_FALSE(board(5)->activeSelf()) << url;
    // The submit follows a failed board request, which shows that the menus still work after one.
    openSubmit("Ann");
    Button_OnClick::SubmitConfirm_OnClick();
    settle();
    EXPECT_EQ(error(), "server error") << url;
    EXPECT_TRUE(submitUsable()) << url;
    Button_OnClick::SubmitCancel_OnClick();
  }
  // The scripted server is still running, but neither address leads to it, so it must have
  // recorded nothing.
  EXPECT_TRUE(bodies_.empty()) << "the placeholder sends nothing";
}

}  // namespace
}  // namespace tessalo::arcade::jumper
