// Whole-file reads and crash-safe whole-file writes (temp file, fsync, rename, fsync of the folder).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/result.hpp"

namespace tessalo::storage {

// The file's bytes; fails when it is missing or cannot be read.
core::Result<std::string> readFile(const std::filesystem::path& path);

// Replaces `path` with `bytes` so that a crash or power cut at any moment leaves either the old or
// the new content, never a mix. Creates missing parent folders. On failure the old file is untouched
// and the error says why. Logs nothing: the caller knows what the file was for.
core::Status writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Removes the temp files that writers killed before their rename left in `folder` (".NAME.tmp.PID.N"
// of a process that no longer runs); a live writer's are kept. Returns how many went. For the start.
int removeStaleTempFiles(const std::filesystem::path& folder);

}  // namespace tessalo::storage
