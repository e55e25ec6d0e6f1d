// The remote configuration step, the per-key settings rules and the saved counters.
#include "services/config/game_config.hpp"

#include <cstdio>
#include <ctime>
#include <exception>

#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"
#include "platform/core/utf8.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"
#include "platform/net/http_client.hpp"
#include "platform/resources/resource_folder.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/storage/private_folder.hpp"
#include "services/config/online_config.hpp"

namespace tessalo::services {
namespace {

// Fetches the configuration document, caches it, and turns it into the static settings that the
// game reads. The download never feeds the settings directly: downloadCor writes a good body to
// the cache file, and Init then reads the cache or the built-in copy and passes it to Apply. A
// timer runs against the download, and the side that ends first runs the callback and then
// finishFetch. The saved counters and the device id are separate from this and live in the
// preference store.
constexpr const char* kTag = "GameConfig";
// A configuration is logged whole up to this many bytes; a larger one only by its start and size.
constexpr std::size_t kLoggedBytes = 2048;

std::string logSummary(const std::string& text) {
  if (text.size() <= kLoggedBytes) return text;
  // text[cut] is the first byte left out. If a three-byte character starts at 2047, byte 2048 is a
  // continuation byte, so the cut moves back to 2047 and the whole character is dropped.
  std::size_t cut = kLoggedBytes;
  // Never in the middle of a UTF-8 sequence.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes in all)";
}

// Settings that give the first ad network's built-in ids, with the values used when they are not set.
struct BuiltInId {
  std::optional<std::string>* target;
  const char* setting;
  const char* fallback;
};

// True once a document has been applied in this run; the built-in values then stay replaced.
bool parsedThisRun = false;

storage::PreferenceStore& prefs() {
  return storage::PreferenceStore::current();
}

// Falls back to the C library when no engine exists. tm_yday counts from 0, so one is added and 1
// January gives 1.
int localDayOfYear() {
  if (engine::Engine::exists()) return engine::Time::now().dayOfYear;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_yday + 1;
}

// Reads a group of text keys that only make sense together: if any is missing, all become empty.
void readTextGroup(const OnlineConfig& doc,
                   std::initializer_list<std::pair<const char*, std::optional<std::string>*>> group) {
  bool complete = true;
  std::vector<std::optional<std::string>> values;
  for (const auto& [key, target] : group) {
    values.push_back(doc.readText(key));
    complete = complete && values.back().has_value();
  }
  size_t i = 0;
  // Both loops walk the group in the same order, so values[i] belongs to this target. An
  // incomplete group is set to empty text, not to nullopt, which also overwrites the built-in ids.
  for (const auto& [key, target] : group) *target = complete ? values[i++] : std::string();
}

}  // namespace

GameConfig::GameConfig() {
  Instance = this;
  // The settings are static and outlive the component, so a later GameConfig in the same run must
  // not wipe values that a document has already set.
  if (!parsedThisRun) ResetSettings();
}

GameConfig::~GameConfig() {
  // Cleared only if it still points here, so that destroying an old component does not unregister
  // a newer one.
  if (Instance == this) Instance = nullptr;
}

void GameConfig::onDestroy() {
  dropRequest();
  if (Instance == this) Instance = nullptr;
}

// False before the fetch, when no server is set, and after dropRequest, since call_ is null in all
// three cases.
bool GameConfig::requestPending() const {
  return call_ && !call_->isDone();
}

void GameConfig::TryFetchConfigFileWithInit() {
  TryFetchConfigFileOnline([this] { Init(); });
}

void GameConfig::TryFetchConfigFileOnline(std::function<void()> callback) {
  // The callback is stored twice, here for the time-out and in the routine for the normal end. The
  // time-out stops the routine, so one fetch runs only one of them.
  if (callback) callbaclAfterTimeOut += callback;
  // Armed before the routine starts, because downloadCor cancels it by this same name; the two
  // strings have to match.
  invoke("StarTimeOutCountdown", timeout, [this] { StarTimeOutCountdown(); });
  download_ = startRoutine(downloadCor(std::move(callback)));
}

engine::Routine GameConfig::downloadCor(std::function<void()> callback) {
  if (const auto base = serverBaseUrl()) {
    // The request gets the same limit as the timer. If the request gives up first, the routine
    // goes on with an error result; if the timer fires first, StarTimeOutCountdown takes over.
    call_ = net::HttpCall::start(net::HttpRequest::get(*base + kDocumentPath, timeout));
    co_await engine::waitUntil([this] { return call_->isDone(); });
  } else {
    core::Log::info(kTag, "no configuration server is set: using the cached or built-in configuration");
  }
  // Means that the race is over, not that a document arrived: it is also set after a failed
  // request or with no server. From here on StarTimeOutCountdown does nothing.
  downloadComplete = true;
  cancelInvoke("StarTimeOutCountdown");

  // Becomes true only when the new body is on disk. In every other case the cache file is not
  // replaced by this answer, and Init works with an earlier copy or the built-in one.
  bool cached = false;
  if (call_) {
    const net::HttpResult& answer = call_->result();
    // A real status 200 stands for the status line "HTTP/1.1 200 OK"; a body that is not a JSON object
    // (a captive portal's page, a cut-off document) is never cached, or every later start would parse it.
    if (!answer) {
      core::Log::warning(kTag, "configuration download failed: " + answer.error());
    } else if (answer->status != 200) {
      core::Log::warning(kTag, "configuration server answered " + std::to_string(answer->status));
    } else if (!OnlineConfig::parse(answer->body)) {
      core::Log::warning(kTag, "configuration server answered with a document that is not a JSON object");
    } else if (!storage::PrivateFolder::current().writeAll(kCacheFile, answer->body)) {
      core::Log::error(kTag, "the configuration could not be cached: using the previous copy");
    } else {
      cached = true;
    }
  }
  // Released only after the block above, which reads the answer through call_.
  dropRequest();
  if (cached) {
    // Listeners of this event and of downloadFailed run before Init, so they still see the old
    // settings.
    downloadCompleted.raise();
  } else {
    downloadFailed.raise();
  }

  // The timer is already cancelled, so it cannot fire during this wait and run the callback a
  // second time.
  co_await engine::waitSeconds(kAnswerDelay);
  if (callback) callback();
  // Comes after the callback, so with Init as callback Ready is already true when onFetchFinished
  // is raised.
  finishFetch();
}

void GameConfig::StarTimeOutCountdown() {
  if (downloadComplete) return;
  // Stopped before dropRequest empties call_, because the routine's wait condition dereferences
  // call_.
  stopRoutine(download_);
  // The request itself is ended too, not just no longer awaited.
  dropRequest();
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", timeout);
  core::Log::warning(kTag, std::string("configuration download timed out after ") + seconds + " s");
  downloadFailed.raise();
  // Runs the callback that the stopped routine will no longer reach.
  callbaclAfterTimeOut.raise();
  finishFetch();
}

void GameConfig::finishFetch() {
  if (fetchFinished_) return;
  // Set before the event is raised, so a listener that asks fetchFinished() gets true. Nothing
  // sets it back, so a component raises the event at most once.
  fetchFinished_ = true;
  onFetchFinished.raise();
}

void GameConfig::dropRequest() {
  if (!call_) return;
  call_->abort();
  call_.reset();
}

std::optional<std::string> GameConfig::serverBaseUrl() {
  std::string url = app::Settings::global().getString(kServerSetting, "");
  while (!url.empty() && (url.back() == '/' || url.back() == ' ')) url.pop_back();
  while (!url.empty() && url.front() == ' ') url.erase(0, 1);
  // A setting made only of blanks and slashes counts as no server.
  if (url.empty()) return std::nullopt;
  if (url.find("://") == std::string::npos) url = "https://" + url;
  return url;
}

void GameConfig::Init() {
  std::optional<OnlineConfig> doc = OnlineConfig::parse(getJsonString());
  if (!doc) {
    // A damaged cache must not stop the start (the loading gate waits for this parse): the built-in
    // copy, then the built-in values, stand in.
    core::Log::error(kTag, "the configuration is not a JSON object: using the built-in copy");
    if (const auto builtIn = resources::ResourceFolder::current().loadText(kBuiltInResource)) {
      doc = OnlineConfig::parse(*builtIn);
    }
  }
  if (doc) {
    core::Log::info(kTag, logSummary(core::dumpJson(doc->json())));
    Apply(*doc);
  } else {
    core::Log::error(kTag, "no usable configuration: keeping the built-in values");
  }
  // Set before the event and even when no document was usable, so Ready means that the parse is
  // over, not that it succeeded.
  Ready = true;
  onInitCompleted.raise();
}

// The text is not checked here: a damaged cache is returned as it is, and Init deals with it.
std::string GameConfig::getJsonString() {
  if (const auto cache = storage::PrivateFolder::current().readText(kCacheFile)) return *cache;
  return resources::ResourceFolder::current().loadText(kBuiltInResource).value_or("");
}

std::string GameConfig::onlineFilePath() {
  return storage::PrivateFolder::current().resolve(kCacheFile).valueOr("").string();
}

bool GameConfig::isOnlineFileExist() {
  return storage::PrivateFolder::current().exists(kCacheFile);
}

void GameConfig::Apply(const OnlineConfig& doc) {
  parsedThisRun = true;
  // readInt gives 0 for a missing key, so a document without "init_coins" sets 0 and does not keep
  // the built-in 300. The same holds for the other numbers read without a has() check.
  init_coins = doc.readInt("init_coins");
  hint_coins = doc.readInt("hint_coins");
  hint2_coins = doc.readInt("hint2_coins");
  shuffle_coins = doc.readInt("shuffle_coins");
  init_boostcnt = doc.readInt("init_boostcnt");
  star_coins = doc.readInt("star_coins");
  video_reward_coins = doc.readInt("video_reward_coins");
  chapter_reward_coins = doc.readInt("chapter_reward_coins");
  sync_every_x = doc.readInt("sync_every_x");
  if (doc.has("review_level") && !doc.json().at("review_level").is_array()) {
    core::Log::warning(kTag, "\"review_level\" is not a list: no review levels added");
  }
  // Levels are added to the end of the list; ResetSettings is what empties it.
  for (const int level : doc.readIntArray("review_level")) review_level.push_back(level);
  after_level = doc.readInt("after_level");
  every_level = doc.readInt("every_level");
  after_level_every_one = doc.readInt("after_level_every_one");
  banner_id = doc.readText("banner_id");
  full_id = doc.readText("full_id");
  reward_id = doc.readText("reward_id");
  readTextGroup(
      doc, {{"fb_banner_id", &fb_banner_id}, {"fb_full_id", &fb_full_id}, {"fb_reward_id", &fb_reward_id}});
  // The presence check is needed because a missing key would read as 0, that is false. If one of
  // the three is missing, all three become true; otherwise 0 gives false and 1 gives true.
  if (!doc.has("admob_banner_first") || !doc.has("admob_full_first") || !doc.has("admob_reward_first")) {
    admob_banner_first = admob_full_first = admob_reward_first = true;
  } else {
    admob_banner_first = doc.readInt("admob_banner_first") > 0;
    admob_full_first = doc.readInt("admob_full_first") > 0;
    admob_reward_first = doc.readInt("admob_reward_first") > 0;
  }
  // The six ids of both networks form one group, so a single missing key empties them all.
  readTextGroup(doc, {{"high_admob_banner_id", &high_admob_banner_id},
                      {"high_admob_full_id", &high_admob_full_id},
                      {"high_admob_reward_id", &high_admob_reward_id},
                      {"high_fb_banner_id", &high_fb_banner_id},
                      {"high_fb_full_id", &high_fb_full_id},
                      {"high_fb_reward_id", &high_fb_reward_id}});
  // "update_versions" decides for the whole block: without it the four update settings keep their
  // values, even if the document has the other three keys.
  if (doc.has("update_versions")) {
    update_type = doc.readInt("update_type");
    update_times = doc.readInt("update_times");
    update_package = doc.readText("update_package");
    for (const int version : doc.readIntCommaList("update_versions")) update_versions.push_back(version);
  }
  // Checked first so that a missing key keeps the current delay instead of setting 0.
  if (doc.has("interad_delay")) interad_delay = doc.readInt("interad_delay");
}

void GameConfig::ResetSettings() {
  // Lets the next GameConfig reset the settings again, until a document is applied.
  parsedThisRun = false;
  init_coins = 300;
  hint_coins = 50;
  hint2_coins = 25;
  shuffle_coins = 5;
  init_boostcnt = 3;
  star_coins = 1;
  video_reward_coins = 25;
  chapter_reward_coins = 25;
  sync_every_x = 12;
  review_level.clear();
  after_level = 4;
  every_level = 1;
  after_level_every_one = 30;
  const BuiltInId firstNetworkIds[] = {
      {&banner_id, "builtin_banner_id", "local-banner-unit"},
      {&full_id, "builtin_full_id", "local-interstitial-unit"},
      {&reward_id, "builtin_reward_id", "local-rewarded-unit"},
      {&high_admob_banner_id, "builtin_high_admob_banner_id", "local-high-banner-unit"},
      {&high_admob_full_id, "builtin_high_admob_full_id", "local-high-interstitial-unit"},
      {&high_admob_reward_id, "builtin_high_admob_reward_id", "local-high-rewarded-unit"},
  };
  for (const auto& id : firstNetworkIds)
    *id.target = app::Settings::global().getString(id.setting, id.fallback);
  fb_banner_id = fb_full_id = fb_reward_id = "1111111111";
  high_fb_banner_id = high_fb_full_id = high_fb_reward_id = "1111111111";
  admob_banner_first = admob_full_first = admob_reward_first = true;
  update_type = 0;
  update_times = 0;
  update_package = "com.vkd.tessalo.bubble.parts";
  update_versions.clear();
  interad_delay = 0;
  TimeOutFlag = false;
}

int GameConfig::GetUserDays() {
  int days = prefs().getInt(kDaysKey, 0);
  const int lastDay = prefs().getInt(kLastDayKey, 0);
  const int today = localDayOfYear();
  // Tests for a different day, not a later one, so the step from day 365 to day 1 at New Year also
  // counts. With last day 59 and today 60, the count rises by one; a second call on day 60 leaves
  // it alone.
  if (today != lastDay) {
    ++days;
    prefs().setInt(kDaysKey, days);
    prefs().setInt(kLastDayKey, today);
  }
  return days;
}

int GameConfig::GetFulladCnt() {
  return prefs().getInt(kFulladCntKey, 0);
}
int GameConfig::GetVideoadCnt() {
  return prefs().getInt(kVideoadCntKey, 0);
}

void GameConfig::AddFulladCnt(int n) {
  prefs().setInt(kFulladCntKey, GetFulladCnt() + n);
  (void)prefs().flush();  // a failure is logged by the store, and the next flush retries
}

void GameConfig::AddVideoadCnt(int n) {
  prefs().setInt(kVideoadCntKey, GetVideoadCnt() + n);
  (void)prefs().flush();  // a failure is logged by the store, and the next flush retries
}

std::string GameConfig::GetISOCountryCode() {
  try {
    // The source can be replaced, even by an empty function, and calling an empty one would throw.
    // A std::exception from the source is logged and gives empty text.
    return networkCountrySource ? networkCountrySource() : std::string();
  } catch (const std::exception& e) {
    core::Log::error(kTag, std::string("reading the network country failed: ") + e.what());
    return {};
  }
}

std::string GameConfig::TryGetCountryCode() {
  return prefs().getString(kCountryCodeKey, "");
}

std::string GameConfig::CountryCode() {
  return prefs().hasKey(kCountryCodeKey) ? prefs().getString(kCountryCodeKey, "") : std::string();
}

std::string GameConfig::GetDeviceId() {
  const std::string saved = prefs().getString(kDeviceIdKey, "");
  // An id made here has 42 characters, "Guest_" and 36 more, so it passes and is reused. A missing
  // or short value leads to a new id.
  if (core::utf8::length(saved) > 10) return saved;
  DeviceBuildInfo info;
  try {
    // If the source throws, info keeps its empty fields and no serial, so makeDeviceId takes the
    // random path.
    if (buildInfoSource) info = buildInfoSource();
  } catch (const std::exception& e) {
    core::Log::error(kTag, std::string("reading the build fields failed: ") + e.what());
  }
  const std::string id = makeDeviceId(info);
  prefs().setString(kDeviceIdKey, id);
  // Flushed at once: a random id lost to a crash would make this install a new device at the next start.
  (void)prefs().flush();  // a failure is logged by the store, and the next flush retries
  return id;
}

int GameConfig::GetGameOpenCount() {
  return prefs().getInt(kGameOpenCountKey, 0);
}

void GameConfig::AddGameOpenCount() {
  // Not flushed here, unlike the two ad counters.
  prefs().setInt(kGameOpenCountKey, GetGameOpenCount() + 1);
}

}  // namespace tessalo::services
