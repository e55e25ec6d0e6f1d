// Multicast events with unsubscribe tokens: Event for the main thread, SyncEvent for callbacks that
// arrive on other threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"

namespace tessalo::core {

// A token names one subscription; 0 is never issued.
using EventToken = std::uint64_t;

// Handlers run in subscription order. Subscribing during a raise takes effect from the next raise;
// unsubscribing during a raise stops that handler at once, even later in the same raise. A handler
// that throws is logged and the raise goes on.
template <class... Args>
class Event final {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken subscribe(Handler handler) {
    auto slot = std::make_shared<Slot>();
    slot->token = ++lastToken_;
    slot->handler = std::move(handler);
    slots_.push_back(slot);
    return slot->token;
  }
  EventToken operator+=(Handler handler) { return subscribe(std::move(handler)); }

  // False when the token is unknown (never issued here or already removed).
  bool unsubscribe(EventToken token) {
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
      if ((*it)->token == token) {
        (*it)->live = false;
        slots_.erase(it);
        return true;
      }
    }
    return false;
  }
  void clear() {
    for (auto& s : slots_) s->live = false;
    slots_.clear();
  }

  void raise(Args... args) const {
    const auto snapshot = slots_;
    for (const auto& slot : snapshot) {
      if (!slot->live) continue;
      try {
        slot->handler(args...);
      } catch (const std::exception& e) {
        Log::error(std::string("[Event]handler threw: ") + e.what());
      } catch (...) {
        Log::error("[Event]handler threw");
      }
    }
  }
  void operator()(Args... args) const { raise(args...); }

  std::size_t size() const { return slots_.size(); }
  bool empty() const { return slots_.empty(); }

 private:
  // `live` is atomic because SyncEvent raises from copies of the slot list on other threads.
  struct Slot {
    EventToken token = 0;
    Handler handler;
    std::atomic<bool> live{true};
  };
  std::vector<std::shared_ptr<Slot>> slots_;
  EventToken lastToken_ = 0;
};

// The same contract, safe to subscribe, unsubscribe and raise from any thread. Handlers run on the
// raising thread, outside the lock, so a handler may subscribe or unsubscribe.
template <class... Args>
class SyncEvent final {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    return inner_.subscribe(std::move(handler));
  }
  EventToken operator+=(Handler handler) { return subscribe(std::move(handler)); }
  bool unsubscribe(EventToken token) {
    std::lock_guard lock(mutex_);
    return inner_.unsubscribe(token);
  }
  void clear() {
    std::lock_guard lock(mutex_);
    inner_.clear();
  }
  void raise(Args... args) const {
    Event<Args...> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = inner_;
    }
    snapshot.raise(args...);
  }
  void operator()(Args... args) const { raise(args...); }
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return inner_.size();
  }

 private:
  mutable std::mutex mutex_;
  Event<Args...> inner_;
};

}  // namespace tessalo::core
