// The log's shared state: one sink and one minimum level behind a mutex.
#include "platform/core/log.hpp"

#include <atomic>
#include <cstdio>

namespace tessalo::core {
namespace {

// Passes each record at or above the minimum level to the installed sink, or to stderr when there
// is none or the sink throws. One mutex is held for the whole sink call, so records arrive one at
// a time, and a sink must not log or replace the sink itself because the mutex is not recursive.
// The level is atomic and checked before locking. The state lives in function statics, so it
// exists as soon as the first caller needs it. LogCapture swaps in a sink that stores the records.
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

Log::Sink& currentSink() {
  static Log::Sink sink;
  return sink;
}

std::atomic<LogLevel>& currentMinLevel() {
  static std::atomic<LogLevel> level{LogLevel::Debug};
  return level;
}

void writeStderr(const LogRecord& r) {
  std::fprintf(stderr, "%s %s\n", logLevelName(r.level), r.message.c_str());
}

}  // namespace

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "DEBUG";
    case LogLevel::Info:
      return "INFO";
    case LogLevel::Warning:
      return "WARNING";
    case LogLevel::Error:
      return "ERROR";
  }
  return "?";
}

void Log::write(LogLevel level, std::string_view tag, std::string_view message) {
  if (level < currentMinLevel().load()) return;
  LogRecord record{level, std::string(tag), std::string(message)};
  std::lock_guard lock(sinkMutex());
  if (currentSink()) {
    try {
      currentSink()(record);
    } catch (...) {
      writeStderr(record);
    }
  } else {
    writeStderr(record);
  }
}

std::string Log::tagOf(std::string_view message) {
  if (message.empty()) return {};
  if (message.front() == '[') {
    const auto end = message.find(']');
    return end == std::string_view::npos ? std::string() : std::string(message.substr(0, end + 1));
  }
  // Tested before the single bracket, which would cut "<<x>>" down to "<<x>".
  if (message.starts_with("<<")) {
    const auto end = message.find(">>", 2);
    return end == std::string_view::npos ? std::string() : std::string(message.substr(0, end + 2));
  }
  if (message.front() == '<') {
    const auto end = message.find('>');
    return end == std::string_view::npos ? std::string() : std::string(message.substr(0, end + 1));
  }
  return {};
}

void Log::setSink(Sink sink) {
  std::lock_guard lock(sinkMutex());
  currentSink() = std::move(sink);
}

void Log::setMinLevel(LogLevel level) {
  currentMinLevel().store(level);
}

LogLevel Log::minLevel() {
  return currentMinLevel().load();
}

Log::Sink Log::swapSink(Sink sink) {
  std::lock_guard lock(sinkMutex());
  std::swap(currentSink(), sink);
  return sink;
}

LogCapture::LogCapture() {
  // The sink keeps a pointer to this object, so the object must stay in place while installed.
  // mutex_ is needed besides the sink's lock because the readers take only mutex_.
  previous_ = Log::swapSink([this](const LogRecord& r) {
    std::lock_guard lock(mutex_);
    records_.push_back(r);
  });
}

LogCapture::~LogCapture() {
  // setSink waits for the sink mutex, so once it returns no thread is still adding to records_.
  // Nested captures must end in reverse order, as each puts back the sink it replaced.
  Log::setSink(std::move(previous_));
}

std::vector<LogRecord> LogCapture::records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

bool LogCapture::contains(std::string_view text) const {
  // Takes no lock here: count locks mutex_, and locking it twice on one thread is not allowed.
  return count(text) > 0;
}

bool LogCapture::contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& r : records_) {
    if (r.level == level && r.message.find(text) != std::string::npos) return true;
  }
  return false;
}

std::size_t LogCapture::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const auto& r : records_) {
    if (r.message.find(text) != std::string::npos) ++n;
  }
  return n;
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

}  // namespace tessalo::core
