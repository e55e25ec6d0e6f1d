// The statistics report: a small record about the player, scrambled into the query of an HTTP GET to the
// report server, sent on the first call of a run and then on every sync_every_x-th call. The reply is
// ignored; nothing is retried or stored.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/single_instance.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::services {

// The game's own facts that the record carries; the word game fills these in when it builds its scenes.
struct ReportSources final {
  std::function<int()> savedLevel;  // the saved level index (0 for a new player)
  std::function<int()> coins;       // the saved coins
  std::function<std::string()> languageCode;
  std::function<std::string()> versionName;
  std::function<std::string()> deviceModel;  // as the system reports it
};

class FacebookModel final : public engine::Component, public common::SingleInstance<FacebookModel> {
 public:
  // A base URL such as "https://stats.example"; a bare host gets "https://". Empty: nothing is sent.
  static constexpr const char* kServerSetting = "report_server";
  static constexpr const char* kEndpoint = "/cgi-bin/cgi_tessalo";

  struct MyServerHttpResponse final {
    bool Sucess = false;
    std::string Text;
  };

  const std::string KEY_ID = "id";
  const std::string KEY_COINS = "coins";
  int sync_times = 0;

  static inline ReportSources sources;

  FacebookModel();
  ~FacebookModel() override;

  // Counts a call; sends the report when due. Never throws.
  void SynchronizeData();
  void GetUserInfo(const std::string& userId, const std::string& operatorType,
                   const std::string& loginAction = "");

  // The record's JSON text, every value read now. Texts are escaped as JSON needs.
  static std::string UserInfoReport(const std::string& userId, const std::string& operatorType);

  static std::string encrypt(std::string_view text);
  // Empty when `text` is not something encrypt made.
  static std::optional<std::string> decrypt(std::string_view text);
  static std::string Reverse(std::string_view s);
  // The query escaping of the scrambled text, and its inverse (empty for a broken escape).
  static std::string urlEscape(std::string_view bytes);
  static std::optional<std::string> urlUnescape(std::string_view text);

  engine::Routine HttpGet(std::string url, std::function<void(const MyServerHttpResponse&)> handler);

  // The report's URL with the query, or empty when no server is set.
  static std::optional<std::string> reportUrl(std::string_view query);
  // Requests of this component still being waited for.
  int requestsInFlight() const { return inFlight_; }

 protected:
  void onApplicationQuit() override;
  void onDestroy() override;

 private:
  int inFlight_ = 0;
};

}  // namespace tessalo::services
