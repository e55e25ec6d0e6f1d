// Key poses sampled from the playing legacy clip.
#include "platform/ui/clip_poses.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/legacy_animation.hpp"

namespace tessalo::ui {

namespace {

// Poses transforms from key tracks stored by clip name. After the frame's updates, lateUpdate asks
// the Animation which clip plays and passes its time to pose, which blends the two surrounding
// keys and remembers the clip and time. That memory lets a later frame tell a clip that ran out
// from one stopped half-way.
core::Vector3 mix(core::Vector3 a, core::Vector3 b, float t) { return a + (b - a) * t; }

}  // namespace

void ClipPoses::addTrack(const std::string& clip, engine::GameObject* target, std::vector<Key> keys) {
  // pose scans the keys in time order and endOf takes the last one as the end, so both rely on
  // this sort.
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  tracks_[clip].push_back({target ? target : gameObject(), std::move(keys)});
}

float ClipPoses::endOf(const std::string& clip) const {
  float end = 0.0f;
  auto it = tracks_.find(clip);
  if (it == tracks_.end()) return end;
  for (const Track& t : it->second)
    if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
  return end;
}

void ClipPoses::pose(const std::string& clip, float time) {
  auto it = tracks_.find(clip);
  if (it == tracks_.end()) return;
  shown_ = clip;
  shownTime_ = time;
  for (const Track& track : it->second) {
    if (track.keys.empty() || !track.target) continue;
    const Key* before = &track.keys.front();
    const Key* after = before;
    // With keys at 0, 1 and 2, time 1.5 picks 1 and 2 and t is 0.5. Before the first key or after
    // the last, both pointers meet on that key, so its pose is held.
    for (const Key& k : track.keys) {
      if (k.time <= time) before = &k;
      if (k.time >= time) {
        after = &k;
        break;
      }
      after = &k;
    }
    const float span = after->time - before->time;
    const float t = span > 0.0f ? std::clamp((time - before->time) / span, 0.0f, 1.0f) : 0.0f;
    engine::Transform* tr = track.target->transform();
    tr->setLocalPosition(mix(before->position, after->position, t));
    // Angles blend as plain numbers, not by the shortest turn: halfway from 350 to 10 is 180.
    tr->setLocalEulerAngles(mix(before->euler, after->euler, t));
  }
}

void ClipPoses::start() { animation_ = getComponent<Animation>(); }

void ClipPoses::lateUpdate() {
  if (!animation_) return;
  for (const auto& [clip, tracks] : tracks_) {
    if (animation_->isPlaying(clip)) {
      pose(clip, animation_->time(clip));
      return;
    }
  }
  // The shown clip stopped since the last frame: ran out (its end pose) or was stopped (its pose stays).
  if (!shown_.empty() && shownTime_ < endOf(shown_)) {
    // The last sampled time falls short of the end, so one and a half frames of play are allowed
    // for. With an end at 1 and a frame of 0.04 at speed 1, 0.95 reaches 1.01 and snaps to the end
    // pose; 0.5 reaches 0.56 and stays.
    const float reach = shownTime_ + engine::Time::deltaTime() * animation_->speed(shown_) * 1.5f;
    if (reach >= endOf(shown_)) pose(shown_, endOf(shown_));
  }
}

}  // namespace tessalo::ui
