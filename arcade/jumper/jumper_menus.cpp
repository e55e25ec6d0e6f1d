// The jumper's menus, score board and share panel.
#include "arcade/jumper/jumper_menus.hpp"

#include <algorithm>
#include <vector>

#include "arcade/jumper/data_manager.hpp"
#include "arcade/jumper/file_manager.hpp"
#include "arcade/jumper/score_board_replies.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/transform.hpp"
#include "platform/net/http_client.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::jumper {

using engine::GameObject;

// Runs the jumper's menus and its exchange with the score server. Button handlers show and hide
// parts of the canvases by child index, so the order of children in the scene is part of the
// contract. A confirmed name goes from SubmitConfirm_OnClick to Post_Score; update then polls the
// request and hands the reply to submitAnswered, which saves the values and asks for the board.
// boardAnswered fills the rows. One request is held at a time, with step_ telling which answer is
// due.
std::string Submit_Score::Url = Submit_Score::kPlaceholderUrl;

namespace {

constexpr double kRequestSeconds = 10.0;

// Gives null for a missing parent or an index out of range, so lookups can be nested without a
// check at each level.
GameObject* childOf(GameObject* parent, std::size_t index) {
  if (parent == nullptr || index >= parent->transform()->childCount()) return nullptr;
  return parent->transform()->child(index)->gameObject();
}

// Looked up afresh on each call, so no pointer is kept across a scene change.
GameObject* background() {
  return GameObject::find("Background_Canvas");
}

// Both ends are included, and indices without a child are passed over.
void setChildren(GameObject* parent, std::size_t from, std::size_t to, bool state) {
  for (std::size_t i = from; i <= to; ++i) {
    if (GameObject* child = childOf(parent, i)) child->setActive(state);
  }
}

ui::Text* textOf(GameObject* object) {
  return object ? object->getComponent<ui::Text>() : nullptr;
}

Submit_Score* submitter() {
  GameObject* host = GameObject::find("Game_Controller");
  return host ? host->getComponent<Submit_Score>() : nullptr;
}

// Null when the scene has no Game_Controller with a Submit_Score, and callers have to allow for
// that.
GameObject* board() {
  Submit_Score* submit = submitter();
  return submit ? submit->HighScore_Canvas.get() : nullptr;
}

}  // namespace

// ---- Button_OnClick ----

void Button_OnClick::Play_OnClick() {
  engine::SceneManager::loadScene("In_Game");
}

void Button_OnClick::Menu_OnClick() {
  engine::SceneManager::loadScene("Main_Menu");
}

void Button_OnClick::Scores_OnClick() {
  if (GameObject* list = board()) list->setActive(true);
  // Child 0 of the canvas is left as it is.
  setChildren(GameObject::find("Main_Canvas"), 1, 13, false);
  // The loading sign stays up until the answer arrives, when boardAnswered hides it.
  if (GameObject* loading = childOf(board(), 5)) loading->setActive(true);
  if (Submit_Score* submit = submitter()) submit->Show_TopTen();
}

void Button_OnClick::TapToChange_OnClick() {
  Set_GameOverMenu(false);
  Set_SubmitScoreMenu(true);
}

std::string Button_OnClick::checkName(const std::string& name) {
  // all_of is true for an empty range, so an empty name is refused here along with one made of
  // spaces.
  if (std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; })) return "enter your name";
  // A "|" in the name would split the save line into four parts, and reading it back would then
  // reset every value.
  if (name.find('\'') != std::string::npos || name.find('|') != std::string::npos) return "enter correct name";
  return {};
}

void Button_OnClick::SubmitConfirm_OnClick() {
  // The form is locked while the request is out, so it cannot be confirmed twice. A refused answer
  // unlocks it in submitAnswered.
  Set_InteractableSubmitScore(false);
  Set_Error(false);
  GameObject* fieldObject = childOf(background(), 14);
  auto* field = fieldObject ? fieldObject->getComponent<ui::InputField>() : nullptr;
  const std::string name = field ? field->text() : std::string();
  const std::string message = checkName(name);
  if (message.empty()) {
    if (Submit_Score* submit = submitter()) {
      submit->Post_Score(name, Data_Manager::High_Score);
      return;
    }
  }
  // Reached with a bad name or when the scene has no submitter. In the second case the message is
  // still empty, which is why "server error" is put in.
  Set_InteractableSubmitScore(true);
  Set_Error(true, message.empty() ? "server error" : message);
}

void Button_OnClick::SubmitCancel_OnClick() {
  Set_SubmitScoreMenu(false);
  Set_Error(false);
  Set_GameOverMenu(true);
}

void Button_OnClick::Share_OnClick() {
  Set_GameOverMenu(false);
  if (GameObject* host = GameObject::find("Game_Controller")) {
    if (auto* share = host->getComponent<Share_Score>()) share->Share();
  }
  Set_GameOverMenu(true);
}

void Button_OnClick::Set_GameOverMenu(bool State) {
  GameObject* canvas = background();
  // Children 1 to 11 are the game-over menu, 12 to 16 the submit form and 17 its error line, so
  // each can be switched without the others.
  setChildren(canvas, 1, 11, State);
  // The name is refreshed on hiding as well as on showing, in whichever of the two components the
  // child has.
  if (GameObject* five = childOf(canvas, 5)) {
    if (auto* field = five->getComponent<ui::InputField>()) field->setText(Data_Manager::Player_Name);
    if (ui::Text* text = textOf(five)) text->setText(Data_Manager::Player_Name);
  }
}

void Button_OnClick::Set_SubmitScoreMenu(bool State) {
  GameObject* canvas = background();
  setChildren(canvas, 12, 16, State);
  if (GameObject* fieldObject = childOf(canvas, 14)) {
    if (auto* field = fieldObject->getComponent<ui::InputField>()) {
      field->setText(Data_Manager::Player_Name);
      // Focus is given only if the field is really visible, so the call that hides the form does
      // not activate it. The children have to be switched before this test.
      if (fieldObject->activeInHierarchy()) field->activateInputField();
    }
  }
}

void Button_OnClick::Set_InteractableSubmitScore(bool State) {
  GameObject* canvas = background();
  if (GameObject* fieldObject = childOf(canvas, 14)) {
    if (auto* field = fieldObject->getComponent<ui::InputField>()) field->setInteractable(State);
  }
  // The two buttons are also drawn at half opacity while locked, so the player can see that they
  // do not respond.
  for (std::size_t i : {std::size_t{15}, std::size_t{16}}) {
    GameObject* object = childOf(canvas, i);
    if (object == nullptr) continue;
    if (auto* button = object->getComponent<ui::Button>()) button->setInteractable(State);
    if (auto* image = object->getComponent<ui::Image>()) image->setColor(core::Color(1.0f, 1.0f, 1.0f, State ? 1.0f : 0.5f));
  }
}

void Button_OnClick::Set_Error(bool State) {
  if (GameObject* error = childOf(background(), 17)) error->setActive(State);
}

void Button_OnClick::Set_Error(bool State, const std::string& Message) {
  GameObject* error = childOf(background(), 17);
  if (error == nullptr) return;
  error->setActive(State);
  if (ui::Text* text = textOf(error)) text->setText(Message);
}

void Button_OnClick::Set_TopTenMenu(bool State) {
  GameObject* list = board();
  if (list == nullptr) return;
  list->setActive(State);
  if (GameObject* loading = childOf(list, 5)) loading->setActive(State);
}

void Button_OnClick::Set_RecordListView(int Index, const std::string& Name, int High_Score) {
  Set_RecordLoading(false);
  // The rows hang under the first child of the board's child 4; in each row, child 0 is the name
  // and child 1 the score.
  GameObject* rows = childOf(childOf(board(), 4), 0);
  // A negative index is stopped before the cast, which would turn it into a huge number.
  GameObject* row = Index >= 0 ? childOf(rows, static_cast<std::size_t>(Index)) : nullptr;
  if (row == nullptr) return;
  row->setActive(true);
  if (ui::Text* text = textOf(childOf(row, 0))) text->setText(Name);
  if (ui::Text* text = textOf(childOf(row, 1))) text->setText(std::to_string(High_Score));
}

void Button_OnClick::Set_RecordLoading(bool State) {
  (void)State;  // every caller hides it
  if (GameObject* loading = childOf(board(), 5)) loading->setActive(false);
}

void Button_OnClick::Set_RecordMessage(const std::string& Record_Data) {
  if (ui::Text* text = textOf(childOf(board(), 6))) text->setText(Record_Data);
}

// ---- Submit_Score ----

Submit_Score::Submit_Score() = default;
Submit_Score::~Submit_Score() = default;

void Submit_Score::Post_Score(const std::string& Name, int High_Score) {
  // The name, score and hash change only once the server has taken the name: a refused or failed
  // submit must not leave its name to be saved at the next game over.
  pendingName_ = Name;
  pendingScore_ = High_Score;
  startRequest(Step::Submit);
}

void Submit_Score::Show_TopTen() {
  startRequest(Step::Board);
}

void Submit_Score::startRequest(Step step) {
  step_ = step;
  // Dropping the earlier call means that its late answer can no longer reach update.
  call_.reset();
  if (Url.empty() || Url == kPlaceholderUrl) {
    // With no server set, the failure is only noted here and delivered by the next update. The
    // answer thus comes after the click handler has finished, as it would from a real request.
    pendingError_ = true;
    return;
  }
  const SubmitInfo info{"Your data"};
  net::HttpRequest request = net::HttpRequest::postJson(Url + "/YourWebPage", core::toJsonText(info), kRequestSeconds);
  call_ = net::HttpCall::start(std::move(request));
}

void Submit_Score::update() {
  if (pendingError_) {
    pendingError_ = false;
    // Status 0 with an empty body stands for no answer from the server.
    if (step_ == Step::Submit) submitAnswered(0, {});
    if (step_ == Step::Board) boardAnswered(0, {});
    return;
  }
  if (!call_ || !call_->isDone()) return;
  const net::HttpResult& result = call_->result();
  // result refers to data owned by call_, so the status and body are copied out before the call is
  // released.
  const int status = result ? result->status : 0;
  const std::string body = result ? result->body : std::string();
  if (!result) core::Log::warning("[Jumper]score board: " + result.error());
  // Released before the answer is handled, because submitAnswered may start the board request. A
  // reset afterwards would throw that new call away.
  call_.reset();
  if (step_ == Step::Submit) submitAnswered(status, body);
  else if (step_ == Step::Board) boardAnswered(status, body);
}

void Submit_Score::submitAnswered(int status, const std::string& body) {
  // Cleared first, since startRequest below sets it again for the board.
  step_ = Step::None;
  auto refuse = [](const std::string& message) {
    Button_OnClick::Set_InteractableSubmitScore(true);
    Button_OnClick::Set_Error(true, message);
  };
  switch (readSubmitReply(status, body)) {
    case SubmitOutcome::Accepted:
      // If the name is the stored one, the score and hash stay as they are and are simply saved
      // again.
      if (pendingName_ != Data_Manager::Player_Name) {
        Data_Manager::Player_Name = pendingName_;
        Data_Manager::High_Score = pendingScore_;
        Data_Manager::Player_Hash = Generate_Hash(pendingName_);
      }
      // saveLine reads Data_Manager, so this has to follow the assignments above. The form is
      // hidden later still, as that step copies the stored name into its field.
      File_Manager::Save_Info();
      Button_OnClick::Set_SubmitScoreMenu(false);
      Button_OnClick::Set_TopTenMenu(true);
      startRequest(Step::Board);
      return;
    case SubmitOutcome::NameTaken:
      return refuse("this name is taken");
    case SubmitOutcome::ServerError:
      return refuse("server error");
  }
}

void Submit_Score::boardAnswered(int status, const std::string& body) {
  step_ = Step::None;
  const BoardReply reply = readBoardReply(status, body, kRows);
  for (std::size_t i = 0; i < reply.rows.size(); ++i)
    Button_OnClick::Set_RecordListView(static_cast<int>(i), reply.rows[i].name, reply.rows[i].score);
  Button_OnClick::Set_RecordMessage(reply.message);
  // Needed for a reply without rows, where Set_RecordListView never ran to hide the sign.
  Button_OnClick::Set_RecordLoading(false);
}

// ---- GameOver_Entrance ----

void GameOver_Entrance::lateUpdate() {
  auto* animator = gameObject()->getComponent<ui::Animator>();
  if (done_ || animator == nullptr || !animator->enabled()) return;
  engine::Transform* root = transform();
  // The resting places are recorded once, before anything is moved. Each frame is then worked out
  // from them, so offsets do not pile up.
  if (base_.empty()) {
    for (std::size_t i = 0; i < root->childCount(); ++i) {
      auto* rect = dynamic_cast<ui::RectTransform*>(root->child(i));
      // A child without a RectTransform still gets an entry, which keeps the indices in step with
      // the children.
      base_.push_back(rect ? rect->anchoredPosition() : core::Vector2{});
    }
  }
  const float t = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
  // Fast at first and slow at the end: at t = 0.5 it is 1 - 0.125 = 0.875, leaving an eighth of
  // kRise to go.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
  if (auto* group = gameObject()->getComponent<ui::CanvasGroup>()) group->alpha = eased;
  // Child 0 fades with the group but does not move. Children added after the positions were
  // recorded are skipped.
  for (std::size_t i = 1; i < root->childCount() && i < base_.size(); ++i) {
    if (auto* rect = dynamic_cast<ui::RectTransform*>(root->child(i)))
      rect->setAnchoredPosition({base_[i].x, base_[i].y - kRise * (1.0f - eased)});
  }
  // At t = 1 the offset is zero, so the children have just been put exactly in place and later
  // frames can leave them alone.
  done_ = t >= 1.0f;
}

// ---- Share_Score ----

void Share_Score::Share() {
  // Once the panel has been shown, further calls do nothing while Processing stays true. It is set
  // only after the panel is found, so a missing panel does not block a later try.
  if (Processing) return;
  GameObject* panel = Share_Canvas.get();
  if (panel == nullptr) return;
  panel->setActive(true);
  if (ui::Text* text = textOf(childOf(panel, 4))) text->setText(std::to_string(Data_Manager::High_Score));
  // The panel stays; the share itself is this panel (no other app to hand it to here).
  Processing = true;
}

}  // namespace tessalo::arcade::jumper
