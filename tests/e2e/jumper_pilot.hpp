// A player of the jumper who knows the generator's seed: it plays the program's own timeline in this
// process (the menu's first frame, the tap on "Play", the scene, every 1/60 s frame on the same 2D
// world) and steers by tilt toward the next platform above, then away from every platform once it has
// climbed enough, until the game ends. What it tilted, and when, becomes a script that the program
// replays: the same draws and the same steps give the same game, so the program climbs as it did.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "arcade/jumper/data_manager.hpp"
#include "arcade/jumper/jumper_menus.hpp"
#include "arcade/jumper/jumper_play.hpp"
#include "arcade/jumper/jumper_scenes.hpp"
#include "platform/app/settings.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics2d/edge_collider2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/physics2d/world.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/storage/private_folder.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/font_metrics.hpp"
#include "platform/ui/ui_query.hpp"

namespace tessalo::e2e {

struct PilotRun final {
  std::string script;        // "tap-text Play", then the waits and tilts up to the game's end
  int climbed = 0;           // platforms climbed as the controller counts them
  int score = 0;
  bool ended = false;        // the game ended within the run
  std::string why;           // what went wrong, when something did
};

class JumperPilot final {
 public:
  // `settingsJson` as the program gets it (the seed must be in it); `climbGoal` platforms before it
  // steers away; at most `seconds` of the run.
  static PilotRun fly(const std::string& settingsJson, const std::filesystem::path& dataDir, int climbGoal,
                      double seconds) {
    JumperPilot pilot(settingsJson, dataDir);
    return pilot.run(climbGoal, seconds);
  }

 private:
  static constexpr double kStep = 1.0 / 60.0;  // the headless tick

  JumperPilot(const std::string& settingsJson, const std::filesystem::path& dataDir) {
    storage::PrivateFolder::setCurrent(dataDir);
    arcade::jumper::Data_Manager::reset();
    settingsRead_ = app::Settings::global().loadText(settingsJson).ok();
    engine_ = std::make_unique<engine::Engine>();
    world_ = std::make_unique<physics2d::World>(*engine_);
    using arcade::jumper::kReferenceHeight;
    using arcade::jumper::kReferenceWidth;
    engine::Screen::setSize(kReferenceWidth, kReferenceHeight);
    engine::Screen::setReference({kReferenceWidth, kReferenceHeight});
    input::Input::instance().reset();
    input::Input::instance().setScreenSize(kReferenceWidth, kReferenceHeight);
    input::Input::instance().setReferenceSize(kReferenceWidth, kReferenceHeight);
    ui::EventSystem::reset();
    ui::installInputStage(*engine_);
    fonts_ = std::make_unique<sdl::TtfFonts>(std::filesystem::path(TESSALO_RESOURCE_DIR) / "fonts");
    ui::FontMetrics::setCurrent(fonts_.get());
    audio::AudioSystem::instance().setSoundFolder(std::filesystem::path(TESSALO_RESOURCE_DIR) / "sounds");
    arcade::jumper::registerJumperScenes(engine_->registry());
    engine::SceneManager::loadScene("Main_Menu");
  }

 public:
  ~JumperPilot() {
    world_.reset();
    engine_.reset();
    ui::FontMetrics::setCurrent(nullptr);
    input::Input::instance().reset();
    (void)app::Settings::global().loadText("{}");
    arcade::jumper::Data_Manager::reset();
    arcade::jumper::Submit_Score::Url = arcade::jumper::Submit_Score::kPlaceholderUrl;
  }

 private:
  struct Plank final {
    float x = 0.0f, top = 0.0f, halfWidth = 0.8f;
    const arcade::jumper::Platform_Blue* sweeping = nullptr;
  };

  PilotRun run(int climbGoal, double seconds) {
    PilotRun out;
    if (!settingsRead_) {
      out.why = "the settings do not read";
      return out;
    }
    std::ostringstream script;
    script << "tap-text Play\n";
    long long commandTick = 3;  // the script's next command runs at this tick
    float tilt = 0.0f;
    const long long lastTick = static_cast<long long>(seconds / kStep);
    for (long long tick = 0; tick < lastTick; ++tick) {
      // The program's script hook, before the frame of this tick.
      if (tick == 1) {
        const auto play = ui::findTapTarget("Play");
        if (!play) {
          out.why = "no Play button on the menu";
          return out;
        }
        playAt_ = play->referenceCentre;
        input::Input::instance().pressReference(playAt_);
      } else if (tick == 2) {
        input::Input::instance().releaseReference(playAt_);
      } else if (tick >= 3) {
        if (controller() != nullptr && controller()->Game_Over) {
          out.ended = true;
          out.climbed = controller()->platformsClimbed();
          out.score = controller()->Score;
          // Past the camera's drop and the game-over screen's entry, then the run goes on.
          script << wait(tick + 6 * 60 - commandTick);
          out.script = script.str();
          return out;
        }
        const float wanted = steer(climbGoal);
        if (wanted != tilt) {
          if (tick > commandTick) script << wait(tick - commandTick);
          script << "tilt " << wanted << " 0\n";
          commandTick = tick;
          tilt = wanted;
          input::Input::instance().setTilt({tilt, 0.0f});
        }
      }
      engine_->step(kStep);
    }
    out.why = "the game did not end in " + std::to_string(seconds) + " s";
    return out;
  }

  // A wait of exactly `ticks` frames for the script driver.
  static std::string wait(long long ticks) {
    if (ticks <= 0) return {};
    const double s = std::floor(static_cast<double>(ticks) * kStep * 1e10) / 1e10;
    std::ostringstream line;
    line.precision(12);
    line << "wait " << s << "\n";
    return line.str();
  }

  arcade::jumper::Game_Controller* controller() const {
    engine::GameObject* host = engine::GameObject::find("Game_Controller");
    return host ? host->getComponent<arcade::jumper::Game_Controller>() : nullptr;
  }

  std::vector<Plank> planks() const {
    std::vector<Plank> out;
    for (auto* p : engine::GameObject::findObjectsOfType<arcade::jumper::Platform>()) {
      engine::GameObject* o = p->gameObject();
      auto* edge = o->getComponent<physics2d::EdgeCollider2D>();
      if (!o->activeInHierarchy() || edge == nullptr || !edge->enabled() || edge->pointCount() < 2) continue;
      const core::Vector3 at = o->transform()->position();
      Plank plank;
      plank.x = at.x;
      plank.top = at.y + edge->points()[0].y;
      plank.halfWidth = std::abs(edge->points()[1].x - edge->points()[0].x) / 2.0f;
      plank.sweeping = o->getComponent<arcade::jumper::Platform_Blue>();
      out.push_back(plank);
    }
    return out;
  }

  // Where a sweeping plank will be after `steps` physics steps (0.1 a step, turning at the margins).
  static float sweptX(const arcade::jumper::Platform_Blue& blue, float x, float L, int steps) {
    bool right = blue.To_Right;
    for (int i = 0; i < steps; ++i) {
      if (right) {
        if (x < -L - blue.Offset) x += 0.1f;
        else right = false;
      } else {
        if (x > L + blue.Offset) x -= 0.1f;
        else right = true;
      }
    }
    return x;
  }

  // The shortest way from `from` to `to` across the wrapping edges.
  static float wrapDelta(float from, float to, float L) {
    const float span = 1.0f - 2.0f * L;
    float d = std::fmod(to - from, span);
    if (d > span / 2.0f) d -= span;
    if (d < -span / 2.0f) d += span;
    return d;
  }

  float steer(int climbGoal) {
    engine::GameObject* player = engine::GameObject::find("Doodler");
    arcade::jumper::Game_Controller* c = controller();
    if (player == nullptr || c == nullptr) return 0.0f;
    auto* body = player->getComponent<physics2d::Rigidbody2D>();
    const float g = -world_->gravity().y * body->gravityScale();
    const core::Vector2 p = body->position();
    const core::Vector2 v = body->velocity();
    const float feet = p.y - 0.25f;
    const float L = arcade::jumper::lowerLeftOfView().x;
    if (v.y > 0.0f && lastVy_ <= 0.0f) landedTop_ = feet;
    lastVy_ = v.y;
    const std::vector<Plank> all = planks();

    if (c->platformsClimbed() >= climbGoal) {
      // Away from every plank below: the widest gap, and through it.
      const float bottom = c->Get_DestroyDistance() + engine::GameObject::find("Main Camera")->transform()->position().y;
      float bestX = p.x, bestGap = -1.0f;
      for (int i = 0; i < 40; ++i) {
        const float x = (L - 0.5f) + (1.0f - 2.0f * L) * static_cast<float>(i) / 40.0f;
        float gap = 100.0f;
        for (const Plank& k : all) {
          if (k.top > feet || k.top < bottom) continue;
          gap = std::min(gap, std::abs(wrapDelta(x, k.x, L)) - k.halfWidth);
        }
        if (gap > bestGap) {
          bestGap = gap;
          bestX = x;
        }
      }
      return quantize(wrapDelta(p.x, bestX, L) * 4.0f / 10.0f);
    }

    // The lowest plank above the last landing that this jump reaches.
    const float apex = feet + (v.y > 0.0f ? v.y * v.y / (2.0f * g) : 0.0f);
    const Plank* target = nullptr;
    float targetTime = 0.0f;
    for (const Plank& k : all) {
      if (k.top <= landedTop_ + 0.3f || k.top + 0.15f > apex) continue;
      const float disc = v.y * v.y - 2.0f * g * (k.top - feet);
      if (disc < 0.0f) continue;
      const float t = (v.y + std::sqrt(disc)) / g;
      const float x = k.sweeping ? sweptX(*k.sweeping, k.x, L, static_cast<int>(t / 0.02f)) : k.x;
      if (std::abs(wrapDelta(p.x, x, L)) > 9.0f * t + k.halfWidth) continue;
      if (target == nullptr || k.top < target->top) {
        target = &k;
        targetTime = t;
      }
    }
    if (target == nullptr) return quantize(0.0f);
    const float x = target->sweeping
                        ? sweptX(*target->sweeping, target->x, L, static_cast<int>(targetTime / 0.02f))
                        : target->x;
    return quantize(wrapDelta(p.x, x, L) / std::max(targetTime, 0.05f) / 10.0f);
  }

  static float quantize(float tilt) {
    return std::round(std::clamp(tilt, -1.0f, 1.0f) * 20.0f) / 20.0f;
  }

  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<physics2d::World> world_;
  std::unique_ptr<sdl::TtfFonts> fonts_;
  bool settingsRead_ = false;
  core::Vector2 playAt_;
  float landedTop_ = -1e9f;
  float lastVy_ = 0.0f;
};

}  // namespace tessalo::e2e
