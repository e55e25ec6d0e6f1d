// The desktop consent service and its dialog.
#include "platform/sdk/simulated_consent.hpp"

#include <atomic>

#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/main_queue.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::sdk {

// Simulates a consent flow in two steps: requestInfoUpdate() copies the configured status into
// this core, then loadAndShowFormIfRequired() acts on the stored value. The order matters, because
// before an update the status is Unknown and no form appears. A required consent goes from the
// worker to the main queue, where the dialog is built, and the player's tap goes back to the
// worker to call the callback. The status and choice are atomic because both threads touch them
// while callers may read them at any time.
struct SimulatedConsent::Core {
  std::shared_ptr<SdkWorker> worker = std::make_shared<SdkWorker>();
  std::shared_ptr<engine::MainQueue> mainQueue;
  std::atomic<ConsentStatus> status{ConsentStatus::Unknown};
  std::atomic<Choice> choice{Choice::None};
};

namespace {

// Above the ad placeholders: the form comes first.
constexpr int kDialogOrder = 31000;

// An update error, or none, and the status the settings give.
std::optional<std::string> configuredStatus(ConsentStatus& status) {
  const std::string text = app::Settings::global().getString("consent_status", "not_required");
  // The fallback comes first, so a misspelt value such as "requird" matches nothing below, logs
  // the warning and ends as NotRequired.
  status = ConsentStatus::NotRequired;
  if (text == "required") status = ConsentStatus::Required;
  if (text == "obtained") status = ConsentStatus::Obtained;
  if (text == "error") {
    status = ConsentStatus::Unknown;
    return std::string("the consent information could not be updated");
  }
  if (text != "not_required" && text != "required" && text != "obtained")
    core::Log::warning("[Sdk]unknown consent_status \"" + text + "\": consent taken as not required");
  return std::nullopt;
}

engine::GameObject* makeRect(const std::string& name, engine::GameObject* parent, core::Vector2 position,
                             core::Vector2 size) {
  engine::GameObject* object = engine::GameObject::create<ui::RectTransform>(name, parent);
  auto* rect = ui::RectTransform::of(object);
  rect->setSizeDelta(size);
  rect->setAnchoredPosition(position);
  return object;
}

ui::Text* addLabel(engine::GameObject* object, const std::string& text, int size, core::Color color) {
  auto* label = object->addComponent<ui::Text>();
  label->setText(text);
  label->fontSize = size;
  label->alignment = ui::TextAnchor::MiddleCenter;
  label->setColor(color);
  // Lets a tap on a button's text reach the button under it.
  label->raycastTarget = false;
  return label;
}

// Runs on the main thread, as it creates UI objects. The button handlers hold the core, so a
// choice can still be stored after the service is gone.
void showDialog(const std::shared_ptr<SimulatedConsent::Core>& core, ConsentCallback done) {
  engine::GameObject* root = engine::GameObject::create<ui::RectTransform>("ConsentForm");
  engine::GameObject::dontDestroyOnLoad(root);
  auto* canvas = root->addComponent<ui::Canvas>();
  canvas->renderMode = ui::RenderMode::ScreenSpaceOverlay;
  canvas->setSortingOrder(kDialogOrder);

  engine::GameObject* shade = engine::GameObject::create<ui::RectTransform>("Shade", root);
  auto* shadeRect = ui::RectTransform::of(shade);
  shadeRect->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  shadeRect->setSizeDelta({0.0f, 0.0f});
  auto* dim = shade->addComponent<ui::Image>();
  dim->setSprite("white");
  dim->setColor(core::Color(0.0f, 0.0f, 0.0f, 0.7f));  // also takes every tap meant for the game

  engine::GameObject* card = makeRect("Card", root, {0.0f, 0.0f}, {940.0f, 900.0f});
  auto* face = card->addComponent<ui::Image>();
  face->setSprite("white");
  face->setColor(core::Color(0.97f, 0.97f, 0.98f, 1.0f));
  const core::Color ink(0.12f, 0.12f, 0.16f, 1.0f);
  addLabel(makeRect("Title", card, {0.0f, 320.0f}, {860.0f, 120.0f}), "Your privacy", 64, ink);
  addLabel(makeRect("Body", card, {0.0f, 90.0f}, {860.0f, 300.0f}),
           "This game and its ad partners use data from this device to show and measure ads.", 40, ink);

  engine::Handle<engine::GameObject> dialog(root);
  // Captures by value because both buttons keep a copy long after this function has returned.
  const auto choose = [core, done, dialog](SimulatedConsent::Choice choice) {
    // The first tap decides; without this check a second one could overwrite the choice and call
    // `done` twice.
    if (core->choice.load() != SimulatedConsent::Choice::None) return;
    // Stored before the status, so a thread that sees the Obtained set below also finds the choice
    // that led to it.
    core->choice = choice;
    core->status = ConsentStatus::Obtained;  // a choice either way is a consent obtained
    if (dialog) engine::GameObject::destroy(dialog.get());
    // The tap arrives on the main thread, but the callback goes through the worker like the
    // service's other answers.
    core->worker->post(0.0, [done] {
      if (done) done(std::nullopt);
    });
  };
  struct ButtonSpec {
    const char* name;
    const char* text;
    float x;
    core::Color color;
    SimulatedConsent::Choice choice;
  };
  // The two positions lie 440 units apart and each button is 380 wide, which leaves a gap of 60
  // between them.
  const ButtonSpec buttons[] = {
      {"Decline", "Decline", -220.0f, core::Color(0.82f, 0.84f, 0.88f, 1.0f),
       SimulatedConsent::Choice::Declined},
      {"Accept", "Accept", 220.0f, core::Color(0.25f, 0.55f, 0.95f, 1.0f),
       SimulatedConsent::Choice::Accepted},
  };
  for (const ButtonSpec& spec : buttons) {
    engine::GameObject* object = makeRect(spec.name, card, {spec.x, -300.0f}, {380.0f, 150.0f});
    auto* image = object->addComponent<ui::Image>();
    image->setSprite("white");
    image->setColor(spec.color);
    auto* button = object->addComponent<ui::Button>();
    addLabel(makeRect("Text", object, {0.0f, 0.0f}, {380.0f, 150.0f}), spec.text, 52,
             spec.choice == SimulatedConsent::Choice::Accepted ? core::Color(1.0f, 1.0f, 1.0f, 1.0f) : ink);
    // Copied out of the array, which is gone by the time the button is clicked.
    const SimulatedConsent::Choice choice = spec.choice;
    button->onClick += [choose, choice] { choose(choice); };
  }
}

}  // namespace

SimulatedConsent::SimulatedConsent(std::shared_ptr<engine::MainQueue> mainQueue)
    : core_(std::make_shared<Core>()) {
  core_->mainQueue = std::move(mainQueue);
}

SimulatedConsent::~SimulatedConsent() = default;

ConsentStatus SimulatedConsent::status() const {
  return core_->status.load();
}

SimulatedConsent::Choice SimulatedConsent::choice() const {
  return core_->choice.load();
}

bool SimulatedConsent::waitIdle() {
  return core_->worker->waitIdle();
}

void SimulatedConsent::requestInfoUpdate(const ConsentRequest&, ConsentCallback done) {
  // The task holds the core weakly, so a pending update does not keep a destroyed service's state
  // alive; in that case `done` is not called.
  std::weak_ptr<Core> weak = core_;
  core_->worker->post(0.0, [weak, done = std::move(done)] {
    auto core = weak.lock();
    if (!core) return;
    ConsentStatus status = ConsentStatus::Unknown;
    const std::optional<std::string> error = configuredStatus(status);
    // Stored before the callback, so `done` can call status() and get the new value. A failed
    // update stores Unknown along with its error.
    core->status = status;
    if (done) done(error);
  });
}

void SimulatedConsent::loadAndShowFormIfRequired(ConsentCallback done) {
  std::weak_ptr<Core> weak = core_;
  core_->worker->post(0.0, [weak, done = std::move(done)] {
    auto core = weak.lock();
    if (!core) return;
    // Read when the task runs, not when the method is called. NotRequired, Obtained and Unknown
    // all finish here without a form or an error.
    if (core->status.load() != ConsentStatus::Required) {
      if (done) done(std::nullopt);
      return;
    }
    // With no main thread to draw on, nobody can be asked: consent counts as obtained while
    // choice() stays None.
    if (!core->mainQueue) {
      core->status = ConsentStatus::Obtained;
      if (done) done(std::nullopt);
      return;
    }
    // Here the core is captured strongly, because the dialog must have somewhere to record the
    // choice.
    core->mainQueue->post([core, done] { showDialog(core, done); });
  });
}

void SimulatedConsent::showPrivacyOptionsForm(ConsentCallback done) {
  // Reports success without opening a form, and leaves the status and choice as they were.
  core_->worker->post(0.0, [done = std::move(done)] {
    if (done) done(std::nullopt);
  });
}

}  // namespace tessalo::sdk
