// Where tests find the DejaVu fonts: the build's resource copy, or Debian's own folder.
#pragma once

#include <filesystem>

namespace tessalo::testing {

inline std::filesystem::path fontFolder() {
  const std::filesystem::path built = std::filesystem::path(TESSALO_RESOURCE_DIR) / "fonts";
  return std::filesystem::exists(built / "DejaVuSans.ttf") ? built : "/usr/share/fonts/truetype/dejavu";
}

}  // namespace tessalo::testing
