// PNG reading and writing through libpng's whole-picture calls. libpng is already loaded for the
// font library, where an image library would bring codecs the game never uses into every start.
#include "platform/sdl/png.hpp"

#include <png.h>

#include "platform/core/log.hpp"

namespace tessalo::sdl {

// Bitmap pixels are 0xAARRGGBB words: in memory on a little-endian machine, B, G, R, A.
bool savePng(const render::Bitmap& bitmap, const std::filesystem::path& path) {
  if (bitmap.empty()) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.width);
  image.height = static_cast<png_uint_32>(bitmap.height);
  image.format = PNG_FORMAT_BGRA;
  if (!png_image_write_to_file(&image, path.string().c_str(), 0, bitmap.pixels.data(), bitmap.width * 4, nullptr)) {
    core::Log::error("[Screenshot]cannot write " + path.string() + ": " + image.message);
    return false;
  }
  return true;
}

std::optional<render::Bitmap> loadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.string().c_str())) return std::nullopt;
  image.format = PNG_FORMAT_BGRA;
  render::Bitmap out(static_cast<int>(image.width), static_cast<int>(image.height));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), static_cast<png_int_32>(image.width * 4), nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

}  // namespace tessalo::sdl
