// CanvasSettings: the saved switches, the support mail and the privacy page.
#include "shell/screens/canvas_settings.hpp"

#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/image.hpp"
#include "puzzle/save/level_save.hpp"
#include "services/ads/control_ads.hpp"
#include "services/config/game_config.hpp"
#include "shell/effects/ui_toggle.hpp"
#include "shell/localization/language_code.hpp"
#include "shell/screens/screen_helpers.hpp"
#include "shell/screens/screen_platform.hpp"

namespace tessalo::shell {

namespace {

constexpr int kLeadingBreaks = 20;
constexpr std::size_t kRuleLength = 58;
constexpr const char* kSendAction = "android.intent.action.SEND";

// The switch's pill is green while on and grey while off.
void paintSwitch(const engine::Handle<engine::GameObject>& button, bool on) {
  if (auto* pill = screens::on<ui::Image>(button)) pill->setSprite(on ? "button_green" : "button_grey");
}

std::string withoutGuest(std::string id) {
  static constexpr std::string_view kGuest = "Guest_";
  for (std::size_t at = id.find(kGuest); at != std::string::npos; at = id.find(kGuest, at))
    id.erase(at, kGuest.size());
  return id;
}

}  // namespace

std::string CanvasSettings::SupportBody(const SupportReport& report) {
  const std::string rule(kRuleLength, '*');
  std::string body(kLeadingBreaks, '\n');
  body += rule + "\n";
  body += withoutGuest(report.deviceId) + "\n";
  body += "." + report.operatingSystem + "\n";
  body += "." + report.deviceModel + "\n";
  body += "." + std::to_string(report.screenWidth) + "-" + std::to_string(report.screenHeight) + "\n";
  body += "." + report.languageCode + "\n";
  body += "." + std::to_string(report.savedLevel + 1) + "\n";
  body += "." + report.appVersion + "\n";
  body += "." + report.countryCode + "\n";
  body += rule;
  return body;
}

SupportReport CanvasSettings::CurrentReport() {
  IScreenPlatform& platform = screen_platform::Current();
  SupportReport report;
  report.deviceId = services::GameConfig::GetDeviceId();
  report.operatingSystem = platform.OperatingSystem();
  report.deviceModel = platform.DeviceModel();
  report.screenWidth = engine::Screen::width();
  report.screenHeight = engine::Screen::height();
  report.languageCode = LanguageCode::getSystemLanguageCode();
  report.savedLevel = puzzle::LevelSave::current().LoadGameLevel();
  report.appVersion = platform.AppVersion();
  report.countryCode = services::GameConfig::TryGetCountryCode();
  return report;
}

bool CanvasSettings::ShareImageByEmail(const std::string& path, const std::vector<std::string>& to,
                                       const std::string& title, const std::string& text) {
  (void)path;  // the mail carries no attachment
  ScreenIntent intent;
  intent.action = kSendAction;
  intent.type = "message/rfc822";
  intent.email = to;
  intent.title = title;
  intent.subject = title;
  intent.text = text;
  intent.flags = ScreenIntent::kFlagGrantReadUriPermission;
  return screen_platform::Current().StartActivity(intent);
}

void CanvasSettings::awake() {
  screens::onClick(buttonSettingsClose, [this] {
    if (ControlMain* main = screens::mainOf(ControlMainObj)) main->CanvasBack();
  });
  screens::onClick(buttonMusic, [this] { FlipMusic(); });
  screens::onClick(buttonSound, [this] { FlipSound(); });
  screens::onClick(buttonLanguage, [this] {
    if (ControlMain* main = screens::mainOf(ControlMainObj)) main->ShowCanvasLanguage();
  });
  screens::onClick(buttonSupport, [this] { GetSupport(); });
  screens::onClick(buttonPrivacy, [this] { OpenPrivacy(); });
}

void CanvasSettings::start() {
  if (!applied_) ApplySaved();
}

void CanvasSettings::ApplySaved() {
  applied_ = true;
  ControlMain* main = screens::mainOf(ControlMainObj);
  if (main == nullptr) return;
  if (main->LoadMusic()) {
    OpenMusic();
  } else {
    CloseMusic();
  }
  if (main->LoadSound()) {
    OpenSound();
  } else {
    CloseSound();
  }
}

void CanvasSettings::OpenMusic() {
  paintSwitch(buttonMusic, true);
  music = true;
  if (auto* toggle = screens::on<UIToggle>(buttonMusic)) toggle->Open();
  if (class ControlSound* s = screens::soundOf(ControlSound)) s->MusicOpen();
  if (ControlMain* main = screens::mainOf(ControlMainObj)) main->SaveMusic(true);
}

void CanvasSettings::CloseMusic() {
  paintSwitch(buttonMusic, false);
  music = false;
  if (auto* toggle = screens::on<UIToggle>(buttonMusic)) toggle->Close();
  if (class ControlSound* s = screens::soundOf(ControlSound)) s->MusicMute();
  if (ControlMain* main = screens::mainOf(ControlMainObj)) main->SaveMusic(false);
}

void CanvasSettings::OpenSound() {
  paintSwitch(buttonSound, true);
  sound = true;
  if (auto* toggle = screens::on<UIToggle>(buttonSound)) toggle->Open();
  if (class ControlSound* s = screens::soundOf(ControlSound)) s->SoundOpen();
  if (ControlMain* main = screens::mainOf(ControlMainObj)) main->SaveSound(true);
}

void CanvasSettings::CloseSound() {
  paintSwitch(buttonSound, false);
  sound = false;
  if (auto* toggle = screens::on<UIToggle>(buttonSound)) toggle->Close();
  if (class ControlSound* s = screens::soundOf(ControlSound)) s->SoundMute();
  if (ControlMain* main = screens::mainOf(ControlMainObj)) main->SaveSound(false);
}

void CanvasSettings::FlipMusic() {
  if (music) {
    CloseMusic();
  } else {
    OpenMusic();
  }
}

void CanvasSettings::FlipSound() {
  if (sound) {
    CloseSound();
  } else {
    OpenSound();
  }
}

void CanvasSettings::RefreshText() {
  if (auto* toggle = screens::on<UIToggle>(buttonMusic)) toggle->RefreshText();
  if (auto* toggle = screens::on<UIToggle>(buttonSound)) toggle->RefreshText();
}

void CanvasSettings::GetSupport() {
  services::ControlAds::applicationPauseByAd = true;
  const std::string body = SupportBody(CurrentReport());
  if (!ShareImageByEmail("", {screen_platform::SupportAddress()}, kMailTitle, body)) {
    // The app was not left, so the next pause is a real one.
    services::ControlAds::applicationPauseByAd = false;
  }
}

void CanvasSettings::OpenPrivacy() {
  screen_platform::Current().OpenUrl(screen_platform::PrivacyPageUrl());
}

}  // namespace tessalo::shell
