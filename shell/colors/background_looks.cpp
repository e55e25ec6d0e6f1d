// The gradient table of the 70 backgrounds.
#include "shell/colors/background_looks.hpp"

#include <array>
#include <cstdint>

#include "platform/render/sprite_library.hpp"
#include "shell/colors/level_colors.hpp"

namespace tessalo::shell {
namespace {

// Turns a background number into a sprite name and a list of gradient colours, and a theme number
// into its name. The background number is the row index in a fixed table, so reordering rows
// changes which look a number gets. look wraps the number into the table and lists the row's two
// or three colours from top to bottom. installInSpriteLibrary gives the sprite library the same
// lookup, so both draw on one table.
struct Gradient final {
  std::uint32_t top;
  std::uint32_t middle;
  std::uint32_t bottom;
  int stopCount;  // 2: top to bottom (middle unused), 3: through middle
};

// Calm hues walked around the wheel so that neighbouring backgrounds differ; each darkens towards a
// deep blue-violet at the bottom, where the board sits, so bubbles and white letters stand out.
constexpr std::array<Gradient, LevelColors::MAX_BG> kGradients{{
    {0x2A8190, 0, 0x1B314B, 2},        {0xC6503B, 0, 0x4B1B34, 2},        {0x414FC8, 0, 0x1C1B4B, 2},
    {0x27863D, 0, 0x1B4B48, 2},        {0xBA3FC7, 0, 0x3B1B4B, 2},        {0x27864D, 0, 0x1B494B, 2},
    {0x268281, 0, 0x1B364B, 2},        {0xC84187, 0, 0x4B1B48, 2},        {0x327BAC, 0, 0x1B2A4B, 2},
    {0xC8415A, 0, 0x4B1B3E, 2},        {0x4170C8, 0, 0x1B224B, 2},        {0x6C41C8, 0, 0x291B4B, 2},
    {0x26846B, 0, 0x1B3E4B, 2},        {0x9941C8, 0, 0x331B4B, 2},        {0x397DA2, 0x2E6984, 0x1E2C48, 3},
    {0xAC633C, 0x884230, 0x481E2E, 3}, {0x564ABF, 0x303488, 0x251E48, 3}, {0x2F8655, 0x266D64, 0x1E4548, 3},
    {0xBD44B1, 0x773088, 0x401E48, 3}, {0x2E8462, 0x266C6D, 0x1E4048, 3}, {0x338091, 0x2A6B79, 0x1E3148, 3},
    {0xBF4A6F, 0x883050, 0x481E40, 3}, {0x4877BF, 0x305988, 0x1E2548, 3}, {0xBF4C4A, 0x883037, 0x481E37, 3},
    {0x4A5BBF, 0x304688, 0x1E1F48, 3}, {0x874ABF, 0x683088, 0x301E48, 3}, {0x2E827D, 0x266D6B, 0x1E3748, 3},
    {0xAE4ABF, 0x813088, 0x391E48, 3}, {0x208388, 0x1B6C72, 0x18354E, 3}, {0xD04039, 0x952329, 0x4E1837, 3},
    {0x3957D0, 0x234595, 0x181A4E, 3}, {0x20882E, 0x1A704F, 0x184E47, 3}, {0xB239D0, 0x622395, 0x39184E, 3},
    {0x20883F, 0x1A6D59, 0x184E4D, 3}, {0x1F8478, 0x1A6D67, 0x183A4E, 3}, {0xD03795, 0x952369, 0x4D184E, 3},
    {0x277FA5, 0x1F6A86, 0x182C4E, 3}, {0xD03964, 0x952349, 0x4E1843, 3}, {0x3076CC, 0x235D95, 0x18234E, 3},
    {0x5A39D0, 0x4F2395, 0x24184E, 3}, {0x1F8661, 0x1A7057, 0x18434E, 3}, {0x8C39D0, 0x6F2395, 0x30184E, 3},
    {0x417BAA, 0, 0x1F2A47, 2},        {0xA16A3D, 0, 0x471F2C, 2},        {0x644EBC, 0, 0x281F47, 2},
    {0x32855F, 0, 0x1F4147, 2},        {0xBA4AA4, 0, 0x411F47, 2},        {0x32836B, 0, 0x1F3D47, 2},
    {0x3A7E99, 0, 0x1F2E47, 2},        {0xBC4E65, 0, 0x471F3D, 2},        {0x4E6FBC, 0, 0x1F2447, 2},
    {0xBB594C, 0, 0x471F34, 2},        {0x4E53BC, 0, 0x221F47, 2},        {0x914EBC, 0, 0x331F47, 2},
    {0x328183, 0, 0x1F3547, 2},        {0xB54ABA, 0, 0x3B1F47, 2},        {0x297F9B, 0x226B81, 0x1A2E4C, 3},
    {0xBF5633, 0x913327, 0x4C1A30, 3}, {0x3E3ECC, 0x273491, 0x1E1A4C, 3}, {0x248745, 0x1D6F5E, 0x1A4C4C, 3},
    {0xC334C3, 0x732791, 0x3F1A4C, 3}, {0x238554, 0x1D6D67, 0x1A464C, 3}, {0x25828B, 0x1F6B73, 0x1A334C, 3},
    {0xCC3E79, 0x912756, 0x4C1A46, 3}, {0x3379BF, 0x276291, 0x1A264C, 3}, {0xCC3E49, 0x912738, 0x4C1A3B, 3},
    {0x3E61CC, 0x274B91, 0x1A1E4C, 3}, {0x793ECC, 0x622791, 0x2C1A4C, 3}, {0x238373, 0x1D6D63, 0x1A3C4C, 3},
    {0xA83ECC, 0x802791, 0x371A4C, 3},
}};

// Indexed by theme number, so the order matters. The array takes its size from kThemeCount: too
// many names fail to compile, while too few leave empty names at the end.
constexpr std::array<std::string_view, BackgroundLooks::kThemeCount> kThemeNames{
    "Lagoon", "Coral", "Night Sky", "Forest",   "Orchid",   "Meadow", "Tide Pool",
    "Rose",   "Ocean", "Cherry",    "Sapphire", "Twilight", "Jade",   "Lavender",
};

core::Color fromHex(std::uint32_t rgb) {
  // The table's colours fit in 24 bits, so the cast to int cannot turn one negative.
  return LevelColors::colorByInteger(static_cast<int>(rgb));
}

}  // namespace

std::string BackgroundLooks::spriteName(int backgroundNo) {
  // The number goes into the name as given, without wrapping; look wraps first, so its sprite name
  // and its colours belong to the same background.
  return "Background/game_background" + std::to_string(backgroundNo);
}

BackgroundLook BackgroundLooks::look(int backgroundNo) {
  int n = backgroundNo % LevelColors::MAX_BG;
  // The remainder keeps the sign of the number in C++, so negatives are moved up into range. With
  // 70 backgrounds, 73 becomes 3, and -1 stays -1 until this line makes it 69.
  if (n < 0) n += LevelColors::MAX_BG;
  const Gradient& g = kGradients[static_cast<std::size_t>(n)];
  BackgroundLook result{spriteName(n), {fromHex(g.top)}};
  // The middle colour has to go in between top and bottom, as the order of the list is the order
  // of the gradient. Rows with two stops hold a 0 there that must not become a colour: background
  // 0 gives two stops, background 14 gives three.
  if (g.stopCount == 3) result.stops.push_back(fromHex(g.middle));
  result.stops.push_back(fromHex(g.bottom));
  return result;
}

void BackgroundLooks::installInSpriteLibrary() {
  // The lambda captures nothing and works the colours out on each call, so nothing has to be kept
  // alive for it, and numbers outside the table wrap as they do in look.
  render::SpriteLibrary::instance().setBackgroundColors([](int n) { return look(n).stops; });
}

std::string_view BackgroundLooks::themeNameKey(int themeNo) {
  // Unlike background numbers, theme numbers do not wrap: -1 or kThemeCount gives an empty view,
  // which callers can test for.
  if (themeNo < 0 || themeNo >= kThemeCount) return {};
  // The view points at a string literal, so it stays valid for as long as the program runs.
  return kThemeNames[static_cast<std::size_t>(themeNo)];
}

}  // namespace tessalo::shell
