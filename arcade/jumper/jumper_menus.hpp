// The jumper's screens around play: the button handlers and screen switches, the score board over HTTP
// and the share panel.
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/json_record.hpp"
#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"

namespace tessalo::net {
class HttpCall;
}  // namespace tessalo::net

namespace tessalo::arcade::jumper {

struct SubmitInfo final {
  std::string Your_Data;
  static constexpr auto jsonMembers() { return std::make_tuple(core::jsonMember("Your_Data", &SubmitInfo::Your_Data)); }
};

struct SubmitCallBack final {
  std::string Your_CallBack;
  static constexpr auto jsonMembers() {
    return std::make_tuple(core::jsonMember("Your_CallBack", &SubmitCallBack::Your_CallBack));
  }
};

struct UserRecord final {
  std::string Player_Information;
  int Player_HighScore = 0;
  static constexpr auto jsonMembers() {
    return std::make_tuple(core::jsonMember("Player_Information", &UserRecord::Player_Information),
                           core::jsonMember("Player_HighScore", &UserRecord::Player_HighScore));
  }
};

// Handlers bound to the scenes' buttons, and the switches that show and hide screens by child index of
// "Background_Canvas" (game over 1-11, submit 12-16, error 17) and of the score board.
class Button_OnClick final {
 public:
  static void Play_OnClick();
  static void Menu_OnClick();
  static void Scores_OnClick();
  static void TapToChange_OnClick();
  static void SubmitConfirm_OnClick();
  static void SubmitCancel_OnClick();
  static void Share_OnClick();
  static void Spare_OnClick() {}

  static void Set_GameOverMenu(bool State);
  static void Set_SubmitScoreMenu(bool State);
  static void Set_InteractableSubmitScore(bool State);
  static void Set_Error(bool State);
  static void Set_Error(bool State, const std::string& Message);
  static void Set_TopTenMenu(bool State);
  static void Set_RecordListView(int Index, const std::string& Name, int High_Score);
  static void Set_RecordLoading(bool State);
  static void Set_RecordMessage(const std::string& Record_Data);

  // The name check before any request: empty when the name may be sent, else the message to show.
  static std::string checkName(const std::string& name);
};

class Submit_Score final : public engine::Component {
 public:
  static constexpr const char* kPlaceholderUrl = "Your server URL";
  static constexpr int kRows = 10;
  // The score board's base address: the setting "jumper_score_url", the placeholder without one.
  static std::string Url;
  engine::Handle<engine::GameObject> HighScore_Canvas;

  void Post_Score(const std::string& Name, int High_Score);
  void Show_TopTen();
  static std::string Generate_Hash(const std::string& Hash_Data) {
    (void)Hash_Data;
    return "Your hash";
  }
  bool busy() const { return call_ != nullptr || pendingError_; }

  Submit_Score();
  ~Submit_Score() override;

 protected:
  void update() override;

 private:
  enum class Step { None, Submit, Board };
  void startRequest(Step step);
  // `status` is 0 when no answer came (no server, refused, timed out).
  void submitAnswered(int status, const std::string& body);
  void boardAnswered(int status, const std::string& body);

  Step step_ = Step::None;
  std::unique_ptr<net::HttpCall> call_;
  bool pendingError_ = false;  // the placeholder address: "server error" on the next frame
  std::string pendingName_;    // applied to the values only once the server accepts it
  int pendingScore_ = 0;
};

// The game-over screen's entrance, the clip of the "Background_Canvas" animator: once the animator is
// switched on, the screens rise into place and fade in over its state's length.
class GameOver_Entrance final : public engine::Component {
 public:
  static constexpr float kRise = 300.0f;  // reference pixels

 protected:
  void lateUpdate() override;

 private:
  std::vector<core::Vector2> base_;
  bool done_ = false;
};

class Share_Score final : public engine::Component {
 public:
  engine::Handle<engine::GameObject> Share_Canvas;
  bool Processing = false;
  bool Focus = true;
  void Share();

 protected:
  void onApplicationFocus(bool focus) override { Focus = focus; }
};

}  // namespace tessalo::arcade::jumper
