// PNG files for bitmaps: saving screenshots and pictures, loading reference images.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/render/bitmap.hpp"

namespace tessalo::sdl {

// False (and logged) when the file cannot be written.
bool savePng(const render::Bitmap& bitmap, const std::filesystem::path& path);
std::optional<render::Bitmap> loadPng(const std::filesystem::path& path);

}  // namespace tessalo::sdl
