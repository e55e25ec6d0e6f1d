// One flying letter: a found word's letter on its curve into an answer slot, or a bonus word's
// letter on its way to the bonus-word button.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::ui {
class RectTransform;
class Text;
}  // namespace tessalo::ui

namespace tessalo::puzzle {

// Lives on the flying-letter template (kTemplatePath), created under the animation layer; it
// destroys itself after its flight and destroy delay.
class TextMove final : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Pre_TextMove";

  TextMove();
  ~TextMove() override;

  engine::Handle<ui::RectTransform> rectTransform;
  engine::Handle<ui::Text> text;

  void SetParent(engine::GameObject* parent);
  // Takes the given world rotation (degrees about the view axis).
  void SetRotate(float rotate);
  // size: start and end height in canvas units; p: the quadratic curve's three world points.
  void Move(const std::string& letter, std::array<float, 2> size, std::array<core::Vector3, 3> p,
            float duration, float destroyDelay, std::function<void()> onComplete);
  // The falling exit: spins and drops off screen.
  void Remove(const std::string& letter, float size, core::Vector3 position, core::Color color);
  void AccelerateMove(core::Vector3 speed, core::Vector3 acce, float duration);

 protected:
  void awake() override;

 private:
  engine::Routine Flight(std::array<core::Vector3, 3> p, float duration, float destroyDelay,
                         std::function<void()> onComplete);
  engine::Routine Fall(core::Vector3 speed, core::Vector3 acce, float duration);
  float ownHeight() const;
};

}  // namespace tessalo::puzzle
