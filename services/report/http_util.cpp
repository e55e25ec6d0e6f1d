/*
 * Polls one HTTP request from a coroutine, so frames go on while the transfer runs, then hands a
 * single verdict to the callback.
 */
#include "services/report/http_util.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/time.hpp"
#include "platform/net/http_client.hpp"

namespace tessalo::services {

engine::Routine HttpUtil::DoHttpRequest(std::string host, net::HttpCall& request,
                                        std::function<void(bool)> action) {
  (void)host;
  float timer = 0.0f;
  bool failed = false;
  while (!request.isDone()) {
    // The comparison is strict: with frames of 0.5 seconds, 3.0 still waits another frame and 3.5
    // gives up.
    if (timer > kTimeout) {
      failed = true;
      break;
    }
    timer += engine::Time::deltaTime();
    co_await engine::nextFrame();
  }
  // An error status counts as an error text, like a transfer that broke.
  if (!request.isDone() || !request.result() || request.result()->status >= 400) failed = true;
  core::Log::info("HttpUtil", "request end");
  if (action) action(!failed);
}

}  // namespace tessalo::services
