// What a legacy clip does to the drawn model: key poses of the object's transforms along each clip,
// played as the Animation on the same object plays its clips by name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::ui {

class Animation;

// On the object that carries the Animation. Each track moves one transform (the object's own or a
// child's) through key poses; between keys the pose is interpolated linearly. While a clip with
// tracks plays, its tracks set their transforms after the frame's updates; when it has run to its
// end the end pose stays, and a clip stopped half-way leaves the pose it had reached.
class ClipPoses final : public engine::Component {
 public:
  struct Key {
    float time = 0.0f;
    core::Vector3 position;  // local
    core::Vector3 euler;     // local, degrees
  };
  // `target` null means this object.
  void addTrack(const std::string& clip, engine::GameObject* target, std::vector<Key> keys);
  // Sets the transforms to the clip's pose at `time` now (a model's rest pose at build time).
  void pose(const std::string& clip, float time);
  // The clip whose pose the model shows, empty before any.
  const std::string& shown() const { return shown_; }

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  struct Track {
    engine::GameObject* target = nullptr;
    std::vector<Key> keys;
  };
  float endOf(const std::string& clip) const;
  Animation* animation_ = nullptr;
  std::map<std::string, std::vector<Track>> tracks_;
  std::string shown_;
  float shownTime_ = 0.0f;
};

}  // namespace tessalo::ui
