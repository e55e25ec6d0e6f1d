// Banner sizes and positions of the ad client contract, and the arguments of its listener events.
#pragma once

#include <string>

#include "platform/core/event.hpp"

namespace tessalo::services {

// The values cross into the native ad library, so they are fixed.
enum class BannerSize : int {
  Banner_Smart = 1,
  Banner_Height_50 = 2,
  Banner_Height_90 = 3,
  Banner_Height_Adaptive = 6,
};

enum class BannerPosition : int {
  Top = 1,
  Bottom = 2,
};

struct AdEventArgs {
  virtual ~AdEventArgs() = default;
};

struct AdLoadedEventArgs final : AdEventArgs {
  std::string Source;
  std::string Id;
};

class IAdListener;

// A listener event: handlers take (sender, arguments). Handlers may be added on the main thread while
// an SDK thread raises the event.
using AdEvent = core::SyncEvent<const IAdListener*, const AdEventArgs&>;

}  // namespace tessalo::services
