// The device id: digit text, text hash, UUIDs.
#include "services/config/device_id.hpp"

#include <cstdio>
#include <random>

#include "platform/core/utf8.hpp"

namespace tessalo::services {

// Builds the device id from phone facts when the serial is long enough, and from random bits
// otherwise. makeDeviceId chooses the path: the hashed one runs the build digits and the serial
// through textHash32 and gives the same id for the same fields, while the random one draws anew at
// each call, so a caller that wants a lasting id has to save it. Both paths end in uuidText.
std::int32_t textHash32(std::string_view utf8) {
  std::uint32_t h = 0;
  const auto add = [&h](std::uint32_t unit) { h = h * 31u + unit; };
  for (const char32_t cp : core::utf8::toCodePoints(utf8)) {
    if (cp >= 0x10000) {
      // U+1F600 leaves v = 0xF600, which adds 0xD83D and then 0xDE00, the two units UTF-16 uses
      // for it.
      const std::uint32_t v = static_cast<std::uint32_t>(cp) - 0x10000;
      add(0xD800 + (v >> 10));
      add(0xDC00 + (v & 0x3FF));
    } else {
      add(static_cast<std::uint32_t>(cp));
    }
  }
  return static_cast<std::int32_t>(h);
}

std::string uuidText(std::uint64_t high, std::uint64_t low) {
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

std::string randomUuidText() {
  std::random_device device;
  const auto draw64 = [&device] { return (std::uint64_t{device()} << 32) | device(); };
  std::uint64_t high = draw64();
  std::uint64_t low = draw64();
  high = (high & ~0xF000ull) | 0x4000ull;                // version 4
  low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);  // RFC 4122 variant
  return uuidText(high, low);
}

std::string buildDigits(const DeviceBuildInfo& info) {
  std::string digits = "35";
  for (const std::string* field : {&info.board, &info.brand, &info.cpuAbi, &info.device, &info.manufacturer,
                                   &info.model, &info.product}) {
    // A 13-character model adds '3' and an empty field adds '0', so the result keeps its length
    // whatever is missing.
    digits += static_cast<char>('0' + core::utf8::length(*field) % 10);
  }
  return digits;
}

std::string makeDeviceId(const DeviceBuildInfo& info) {
  const std::string serial = info.serial.value_or("");
  if (core::utf8::length(serial) < 10) return "Guest_" + randomUuidText();
  // Each 32-bit hash widens to 64 bits with its sign.
  const auto widen = [](std::int32_t h) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(h)); };
  // A hash of 3105 becomes the half 0000000000000c21, and a hash of -1 becomes sixteen f digits,
  // so the first group is either 00000000 or ffffffff.
  return "Guest_" + uuidText(widen(textHash32(buildDigits(info))), widen(textHash32(serial)));
}

}  // namespace tessalo::services
