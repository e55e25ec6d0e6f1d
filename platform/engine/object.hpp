// The base of scene objects and components: an instance id and the liveness that weak handles read.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace tessalo::engine {

// Shared between an object and its handles. alive() turns false when the object is really destroyed
// (at the end of the frame in which destroy was asked); destroying() turns true when it is asked.
// Both live in one byte, so that usable() (alive and not asked to go) is a single read.
struct Liveness final {
  static constexpr std::uint8_t kGone = 1, kDestroying = 2;
  std::uint8_t state = 0;
  bool alive() const { return (state & kGone) == 0; }
  bool destroying() const { return (state & kDestroying) != 0; }
  bool usable() const { return state == 0; }
};

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the run, never reused.
  int instanceId() const { return instanceId_; }
  // True from the destroy request on, while the object still exists until the end of the frame.
  // Kept here as well as in the shared record, so the frame loops read it without leaving the object.
  bool isDestroying() const { return (skipBits_ & kDestroyingBit) != 0; }
  std::shared_ptr<const Liveness> liveness() const { return life_; }

  // The engine's own: the destroy request, and the real destroy, as handles and tweens read them.
  void markDestroying() {
    skipBits_ |= kDestroyingBit;
    life_->state |= Liveness::kDestroying;
  }
  void markGone() { life_->state |= Liveness::kGone; }

 protected:
  Object();

  // Every reason for the frame loops to pass this object by, in one byte that they test with one
  // read: the destroy request here, and the bits a subclass adds (a component not yet started...).
  static constexpr std::uint8_t kDestroyingBit = 1;
  std::uint8_t skipBits_ = 0;

 private:
  int instanceId_;
  std::shared_ptr<Liveness> life_;
};

// A weak handle to an object or component: reads as gone (null) once the object is destroyed.
// Main thread only.
template <class T>
class Handle final {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}           // NOLINT: a null handle reads naturally
  Handle(T* object) : ptr_(object) {  // NOLINT: handles are taken from raw pointers everywhere
    if (object) life_ = static_cast<const Object*>(object)->liveness();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(other.get()) {}  // NOLINT: upcasts are implicit

  T* get() const { return ptr_ && life_ && life_->alive() ? ptr_ : nullptr; }
  bool alive() const { return get() != nullptr; }
  // Alive and not asked to be destroyed.
  bool usable() const { return ptr_ && life_ && life_->usable(); }
  // The record this handle reads: a caller that has just found that same record usable may take
  // the object through unchecked() without reading it again.
  const Liveness* record() const { return life_.get(); }
  T* unchecked() const { return ptr_; }
  explicit operator bool() const { return alive(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }
  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<const Liveness> life_;
};

}  // namespace tessalo::engine
