#include "util/platform/clock.h"

namespace vrk1::platform {
namespace {

class OperatingSystemClock final : public Clock {
 public:
  std::tm LocalNow() const override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
  }
};

}  // namespace

const Clock& SystemClock() {
  static const OperatingSystemClock clock;
  return clock;
}

}  // namespace vrk1::platform
