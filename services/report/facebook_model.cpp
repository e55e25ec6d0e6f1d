/*
 * Builds a JSON record of the player's progress, scrambles it into a query and sends it by GET.
 * SynchronizeData counts calls and, when one is due, goes through GetUserInfo, which builds the
 * record, encodes it, forms the URL and starts the HttpGet routine. The encoding is Base64, a
 * reversal and query escaping; decrypt undoes these in the opposite order. Game facts come from
 * `sources` and GameConfig, and the server's address from the settings.
 */
#include "services/report/facebook_model.hpp"

#include <exception>
#include <memory>

#include "platform/app/settings.hpp"
#include "platform/core/base64.hpp"
#include "platform/core/json.hpp"
#include "platform/core/log.hpp"
#include "platform/core/utf8.hpp"
#include "platform/net/http_client.hpp"
#include "services/config/game_config.hpp"
#include "services/report/http_util.hpp"

namespace tessalo::services {
namespace {

constexpr const char* kTag = "FacebookModel";
// The request's own limit sits past the frame-counted wait so the wait, not curl, decides.
constexpr double kRequestLimitSeconds = 10.0;

// A space is not matched here, because urlEscape handles it earlier. "+", "/" and "=" from Base64
// are matched; an unescaped "+" would come back from urlUnescape as a space.
bool escapedInQuery(unsigned char c) {
  if (c < 32 || c > 126) return true;
  constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
  return kReserved.find(static_cast<char>(c)) != std::string_view::npos;
}

// Accepts both letter cases, though urlEscape writes lower case; -1 marks a character that is no
// hex digit.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reverses the Base64 text before its first "=", keeping the padding where it is.
std::string reverseBeforePadding(std::string_view text) {
  const size_t pad = text.find('=');
  if (pad == std::string_view::npos) return FacebookModel::Reverse(text);
  return FacebookModel::Reverse(text.substr(0, pad)) + std::string(text.substr(pad));
}

// An unset source gives the fallback; an exception from a set one passes through to the caller.
template <class T>
T read(const std::function<T()>& source, T fallback) {
  return source ? source() : fallback;
}

bool noServerLogged = false;

}  // namespace

FacebookModel::FacebookModel() {
  Instance = this;
}

FacebookModel::~FacebookModel() {
  if (Instance == this) Instance = nullptr;
}

void FacebookModel::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FacebookModel::onApplicationQuit() {
  // Quitting counts as an ordinary call, so a report goes out only if this one is due.
  SynchronizeData();
}

void FacebookModel::SynchronizeData() {
  // Replaces an unusable interval in GameConfig itself, which also keeps the remainder below from
  // dividing by zero.
  if (GameConfig::sync_every_x <= 0) GameConfig::sync_every_x = 3;
  // The count before the increment is tested, so an interval of 3 sends on calls 1, 4 and 7. A
  // call counts even if its report then fails.
  const int n = sync_times++;
  if (n % GameConfig::sync_every_x != 0) return;
  try {
    GetUserInfo(GameConfig::GetDeviceId(), "update");
  } catch (const std::exception& e) {
    core::Log::warning(kTag, std::string("the statistics report was not sent: ") + e.what());
  } catch (...) {
    core::Log::warning(kTag, "the statistics report was not sent");
  }
}

void FacebookModel::GetUserInfo(const std::string& userId, const std::string& operatorType,
                                const std::string& loginAction) {
  (void)loginAction;
  const std::string query = encrypt(UserInfoReport(userId, operatorType));
  const auto url = reportUrl(query);
  if (!url) {
    // The flag is shared by the whole process, so the missing server is logged once and not at
    // each due report.
    if (!noServerLogged) core::Log::info(kTag, "no report server is set: statistics reports are not sent");
    noServerLogged = true;
    return;
  }
  startRoutine(HttpGet(*url, [](const MyServerHttpResponse&) {}));
}

std::string FacebookModel::UserInfoReport(const std::string& userId, const std::string& operatorType) {
  std::string model;
  // Only the device model is guarded here: its failure leaves an empty text in the record. An
  // exception from another source leaves this method, and SynchronizeData then drops the report.
  try {
    model = read<std::string>(sources.deviceModel, "");
  } catch (const std::exception& e) {
    core::Log::warning(kTag, std::string("reading the device model failed: ") + e.what());
  }
  core::Json record = core::Json::object();
  record["id"] = userId;
  // The saved index starts at 0 and the record counts from 1: a new player is reported as level 1.
  record["level"] = read<int>(sources.savedLevel, 0) + 1;
  record["fullad"] = GameConfig::GetFulladCnt();
  record["videoad"] = GameConfig::GetVideoadCnt();
  record["coins"] = read<int>(sources.coins, 0);
  record["country"] = GameConfig::TryGetCountryCode();
  record["model"] = model;
  record["days"] = GameConfig::GetUserDays();
  record["type"] = operatorType;
  record["version"] = read<std::string>(sources.versionName, "");
  record["point"] = 0;
  record["language"] = read<std::string>(sources.languageCode, "");
  return core::dumpJson(record);
}

// For example "a" is "YQ==" in Base64, "QY==" after the reversal and "QY%3d%3d" once escaped.
std::string FacebookModel::encrypt(std::string_view text) {
  return urlEscape(reverseBeforePadding(core::base64Encode(text)));
}

std::optional<std::string> FacebookModel::decrypt(std::string_view text) {
  const auto unescaped = urlUnescape(text);
  if (!unescaped) return std::nullopt;
  auto bytes = core::base64Decode(reverseBeforePadding(*unescaped));
  // Bytes that decode but are not UTF-8 are refused too, so a result is always valid text.
  if (!bytes || !core::utf8::isValid(*bytes)) return std::nullopt;
  return bytes;
}

std::string FacebookModel::Reverse(std::string_view s) {
  return core::utf8::reverse(s);
}

std::string FacebookModel::urlEscape(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    // Bytes above 127 may be negative as char; the cast keeps the comparison and the two hex digit
    // indexes in range.
    const auto c = static_cast<unsigned char>(ch);
    if (c == ' ') {
      out += '+';
    } else if (escapedInQuery(c)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

std::optional<std::string> FacebookModel::urlUnescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%') {
      // Both digits must lie inside the text: "%3d" at the very end passes, "%3" does not.
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = hexValue(text[i + 1]);
      const int lo = hexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::optional<std::string> FacebookModel::reportUrl(std::string_view query) {
  // Trailing slashes go because the endpoint brings its own leading one. A setting made only of
  // slashes and blanks ends up empty and counts as no server. The query is appended unchanged, so
  // it must already be escaped.
  std::string base = app::Settings::global().getString(kServerSetting, "");
  while (!base.empty() && (base.back() == '/' || base.back() == ' ')) base.pop_back();
  while (!base.empty() && base.front() == ' ') base.erase(0, 1);
  if (base.empty()) return std::nullopt;
  if (base.find("://") == std::string::npos) base = "https://" + base;
  return base + kEndpoint + "?info=" + std::string(query);
}

// The URL is taken by value because the routine runs on across frames, after the caller's string
// may be gone.
engine::Routine FacebookModel::HttpGet(std::string url,
                                       std::function<void(const MyServerHttpResponse&)> handler) {
  // Owned by this routine: stopping it (its host destroyed) disposes of the request, which aborts it.
  std::unique_ptr<net::HttpCall> call =
      net::HttpCall::start(net::HttpRequest::get(std::move(url), kRequestLimitSeconds));
  ++inFlight_;
  bool success = false;
  // `success` and the call both live in this routine's frame, so the references handed over stay
  // valid during the wait.
  co_await HttpUtil::DoHttpRequest("", *call, [&success](bool ok) { success = ok; });
  --inFlight_;
  MyServerHttpResponse response;
  response.Sucess = success;
  // Success is reported only for a finished request that has a result, so the pointer can be
  // followed. The body is copied before the call is released.
  if (success) response.Text = call->result()->body;
  call.reset();
  if (handler) handler(response);
}

}  // namespace tessalo::services
