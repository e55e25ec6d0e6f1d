// What a program reports when it cannot start its game (its resources are missing or unreadable):
// the runner keeps showing what the program shows, then ends the run with status 1 and the reason.
#pragma once

#include <optional>
#include <string>

namespace tessalo::app {

// Main thread. The first report of a run is kept; later ones add nothing.
void reportStartFailure(const std::string& why);

// The run's report, if any; reset by the runner as a run begins.
std::optional<std::string> startFailure();
void clearStartFailure();

}  // namespace tessalo::app
