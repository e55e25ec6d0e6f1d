#include "platform/sdk/screen_density.hpp"

#include <cmath>

#include "platform/app/settings.hpp"
#include "platform/engine/application.hpp"

namespace tessalo::sdk {

namespace {
constexpr double kBannerDp = 50.0;
constexpr double kPhoneDensity = 2.625;
constexpr double kPhoneHeight = 1920.0;
}  // namespace

int densityPixels(double dp, double density) {
  if (!(density > 0.0) || !(dp > 0.0)) return 0;
  return static_cast<int>(std::lround(dp * density));
}

double defaultDensityFor(int windowHeight) {
  if (windowHeight <= 0) return 0.0;
  const double phoneBanner = densityPixels(kBannerDp, kPhoneDensity);
  // A hair of slack keeps a share that lands on a whole pixel (the phone's own height) on it.
  const double pixels = std::floor(phoneBanner * windowHeight / kPhoneHeight + 1e-9);
  return pixels / kBannerDp;
}

double screenDensity() {
  return app::Settings::global().getDouble("screen_density", defaultDensityFor(engine::Screen::height()));
}

}  // namespace tessalo::sdk
