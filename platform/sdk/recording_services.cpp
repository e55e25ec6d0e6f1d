// Recording fakes of the analytics, attribution, notification and consent services.
#include "platform/sdk/recording_services.hpp"

#include <algorithm>

namespace tessalo::sdk {

// Each fake keeps the calls it gets in memory under its own mutex, and its accessors hand back
// copies taken under that same mutex, so a test can read while other threads still call in.
// Analytics and attribution append to growing lists, notifications hold a full history beside a
// list of what is still pending. The consent fake is scripted instead: a test sets the status and
// the errors first, and the calls then answer from them through their callbacks before they
// return.
void RecordingAnalytics::start(const std::string& key, bool crashReporting, bool verboseLogging) {
  std::lock_guard lock(mutex_);
  started_ = Start{key, crashReporting, verboseLogging};
}

void RecordingAnalytics::logEvent(const std::string& name, const AnalyticsParameters& parameters) {
  std::lock_guard lock(mutex_);
  events_.push_back({name, parameters});
}

std::vector<RecordedEvent> RecordingAnalytics::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<std::string> RecordingAnalytics::names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& e : events_) out.push_back(e.name);
  return out;
}

std::size_t RecordingAnalytics::count(const std::string& name) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(events_.begin(), events_.end(), [&](const RecordedEvent& e) { return e.name == name; }));
}

// Empty until start is called; a later start replaces the earlier one, so this tells the last
// configuration and not how many starts there were.
std::optional<RecordingAnalytics::Start> RecordingAnalytics::started() const {
  std::lock_guard lock(mutex_);
  return started_;
}

void RecordingAttribution::trackEvent(const std::string& token) {
  std::lock_guard lock(mutex_);
  events_.push_back(token);
}

void RecordingAttribution::trackAdRevenue(const AdRevenueRecord& record) {
  std::lock_guard lock(mutex_);
  revenues_.push_back(record);
}

std::vector<std::string> RecordingAttribution::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<AdRevenueRecord> RecordingAttribution::revenues() const {
  std::lock_guard lock(mutex_);
  return revenues_;
}

void RecordingNotifications::schedule(const LocalNotification& notification) {
  std::lock_guard lock(mutex_);
  scheduled_.push_back(notification);
  // Erasing before appending moves a rescheduled id to the end: scheduling ids 1, 2 and 1 again
  // leaves 2, 1 pending, while scheduled_ holds all three calls.
  std::erase_if(pending_, [&](const LocalNotification& n) { return n.id == notification.id; });
  pending_.push_back(notification);
}

void RecordingNotifications::cancelAll() {
  std::lock_guard lock(mutex_);
  // The history in scheduled_ stays, and the count below rises even when nothing was pending.
  pending_.clear();
  ++cancelAllCount_;
}

std::vector<LocalNotification> RecordingNotifications::pending() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

std::vector<LocalNotification> RecordingNotifications::scheduled() const {
  std::lock_guard lock(mutex_);
  return scheduled_;
}

int RecordingNotifications::cancelAllCount() const {
  std::lock_guard lock(mutex_);
  return cancelAllCount_;
}

void RecordingConsent::requestInfoUpdate(const ConsentRequest& request, ConsentCallback done) {
  // The error is copied out under the lock and handed over after its release: the mutex is not
  // recursive, so a callback that calls status() or another method here would otherwise block
  // itself.
  std::optional<std::string> error;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    error = updateError_;
  }
  if (done) done(error);
}

ConsentStatus RecordingConsent::status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

void RecordingConsent::loadAndShowFormIfRequired(ConsentCallback done) {
  std::optional<std::string> error;
  {
    std::lock_guard lock(mutex_);
    // In any other status, Unknown included, no form is counted and the callback gets no error,
    // even if formError_ is set. With an error the status stays Required, so the next call shows
    // the form again.
    if (status_ == ConsentStatus::Required) {
      ++formsShown_;
      error = formError_;
      if (!error) status_ = afterForm_;
    }
  }
  if (done) done(error);
}

void RecordingConsent::showPrivacyOptionsForm(ConsentCallback done) {
  std::optional<std::string> error;
  {
    std::lock_guard lock(mutex_);
    // Counts a form whatever the status is and leaves the status alone, but shares the counter and
    // the error with loadAndShowFormIfRequired.
    ++formsShown_;
    error = formError_;
  }
  if (done) done(error);
}

void RecordingConsent::setStatus(ConsentStatus status) {
  std::lock_guard lock(mutex_);
  status_ = status;
}
void RecordingConsent::setStatusAfterForm(ConsentStatus status) {
  std::lock_guard lock(mutex_);
  afterForm_ = status;
}
void RecordingConsent::setUpdateError(std::optional<std::string> error) {
  std::lock_guard lock(mutex_);
  updateError_ = std::move(error);
}
void RecordingConsent::setFormError(std::optional<std::string> error) {
  std::lock_guard lock(mutex_);
  formError_ = std::move(error);
}
std::vector<ConsentRequest> RecordingConsent::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}
int RecordingConsent::formsShown() const {
  std::lock_guard lock(mutex_);
  return formsShown_;
}

}  // namespace tessalo::sdk
