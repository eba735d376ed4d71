#pragma once
// What a piece of work in the core libraries answers: done, cancelled by the user, or
// failed. The message of a failure is the one the user was shown through the prompts,
// where it happened, so the command that started the work only decides what follows
// (the window's next step, a batch run's exit code), never reports it twice.
#include <optional>
#include <string>
#include <utility>

#include "util/broken_promise.h"

namespace vrk1 {

class [[nodiscard]] Outcome {
 public:
  enum class Kind { kDone, kCancelled, kFailed };

  Outcome() = default;
  static Outcome Done() { return Outcome(); }
  static Outcome Cancelled() { return Outcome(Kind::kCancelled, {}, 0); }
  static Outcome Failed(std::string message = {}, int code = 0) {
    return Outcome(Kind::kFailed, std::move(message), code);
  }

  bool IsDone() const { return kind_ == Kind::kDone; }
  bool IsCancelled() const { return kind_ == Kind::kCancelled; }
  bool IsFailed() const { return kind_ == Kind::kFailed; }
  explicit operator bool() const { return IsDone(); }
  const std::string& Message() const { return message_; }
  int Code() const { return code_; }

 private:
  Outcome(Kind kind, std::string message, int code)
      : kind_(kind), message_(std::move(message)), code_(code) {}

  Kind kind_ = Kind::kDone;
  std::string message_;
  int code_ = 0;
};

// A value, or the outcome that kept the work from giving one.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}             // NOLINT(google-explicit-constructor)
  Result(Outcome outcome) : outcome_(std::move(outcome)) {  // NOLINT(google-explicit-constructor)
    VRK1_EXPECTS(!outcome_.IsDone(), "a result without a value says why");
  }

  bool IsDone() const { return value_.has_value(); }
  explicit operator bool() const { return IsDone(); }
  const T& operator*() const& { return *value_; }
  T& operator*() & { return *value_; }
  T&& operator*() && { return std::move(*value_); }
  const T* operator->() const { return &*value_; }
  const Outcome& What() const { return outcome_; }

 private:
  std::optional<T> value_;
  Outcome outcome_;
};

}  // namespace vrk1
