// Sprites by name: painted by code on first use and kept; unknown names get a magenta stand-in.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/render/sprite.hpp"

namespace tessalo::render {

// The built-in names (see sprite_painters.cpp for how each looks):
//   "white", "circle", "glow", "particle", "shadow", "sparkle";
//   "bubble_0".."bubble_3", "bubble_selected_0", "bubble_selected_1";
//   "slot", "slot_light", "slot_filled";
//   "panel_white", "panel_cream", "panel_blue", "panel_dark", "panel_glass" (sliced cards);
//   "button_green", "button_blue", "button_orange", "button_red", "button_purple", "button_yellow",
//   "button_grey", "button_white" (sliced pills); "progress_back", "progress_fill";
//   "coin", "star", "star_empty", "gift_chest", "gift_chest_open";
//   "icon_settings", "icon_shuffle", "icon_hint", "icon_magnifier", "icon_bulb", "icon_video",
//   "icon_back", "icon_close", "icon_gift", "icon_lock", "icon_check", "icon_coin_plus",
//   "icon_sound", "icon_music", "icon_star";
//   "Background/game_background0".."Background/game_background69" (also "bg_0".."bg_69").
class SpriteLibrary final {
 public:
  using Painter = std::function<Sprite()>;
  // Colours of background n, top to bottom; set by the game to use its own table.
  using BackgroundColors = std::function<std::vector<core::Color>(int n)>;

  static SpriteLibrary& instance();

  // Never null: an unknown name gives the placeholder (logged once per name).
  std::shared_ptr<const Sprite> get(const std::string& name);
  bool has(const std::string& name) const;
  // Adds or replaces a painter; a cached picture of that name is painted again on next use.
  void registerPainter(const std::string& name, Painter painter);
  // Adds a finished picture under a name.
  void add(Sprite sprite);
  void setBackgroundColors(BackgroundColors colors);
  std::vector<core::Color> backgroundColors(int n) const;
  // Every name the library can paint.
  std::vector<std::string> names() const;
  // Drops every painted picture (painters stay).
  void clearCache();
  // Bumps whenever a name may show another picture; holders of a sprite compare it to refresh.
  unsigned generation() const { return generation_; }

 private:
  SpriteLibrary();
  std::map<std::string, Painter, std::less<>> painters_;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache_;
  std::set<std::string, std::less<>> warned_;
  std::map<std::string, int, std::less<>> versions_;
  BackgroundColors backgroundColors_;
  unsigned generation_ = 0;
};

// The name a background number is known by ("Background/game_background{n}").
std::string backgroundSpriteName(int n);

// Registers the built-in painters with a library (done by its constructor).
void registerBuiltInSprites(SpriteLibrary& library);

}  // namespace tessalo::render
