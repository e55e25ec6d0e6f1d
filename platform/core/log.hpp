// The log: levels, source tags, a replaceable sink (stderr by default) and a capture sink for tests.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tessalo::core {

enum class LogLevel { Debug, Info, Warning, Error };

// One written line. The message is kept exactly as given; the tag is the source marker at its start
// ("[Debug]", "<<OpenAds>>", "<Consent>") or the tag given explicitly.
struct LogRecord final {
  LogLevel level = LogLevel::Info;
  std::string tag;
  std::string message;
};

const char* logLevelName(LogLevel level);

class Log final {
 public:
  using Sink = std::function<void(const LogRecord&)>;

  // Any thread. Records below the minimum level are dropped.
  static void write(LogLevel level, std::string_view tag, std::string_view message);
  static void debug(std::string_view message) { write(LogLevel::Debug, tagOf(message), message); }
  static void info(std::string_view message) { write(LogLevel::Info, tagOf(message), message); }
  static void warning(std::string_view message) { write(LogLevel::Warning, tagOf(message), message); }
  static void error(std::string_view message) { write(LogLevel::Error, tagOf(message), message); }
  static void debug(std::string_view tag, std::string_view message) { write(LogLevel::Debug, tag, message); }
  static void info(std::string_view tag, std::string_view message) { write(LogLevel::Info, tag, message); }
  static void warning(std::string_view tag, std::string_view message) {
    write(LogLevel::Warning, tag, message);
  }
  static void error(std::string_view tag, std::string_view message) { write(LogLevel::Error, tag, message); }

  // The marker a message starts with: "[x]", "<<x>>" or "<x>" (the brackets included), else empty.
  static std::string tagOf(std::string_view message);

  // An empty sink restores the default, which writes "LEVEL tag message" lines to stderr.
  static void setSink(Sink sink);
  // Installs a sink and returns the one it replaces.
  static Sink swapSink(Sink sink);
  static void setMinLevel(LogLevel level);
  static LogLevel minLevel();
};

// Captures every record written while it lives (and still passes nothing to stderr); restores the
// previous sink when it goes. Tests own one at a time.
class LogCapture final {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogRecord> records() const;
  // Whether any captured message contains the text (at the given level, when one is given).
  bool contains(std::string_view text) const;
  bool contains(LogLevel level, std::string_view text) const;
  std::size_t count(std::string_view text) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogRecord> records_;
  Log::Sink previous_;
};

}  // namespace tessalo::core
