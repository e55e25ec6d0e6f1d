// The one way our functions report failure: a result that holds a value or an error text.
#pragma once

#include <cassert>
#include <string>
#include <type_traits>
#include <utility>

namespace tessalo::core {

// No failure kinds: the error text says what went wrong.
struct NoCode final {
  constexpr bool operator==(const NoCode&) const = default;
};

// What a failing function returns: `return core::fail("cannot open " + name);`, or with a kind for callers
// that act on it: `return core::fail(HttpError::Timeout, "timed out after 30 s");`.
template <class Code = NoCode>
struct Failure final {
  std::string error;
  Code code{};
};

inline Failure<> fail(std::string error) {
  return {std::move(error), {}};
}
template <class Code>
Failure<Code> fail(Code code, std::string error) {
  return {std::move(error), code};
}

// A value, or the reason there is none. Must be looked at ([[nodiscard]]); reads like std::optional
// (`if (!r)`, `*r`, `r->`), with error() for the log line and code() for the kind. An error text is never
// empty, so a failure cannot pass for success in a log. Reading the value of a failure is a bug: it
// asserts in debug builds and gives a default-made value otherwise.
template <class T, class Code = NoCode>
class [[nodiscard]] Result final {
  static_assert(std::is_default_constructible_v<T>, "a result's value must have a safe default");

 public:
  Result(T value) : value_(std::move(value)), ok_(true) {}  // NOLINT: a value converts, as with optional
  Result(Failure<Code> failure)                             // NOLINT: so does a failure
      : error_(failure.error.empty() ? "failed" : std::move(failure.error)), code_(failure.code) {}

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // Empty when ok.
  const std::string& error() const { return error_; }
  // Code{} when ok.
  Code code() const { return code_; }

  const T& value() const& {
    assert(ok_ && "value() of a failed result");
    return value_;
  }
  T& value() & {
    assert(ok_ && "value() of a failed result");
    return value_;
  }
  T&& value() && {
    assert(ok_ && "value() of a failed result");
    return std::move(value_);
  }
  template <class U>
  T valueOr(U&& fallback) const& {
    return ok_ ? value_ : static_cast<T>(std::forward<U>(fallback));
  }
  template <class U>
  T valueOr(U&& fallback) && {
    return ok_ ? std::move(value_) : static_cast<T>(std::forward<U>(fallback));
  }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }
  // Equal to a value when ok and holding an equal one, as std::optional compares.
  template <class U>
  requires(!std::is_same_v<std::remove_cvref_t<U>, Result>) && requires(const T& t, const U& u) { t == u; }
  friend bool operator==(const Result& r, const U& v) { return r.ok_ && r.value_ == v; }

 private:
  T value_{};
  std::string error_;
  Code code_{};
  bool ok_ = false;
};

// Success, or the reason for a failure, for functions with nothing to give back. `return {};` succeeds.
template <class Code>
class [[nodiscard]] Result<void, Code> final {
 public:
  Result() = default;
  Result(Failure<Code> failure)  // NOLINT: a failure converts
      : error_(failure.error.empty() ? "failed" : std::move(failure.error)),
        code_(failure.code),
        ok_(false) {}

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& error() const { return error_; }
  Code code() const { return code_; }

 private:
  std::string error_;
  Code code_{};
  bool ok_ = true;
};

using Status = Result<void>;

}  // namespace tessalo::core
