#pragma once
// The one place the program reads the calendar: the local date and time now. Whatever
// stamps a table, a drawing or a report with today asks a Clock; the operating system's
// is SystemClock(), and a test that needs a fixed day hands a FixedClock to the object it
// tests (leveldb's Env::NowMicros). File times are the file system's, not the calendar's.
#include <ctime>

namespace vrk1::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // The local calendar time now (std::tm's fields: years since 1900, months from 0).
  virtual std::tm LocalNow() const = 0;
};

// The operating system's clock, in the process's time zone.
const Clock& SystemClock();

// A clock that always answers the time it was given.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(const std::tm& time) : time_(time) {}
  std::tm LocalNow() const override { return time_; }

 private:
  std::tm time_;
};

}  // namespace vrk1::platform
