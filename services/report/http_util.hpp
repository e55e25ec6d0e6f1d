// Waiting for an HTTP request frame by frame, as the statistics report does.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/routine.hpp"

namespace tessalo::net {
class HttpCall;
}

namespace tessalo::services {

class HttpUtil final {
 public:
  static constexpr float kTimeout = 3.0f;  // game seconds

  // Polls `request` once a frame; after more than kTimeout of game time, or when the request ends with
  // an error, `action(false)`; else `action(true)`. Logs "request end" before the action. The caller owns
  // the request and disposes of it (which aborts it if it is still on the wire). `host` is not used.
  static engine::Routine DoHttpRequest(std::string host, net::HttpCall& request,
                                       std::function<void(bool)> action);
};

}  // namespace tessalo::services
