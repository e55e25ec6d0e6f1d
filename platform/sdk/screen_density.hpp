// The screen's density: screen pixels per density-independent pixel, which banner heights scale by.
// The ad network's banners and the native ad library's suggested height read the same one.
#pragma once

namespace tessalo::sdk {

// round(dp x density) screen pixels; 0 for a density that is not positive (nothing known yet).
int densityPixels(double dp, double density);

// The density that gives a 50-pixel banner the share of the window's height it has on a 1080 x 1920
// phone at density 2.625 (131 of 1920 pixels), in whole pixels and never more than that share: 65
// pixels in a 960-pixel window. 0 for a window without height.
double defaultDensityFor(int windowHeight);

// The setting "screen_density", else the default for the current window's height.
double screenDensity();

}  // namespace tessalo::sdk
