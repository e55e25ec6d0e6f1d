// The device id of the statistics report: build facts, the 32-bit text hash and UUID text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessalo::services {

// The phone's build fields that the id is made from. On the desktop every field is empty and the serial
// cannot be read, so every install gets a random id.
struct DeviceBuildInfo final {
  std::string board;
  std::string brand;
  std::string cpuAbi;
  std::string device;
  std::string manufacturer;
  std::string model;
  std::string product;
  std::optional<std::string> serial;  // nullopt when reading it failed
};

// A 31-multiplier polynomial over the text's UTF-16 code units, wrapping at 32 bits.
std::int32_t textHash32(std::string_view utf8);

// The standard 36-character text (8-4-4-4-12, lower-case hexadecimal) of a UUID given as two halves.
std::string uuidText(std::uint64_t high, std::uint64_t low);

// A random version-4 UUID's text.
std::string randomUuidText();

// "35" and the last digit of the length of each of board, brand, CPU ABI, device, manufacturer, model
// and product: nine digits.
std::string buildDigits(const DeviceBuildInfo& info);

// "Guest_" and a UUID: from the hashes of the digits and the serial when the serial has at least 10
// characters, else random.
std::string makeDeviceId(const DeviceBuildInfo& info);

}  // namespace tessalo::services
