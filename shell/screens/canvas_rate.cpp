// CanvasRate: the stars and their once-flag, and the update prompt (forced or not).
#include "shell/screens/canvas_rate.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/image.hpp"
#include "services/analytics/game_analytics.hpp"
#include "services/config/game_config.hpp"
#include "shell/screens/game_object_buttons.hpp"
#include "shell/screens/screen_helpers.hpp"
#include "shell/screens/screen_platform.hpp"

namespace tessalo::shell {

void CanvasRate::awake() {
  const auto row = starButtons();
  void (CanvasRate::*const pick[])() = {&CanvasRate::Star1, &CanvasRate::Star2, &CanvasRate::Star3,
                                        &CanvasRate::Star4, &CanvasRate::Star5};
  for (std::size_t i = 0; i < row.size(); ++i) {
    screens::onClick(row[i], [this, method = pick[i]] { (this->*method)(); });
  }
  screens::onClick(buttonRate, [this] { Rate(); });
  screens::onClick(buttonRateClose, [this] { Close(); });
  screens::onClick(updateClose, [this] { Close(); });
  screens::onClick(buttonUpdate, [this] { GoToUpdate(); });
}

std::array<engine::Handle<engine::GameObject>, 5> CanvasRate::starButtons() const {
  return {button1, button2, button3, button4, button5};
}

void CanvasRate::Open(bool rateflag) {
  if (rateflag) {
    RateOrUpdate(true);
    Star0();
    return;
  }
  if (services::GameConfig::update_type == 2) UpdateForece(true);
  RateOrUpdate(false);
}

void CanvasRate::setStars(int n) {
  const auto row = starButtons();
  for (int i = 0; i < static_cast<int>(row.size()); ++i) {
    if (auto* image = screens::on<ui::Image>(row[static_cast<std::size_t>(i)]))
      image->setSprite(i < n ? star : noStar);
  }
  stars = n;
  isFiveStar = n == 5;
  isNoStar = n == 0;
}

void CanvasRate::Star0() {
  setStars(0);
  if (auto* row = screens::on<GameObjectButtons>(gameObjectButtons)) row->ToIdle();
}

void CanvasRate::Rate() {
  if (isFiveStar) {
    IScreenPlatform& platform = screen_platform::Current();
    if (!platform.IsAndroid()) return;
    screen_platform::OpenStorePage(platform.PackageName());
  }
  if (isNoStar) {
    if (auto* row = screens::on<GameObjectButtons>(gameObjectButtons)) row->ToVibration();
    return;
  }
  storage::PreferenceStore& prefs = storage::PreferenceStore::current();
  prefs.setInt(kRatedKey, 1);
  (void)prefs.flush();  // a failure is logged by the store, and the next flush retries
  services::GameAnalytics::LogEvent("RateStar", {{"stars", std::to_string(stars)}});
  Close();
}

void CanvasRate::Close() {
  if (ControlMain* main = screens::mainOf(controlMain)) main->CanvasBack();
}

void CanvasRate::GoToUpdate() {
  if (!screen_platform::Current().IsAndroid()) return;
  screen_platform::OpenStorePage(
      services::GameConfig::update_package.value_or(screen_platform::FallbackPackage()));
  if (!forced_) Close();
}

void CanvasRate::RateOrUpdate(bool flag) {
  screens::setActive(rateDialog, flag);
  screens::setActive(updateDialog, !flag);
}

void CanvasRate::UpdateForece(bool force) {
  forced_ = force;
  screens::setActive(updateClose, !force);
  if (force) Disable_Escape = true;
}

}  // namespace tessalo::shell
