// The game's tunable settings, filled once per start from the remote configuration (or its cache, or the
// built-in copy), and the small saved counters that the statistics report and the support mail read.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/single_instance.hpp"
#include "platform/core/event.hpp"
#include "platform/engine/component.hpp"
#include "services/config/device_id.hpp"

namespace tessalo::net {
class HttpCall;
}

namespace tessalo::services {

class OnlineConfig;

// A component of the loading scene. Once per start the loading screen calls TryFetchConfigFileWithInit():
// the download of "/tessalo.json" races a time-out of `timeout` game seconds, and whichever ends first
// parses the configuration (Init) and then finishes the step. Every path (a good answer, an error status,
// a broken connection, a body that is not JSON, the time-out, no server set) ends with exactly one Init,
// so exactly one onInitCompleted, followed by exactly one onFetchFinished.
//
// The server is the setting "config_server" (a base URL such as "https://config.example"; a bare host
// gets "https://"). With none set, as on the desktop by default, the step ends at once on the cache or
// the built-in copy.
class GameConfig final : public engine::Component, public common::SingleInstance<GameConfig> {
 public:
  static constexpr const char* kServerSetting = "config_server";
  static constexpr const char* kDocumentPath = "/tessalo.json";
  static constexpr const char* kCacheFile = "/config_online.json";
  static constexpr const char* kBuiltInResource = "Config";
  static constexpr float kAnswerDelay = 0.1f;

  GameConfig();
  ~GameConfig() override;

  // SingleInstance<GameConfig>::Instance: the one GameConfig of the loading scene, set when it is created
  // and cleared when it is destroyed.

  // ---- events and state of the fetch (main thread) ----
  core::Event<float> downloadProgress;  // never raised
  core::Event<> downloadFailed;
  core::Event<> downloadCompleted;
  core::Event<> onInitCompleted;
  core::Event<> callbaclAfterTimeOut;
  // Raised once per fetch, after its Init: the loading screen counts the configuration step as done.
  core::Event<> onFetchFinished;
  bool Ready = false;
  bool downloadComplete = false;
  float timeout = 3.0f;  // game seconds

  bool fetchFinished() const { return fetchFinished_; }
  // An HTTP request of this fetch is still on the wire.
  bool requestPending() const;

  void TryFetchConfigFileWithInit();
  void TryFetchConfigFileOnline(std::function<void()> callback);
  // Parses getJsonString() into the settings; a document that is not a JSON object falls back to the
  // built-in resource, then to the built-in values. Sets Ready and raises onInitCompleted.
  void Init();
  void StarTimeOutCountdown();

  // The cache's text when there is a cache, else the built-in resource's (empty when both are missing).
  static std::string getJsonString();
  static std::string onlineFilePath();
  static bool isOnlineFileExist();

  // Sets every setting from a document by the per-key rules, in the order of reading.
  static void Apply(const OnlineConfig& doc);
  // Puts every setting back to its built-in value (adscnt excepted: nothing resets it in a run).
  static void ResetSettings();

  // ---- settings, built-in values until Init ----
  static inline int init_coins = 300;
  static inline int hint_coins = 50;
  static inline int hint2_coins = 25;
  static inline int shuffle_coins = 5;
  static inline int init_boostcnt = 3;
  static inline int star_coins = 1;
  static inline int video_reward_coins = 25;
  static inline int chapter_reward_coins = 25;
  static inline int sync_every_x = 12;
  static inline std::vector<int> review_level;
  static inline int after_level = 4;
  static inline int every_level = 1;
  static inline int after_level_every_one = 30;
  static inline std::optional<std::string> banner_id;
  static inline std::optional<std::string> full_id;
  static inline std::optional<std::string> reward_id;
  static inline std::optional<std::string> fb_banner_id;
  static inline std::optional<std::string> fb_full_id;
  static inline std::optional<std::string> fb_reward_id;
  static inline bool admob_banner_first = true;
  static inline bool admob_full_first = true;
  static inline bool admob_reward_first = true;
  static inline std::optional<std::string> high_admob_banner_id;
  static inline std::optional<std::string> high_admob_full_id;
  static inline std::optional<std::string> high_admob_reward_id;
  static inline std::optional<std::string> high_fb_banner_id;
  static inline std::optional<std::string> high_fb_full_id;
  static inline std::optional<std::string> high_fb_reward_id;
  static inline int update_type = 0;
  static inline int update_times = 0;
  static inline std::optional<std::string> update_package;
  static inline std::vector<int> update_versions;
  static inline int interad_delay = 0;

  static inline int adscnt = 0;  // interstitial requests of this run, counted by the ad pacing
  static inline bool TimeOutFlag = false;

  // ---- saved values ----
  static constexpr const char* kLastDayKey = "Common_LastDay";
  static constexpr const char* kDaysKey = "Common_Days";
  static constexpr const char* kFulladCntKey = "report_fullad_cnt";
  static constexpr const char* kVideoadCntKey = "report_videoad_cnt";
  static constexpr const char* kDeviceIdKey = "CommonUtils_deviceId";
  static constexpr const char* kGameOpenCountKey = "CommonDataManager_GameOpenCount";
  static constexpr const char* kCountryCodeKey = "countryCode";

  // Days played: today (local day of the year) counts once when it differs from the last counted day.
  static int GetUserDays();
  static int GetFulladCnt();
  static int GetVideoadCnt();
  static void AddFulladCnt(int n);   // flushes
  static void AddVideoadCnt(int n);  // flushes
  // The network's country code as the phone reports it (empty on the desktop).
  static std::string GetISOCountryCode();
  static std::string TryGetCountryCode();
  static std::string CountryCode();
  static std::string GetDeviceId();
  static int GetGameOpenCount();
  static void AddGameOpenCount();

  // Where the phone facts come from; the desktop has no telephony and no build fields.
  static inline std::function<DeviceBuildInfo()> buildInfoSource = [] { return DeviceBuildInfo{}; };
  static inline std::function<std::string()> networkCountrySource = [] { return std::string(); };

 protected:
  void onDestroy() override;

 private:
  engine::Routine downloadCor(std::function<void()> callback);
  void finishFetch();
  void dropRequest();
  static std::optional<std::string> serverBaseUrl();

  engine::RoutineHandle download_;
  std::unique_ptr<net::HttpCall> call_;
  bool fetchFinished_ = false;
};

}  // namespace tessalo::services
