// CanvasSettings: the settings dialog: music and sound switches, support mail, privacy page.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell {

// What the support mail reports about the device.
struct SupportReport {
  std::string deviceId, operatingSystem, deviceModel;
  int screenWidth = 0, screenHeight = 0;
  std::string languageCode;
  int savedLevel = 0;  // the level index; the mail shows it plus one
  std::string appVersion, countryCode;
};

class CanvasSettings final : public engine::Component {
 public:
  static constexpr const char* kMailTitle = "Tessalo";

  engine::Handle<engine::GameObject> ControlMainObj, ControlSound, buttonSettingsClose, buttonMusic,
      buttonSound, buttonLanguage, buttonSupport, buttonPrivacy;
  bool music = true;
  bool sound = true;

  // The body of the support mail: 20 line breaks, then the report between two rows of 58 '*'.
  static std::string SupportBody(const SupportReport& report);
  // The report of this device and run.
  static SupportReport CurrentReport();
  // A send intent to `to` with the title as title and subject; the path is not used.
  static bool ShareImageByEmail(const std::string& path, const std::vector<std::string>& to,
                                const std::string& title, const std::string& text);

  // Reads the saved switches and applies them (at first start; the scene may call it earlier).
  void ApplySaved();
  void OpenMusic();
  void CloseMusic();
  void OpenSound();
  void CloseSound();
  void FlipMusic();
  void FlipSound();
  void RefreshText();
  void GetSupport();
  void OpenPrivacy();

 protected:
  void awake() override;
  void start() override;

 private:
  bool applied_ = false;
};

}  // namespace tessalo::shell
