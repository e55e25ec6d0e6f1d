// Whole-file reads and crash-safe whole-file writes on POSIX.
#include "platform/storage/atomic_file.hpp"

#include "platform/storage/system_calls.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace tessalo::storage {
namespace {

// Read errno at once: the clean-up calls that follow may change it.
core::Failure<> systemFailure(const std::string& what, int error) {
  return core::fail(what + ": " + std::strerror(error));
}

bool writeAll(const SystemCalls& calls, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = calls.write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The rename is only durable once the folder entry itself reaches the disk.
void syncFolder(const SystemCalls& calls, const std::filesystem::path& folder) {
  const int fd = calls.open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  calls.fsync(fd);
  calls.close(fd);
}

// Unique per process and call, so two writers of one file never share a temp file.
std::filesystem::path tempPathFor(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  std::string name = "." + path.filename().string() + ".tmp." + std::to_string(::getpid()) + "." +
                     std::to_string(counter.fetch_add(1));
  return path.parent_path() / name;
}

// The writer's process id of a temp file's name, or 0 when the name is not one of ours.
pid_t writerOf(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return 0;
  const std::size_t mark = name.rfind(".tmp.");
  if (mark == std::string::npos || mark == 0) return 0;
  const std::string rest = name.substr(mark + 5);
  const std::size_t dot = rest.find('.');
  if (dot == 0 || dot == std::string::npos || dot + 1 == rest.size()) return 0;
  const auto allDigits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!allDigits(std::string_view(rest).substr(0, dot)) || !allDigits(std::string_view(rest).substr(dot + 1)) ||
      dot > 9)
    return 0;
  return static_cast<pid_t>(std::stol(rest.substr(0, dot)));
}

}  // namespace

int removeStaleTempFiles(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t writer = writerOf(it->path().filename().string());
    if (writer <= 0 || !it->is_regular_file(ec)) continue;
    // Another program of ours may be writing on the same folder: only a gone writer's file is stale.
    if (writer != ::getpid() && (::kill(writer, 0) == 0 || errno != ESRCH)) continue;
    std::error_code removeError;
    if (std::filesystem::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

core::Result<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return systemFailure("cannot open " + path.string(), errno);
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return core::fail("cannot read " + path.string());
  return std::move(out).str();
}

core::Status writeFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path folder = path.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return core::fail("cannot create " + folder.string() + ": " + ec.message());
  }
  // The data must be on the disk before the rename makes it the file, or a power cut right after
  // could leave the new name on an empty file.
  const SystemCalls& calls = systemCalls();
  const std::filesystem::path temp = tempPathFor(path);
  const int fd = calls.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return systemFailure("cannot create " + temp.string(), errno);
  const bool written = writeAll(calls, fd, bytes) && calls.fsync(fd) == 0;
  const int writeError = errno;
  if (calls.close(fd) != 0 && written) {
    const int closeError = errno;
    calls.unlink(temp.c_str());
    return systemFailure("cannot close " + temp.string(), closeError);
  }
  if (!written) {
    calls.unlink(temp.c_str());
    return systemFailure("cannot write " + temp.string(), writeError);
  }
  if (calls.rename(temp.c_str(), path.c_str()) != 0) {
    const int renameError = errno;
    calls.unlink(temp.c_str());
    return systemFailure("cannot rename " + temp.string() + " to " + path.string(), renameError);
  }
  syncFolder(calls, folder);
  return {};
}

}  // namespace tessalo::storage
