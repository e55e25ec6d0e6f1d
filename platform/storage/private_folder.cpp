// The app's private folder: name guard, reads, atomic writes, byte-order marks.
#include "platform/storage/private_folder.hpp"

#include <cstdlib>
#include <mutex>

#include "platform/storage/atomic_file.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/storage/storage_log.hpp"

namespace tessalo::storage {
namespace {

// Maps names to paths under one root folder, and reads, replaces and deletes the files there.
// Every operation on a name passes through resolve(), so a refused name fails before the file
// system is touched. The process-wide root is a lazily built static that current() and
// setCurrent() reach under one mutex.
std::mutex& currentMutex() {
  static std::mutex m;
  return m;
}

// Call with currentMutex() held and finish with the reference before unlocking. The environment is
// consulted once, on the first call.
std::filesystem::path& currentRoot() {
  static std::filesystem::path root = PrivateFolder::defaultPath();
  return root;
}

}  // namespace

// Text shorter than the mark compares unequal and comes back whole. The result views the caller's
// bytes, so it must not outlive them.
std::string_view stripByteOrderMark(std::string_view text) {
  if (text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark)
    text.remove_prefix(kUtf8ByteOrderMark.size());
  return text;
}

PrivateFolder::PrivateFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path PrivateFolder::defaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "tessalo";
  // Reached when XDG_DATA_HOME is unset, empty or relative.
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "tessalo";
  return std::filesystem::path("tessalo");
}

PrivateFolder PrivateFolder::current() {
  std::lock_guard lock(currentMutex());
  return PrivateFolder(currentRoot());
}

void PrivateFolder::setCurrent(std::filesystem::path root) {
  {
    std::lock_guard lock(currentMutex());
    currentRoot() = root;
  }
  // Runs after the lock is released: the mutex is not recursive, so a call back into current()
  // from the store would deadlock. It needs `root` intact, which is why the line above copies it.
  PreferenceStore::current().reopen(root / PreferenceStore::kFileName);
}

core::Result<std::filesystem::path> PrivateFolder::resolve(std::string_view name) const {
  std::string_view relative = name;
  // Drops one slash only: "/a.txt" becomes "a.txt", while "//a.txt" becomes "/a.txt", still
  // absolute and refused below.
  if (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
  const std::filesystem::path path(relative);
  // A zero byte would end the name early once it reaches a C-string system call.
  bool refused = relative.empty() || path.is_absolute() || relative.find('\0') != std::string_view::npos;
  for (const auto& part : path) {
    // Compares whole components: "a..b" passes, but "a/../b" is refused even though it would stay
    // inside.
    if (part == "..") refused = true;
  }
  if (refused) {
    std::string error =
        "refused file name \"" + std::string(name) + "\": it must stay inside " + root_.string();
    detail::logProblem(error);
    return core::fail(std::move(error));
  }
  return root_ / path;
}

bool PrivateFolder::exists(std::string_view name) const {
  const auto path = resolve(name);
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

core::Result<std::string> PrivateFolder::readAll(std::string_view name) const {
  const auto path = resolve(name);
  if (!path) return core::fail(path.error());
  return readFile(*path);
}

core::Result<std::string> PrivateFolder::readText(std::string_view name) const {
  auto bytes = readAll(name);
  if (!bytes) return bytes;
  // Copies, because the stripped view points into `bytes`, which dies on return.
  return std::string(stripByteOrderMark(*bytes));
}

core::Status PrivateFolder::writeAll(std::string_view name, std::string_view bytes) const {
  const auto path = resolve(name);
  if (!path) return core::fail(path.error());
  core::Status written = writeFileAtomic(*path, bytes);
  if (!written) detail::logProblem("write failed: " + written.error());
  return written;
}

core::Status PrivateFolder::writeText(std::string_view name, std::string_view text, ByteOrderMark bom) const {
  if (bom == ByteOrderMark::Without) return writeAll(name, text);
  std::string bytes(kUtf8ByteOrderMark);
  bytes += text;
  return writeAll(name, bytes);
}

core::Status PrivateFolder::createEmpty(std::string_view name) const {
  return writeAll(name, {});
}

core::Status PrivateFolder::remove(std::string_view name) const {
  const auto path = resolve(name);
  if (!path) return core::fail(path.error());
  std::error_code ec;
  std::filesystem::remove(*path, ec);
  // Removing a missing file sets no error, so it counts as success.
  if (!ec) return {};
  std::string error = "cannot delete " + path->string() + ": " + ec.message();
  detail::logProblem(error);
  return core::fail(std::move(error));
}

}  // namespace tessalo::storage
