// CanvasRate: one canvas holding the five-star rate dialog and the update prompt.
#pragma once

#include <array>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell {

class CanvasRate final : public engine::Component {
 public:
  static constexpr const char* kRatedKey = "rted";
  // Set by a forced update; the back key is then ignored for the rest of the run.
  static inline bool Disable_Escape = false;

  engine::Handle<engine::GameObject> controlMain, buttonRateClose, gameObjectButtons, button1, button2,
      button3, button4, button5, buttonRate, rateDialog, updateDialog, updateClose, buttonUpdate;
  std::string star = "star", noStar = "star_empty";
  bool isFiveStar = false;
  bool isNoStar = true;
  int stars = 0;

  // What the main controller's opening runs: the rate half with no star, or the update half
  // (forced when update_type is 2).
  void Open(bool rateflag);
  void Star0();
  void Star1() { setStars(1); }
  void Star2() { setStars(2); }
  void Star3() { setStars(3); }
  void Star4() { setStars(4); }
  void Star5() { setStars(5); }
  void Rate();
  void Close();
  void GoToUpdate();
  void RateOrUpdate(bool flag);
  void UpdateForece(bool force);
  bool IsForced() const { return forced_; }

 protected:
  void awake() override;

 private:
  void setStars(int n);
  std::array<engine::Handle<engine::GameObject>, 5> starButtons() const;
  bool forced_ = false;
};

}  // namespace tessalo::shell
