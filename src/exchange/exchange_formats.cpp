#include "exchange/exchange_formats.h"

#include "util/strings.h"

namespace vrk1 {

const ExchangeFormatInfo& FormatInfo(ExchangeFormat format) {
  for (const ExchangeFormatInfo& info : kExchangeFormats) {
    if (info.format == format) return info;
  }
  return kExchangeFormats.front();
}

std::optional<ExchangeFormat> FormatFromKey(std::string_view key) {
  const std::string lower = Lower(std::string(TrimView(key)));
  for (const ExchangeFormatInfo& info : kExchangeFormats) {
    if (lower == info.key) return info.format;
  }
  return std::nullopt;
}

}  // namespace vrk1
