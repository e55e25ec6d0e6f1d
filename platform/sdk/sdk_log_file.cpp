// The desktop stand-ins' log files.
#include "platform/sdk/sdk_log_file.hpp"

#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/core/log.hpp"
#include "platform/storage/private_folder.hpp"

namespace tessalo::sdk {

namespace {

// Turns each service call into one line of text and passes it to an SdkLogFile, which several
// adapters may share. The adapters replace line breaks in the names and texts they are given,
// because append writes its line as it comes. Each append opens the file, adds the stamped line
// and closes it again, all under the file's mutex, so lines from different threads do not mix.
std::string stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills a local struct, not the shared one of std::localtime: two log files lock different
  // mutexes and may stamp at the same moment.
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// Values stay on one line whatever they hold.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// Numbers take the stream's default six significant digits: 0.25 stays 0.25, but 1234567 is
// written as 1.23457e+06.
std::string valueText(const AnalyticsParameter::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return oneLine(*text);
  std::ostringstream out;
  out << std::get<double>(value);
  return out.str();
}

}  // namespace

void SdkLogFile::append(const std::string& line) {
  std::lock_guard lock(mutex_);
  const auto path = storage::PrivateFolder::current().resolve(fileName_);
  std::ofstream out;
  if (path) out.open(*path, std::ios::app | std::ios::binary);
  if (!out) {
    // After a failed open the flag stays set, so later failures are silent, yet each later append
    // still tries to open the file again.
    if (!warned_) core::Log::warning("[Sdk]cannot write " + fileName_ + ": the line is dropped");
    warned_ = true;
    return;
  }
  out << stamp() << ' ' << line << '\n';
}

void FileAnalytics::start(const std::string& key, bool crashReporting, bool verboseLogging) {
  // The key identifies the app to the service; it is not written out.
  file_->append(service_ + " start key=" + std::string(key.empty() ? "none" : "set") +
                " crash=" + (crashReporting ? "on" : "off") + " verbose=" + (verboseLogging ? "on" : "off"));
}

void FileAnalytics::logEvent(const std::string& name, const AnalyticsParameters& parameters) {
  std::string line = service_ + " event " + oneLine(name);
  // Parameters keep the caller's order: an event "level_end" with level 3 ends up as "event
  // level_end level=3" after the service name.
  for (const auto& p : parameters) line += " " + oneLine(p.name) + "=" + valueText(p.value);
  file_->append(line);
}

void FileAttribution::trackEvent(const std::string& token) {
  file_->append("attribution event " + oneLine(token));
}

void FileAttribution::trackAdRevenue(const AdRevenueRecord& record) {
  std::ostringstream out;
  out << "attribution revenue source=" << oneLine(record.source) << " value=" << record.revenue
      << " currency=" << oneLine(record.currency);
  file_->append(out.str());
}

void FileNotifications::schedule(const LocalNotification& n) {
  std::ostringstream out;
  out << "notification schedule id=" << n.id << " in=" << n.delaySeconds << "s title=" << oneLine(n.title)
      << " text=" << oneLine(n.text);
  file_->append(out.str());
}

void FileNotifications::cancelAll() {
  file_->append("notification cancel all");
}

}  // namespace tessalo::sdk
