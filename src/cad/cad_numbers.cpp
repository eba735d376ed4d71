#include "cad/cad_numbers.h"

#include <algorithm>
#include <cmath>

#include "graphics/cad_pens.h"
#include "util/number_format.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

constexpr int kMinDecimals = 1;
constexpr int kMaxDecimals = 32;
constexpr int kConfiguredLayers = 5;

}  // namespace

std::string DxfReal(const Settings& settings, double x, bool comma) {
  // The configured decimals as they stand: the decimal places setting of the screen
  // does not shift them. The significant-digit width never exceeds the digits the
  // fixed text has, so width 0 gives the same text without computing it.
  NumberSettings plain;
  plain.DecimalMark = comma ? 2 : 1;
  return FormatFixed(plain, 0, std::clamp(settings.dxfDecimals, kMinDecimals, kMaxDecimals), x);
}

bool WritableNumber(double x) {
  return std::isfinite(x) && std::fabs(x) <= kMaxFileNumber;
}

std::string DxfShortReal(const Settings& settings, double x) {
  NumberSettings pointed = settings.numbers;
  pointed.DecimalMark = 1;
  return FormatSig(pointed, x);
}

std::string DxfLayerName(const Settings& settings, int pen) {
  if (pen >= 1 && pen <= kConfiguredLayers && !settings.cadLayers[pen - 1].name.empty()) {
    return settings.cadLayers[pen - 1].name;
  }
  return std::to_string(pen);
}

int PenOfLayerName(const Settings& settings, std::string_view name) {
  for (int pen = 1; pen <= kConfiguredLayers; ++pen) {
    if (name == DxfLayerName(settings, pen)) return pen;
  }
  const int64_t n = ParseInt(name);
  if (n < 0) return 0;
  return FoldPen(static_cast<int>(n >= kPenCount ? kFirstConfiguredPen + n % 16 : n));
}

}  // namespace vrk1
