// The cover shown over the game for the moment before a pause interstitial.
#pragma once

#include <string_view>

namespace tessalo::services {

// Registers the cover template under `path` unless a scene already registered its own: a dark
// full-screen image that also catches taps, so nothing under it is pressed meanwhile.
void RegisterAdCoverTemplate(std::string_view path);

}  // namespace tessalo::services
