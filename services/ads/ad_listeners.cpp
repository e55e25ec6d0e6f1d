// Raising a listener event.
#include "services/ads/ad_listeners.hpp"

namespace tessalo::services {

void IAdListener::Raise(const AdEvent& event, const AdEventArgs& args) const {
  if (event.size() == 0) return;
  event.raise(this, args);
}

}  // namespace tessalo::services
