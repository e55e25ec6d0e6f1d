// PNG reading and writing through SDL2_image.
#include "platform/sdl/png.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/core/log.hpp"

namespace tessalo::sdl {

bool savePng(const render::Bitmap& bitmap, const std::filesystem::path& path) {
  if (bitmap.empty()) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(bitmap.pixels.data()), bitmap.width, bitmap.height, 32, bitmap.width * 4,
      SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    core::Log::error(std::string("[Screenshot]cannot wrap the picture: ") + SDL_GetError());
    return false;
  }
  const int rc = IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) {
    core::Log::error("[Screenshot]cannot write " + path.string() + ": " + IMG_GetError());
    return false;
  }
  return true;
}

std::optional<render::Bitmap> loadPng(const std::filesystem::path& path) {
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return std::nullopt;
  render::Bitmap out(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    std::memcpy(out.pixels.data() + static_cast<std::size_t>(y * argb->w),
                static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                static_cast<std::size_t>(argb->w) * 4);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return out;
}

}  // namespace tessalo::sdl
