// One answer slot: a dark or light tile with the letter it shows once revealed.
#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::ui {
class Image;
class Text;
}  // namespace tessalo::ui

namespace tessalo::puzzle {

class ImageComplete final : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Pre_ImageComplete";
  // The dark and the light slot sprites, by name.
  std::string imageBlack = "slot_dark";
  std::string imageWhite = "slot";
  engine::Handle<ui::Image> image;                  // the tile
  engine::Handle<engine::GameObject> textComplete;  // the letter text and its "TextComplete" clip

  void SetTextComplete(const std::string& s);
  bool HasText() const;
  std::string GetText() const;
  void SetWhite();
  void SetBlack();
  void SetColor(core::Color color);
  void DestroyCompelete();
  bool IsWhite() const { return white_; }

 protected:
  void awake() override;

 private:
  ui::Text* letter() const;
  bool white_ = false;
};

}  // namespace tessalo::puzzle
