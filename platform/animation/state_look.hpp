// The stand-in for animation clips that a person sees: for each state of an animator, a pose of one
// part of a model (held offset and turn, a back-and-forth swing and bob) and a flash of its meshes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::render {
class MeshRenderer;
struct Material;
}  // namespace tessalo::render

namespace tessalo::ui {
class Animator;
}

namespace tessalo::animation {

struct StatePose final {
  core::Vector3 offset{};  // added to the part's rest position, reached over `blend` seconds
  core::Vector3 turn{};    // degrees added to its rest rotation, the same way
  core::Vector3 swing{};   // degrees of a back-and-forth about each axis, once per `cycle`
  core::Vector3 bob{};     // units of a back-and-forth move, once per `cycle` (twice as fast as the swing)
  float cycle = 1.0f;
  float blend = 0.12f;
  // Meshes take this colour on entering the state and fade back over `flashTime`.
  std::optional<core::Color> flash;
  float flashTime = 0.25f;
};

// Put it on the model's root; `part` is the moved child (its rest pose is read when first enabled).
// It runs after the updates, so an animator's state change of this frame shows at once. States with
// no pose bring the part back to rest.
class StateLook final : public engine::Component {
 public:
  ui::Animator* animator = nullptr;  // none: the one on this object
  engine::Transform* part = nullptr; // none: the first child
  void setPose(const std::string& state, StatePose pose);

  // A flash of the part's meshes now, whatever the state (a hit).
  void flash(core::Color color, float seconds);
  // The colour the part's first mesh shows now (tests and diagnostics).
  core::Color shownColor() const;
  const std::string& shownState() const { return shown_; }

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  void collectRenderers();
  std::map<std::string, StatePose> poses_;
  std::string shown_;
  float stateTime_ = 0.0f;
  bool rested_ = false;
  core::Vector3 restPosition_{};
  core::Vector3 restEuler_{};
  core::Vector3 offsetNow_{};
  core::Vector3 turnNow_{};
  struct Tinted {
    render::MeshRenderer* renderer;
    core::Color rest;
  };
  std::vector<Tinted> tinted_;
  core::Color flashColor_{};
  float flashLeft_ = 0.0f;
  float flashLength_ = 0.0f;
  bool flashFresh_ = false;
};

}  // namespace tessalo::animation
