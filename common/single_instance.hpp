// The base of a scene-wide single component: one static Instance per derived type.
#pragma once

namespace tessalo::common {

// The derived component stores itself in Instance when it is created and should clear it when it is
// destroyed (tests reset it between cases). Nothing here is virtual.
template <class T>
class SingleInstance {
 public:
  static inline T* Instance = nullptr;

 protected:
  SingleInstance() = default;
  ~SingleInstance() = default;
};

}  // namespace tessalo::common
