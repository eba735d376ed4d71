#include "exchange/exchange_text.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

namespace vrk1 {
namespace {

constexpr int kSignificantDigits = 15;

bool Utf8Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

uint64_t Fnv1a(std::string_view text, uint64_t basis) {
  constexpr uint64_t kPrime = 0x100000001B3ULL;
  uint64_t hash = basis;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kPrime;
  }
  return hash;
}

}  // namespace

std::string ExchangeNumber(double x) {
  if (x == 0) return "0";  // also -0
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general,
                                    kSignificantDigits);
  return std::string(buffer, result.ptr);
}

std::string YamlQuoted(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::vector<std::string> WrapUtf8(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  while (text.size() > width) {
    size_t cut = text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) {
      cut = width;
      while (cut > 0 && Utf8Continuation(text[cut])) --cut;
    }
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  lines.emplace_back(text);
  return lines;
}

std::string MaterialsCounted(size_t count) {
  return std::to_string(count) + (count == 1 ? " Werkstoff" : " Werkstoffe");
}

std::string NameUuid(std::string_view text) {
  const uint64_t high = Fnv1a(text, 0xCBF29CE484222325ULL);
  const uint64_t low = Fnv1a(text, 0x84222325CBF29CE4ULL);
  // Version 8 in the 13th hex digit, variant 10 in the 17th.
  const uint64_t versioned = (high & ~0xF000ULL) | 0x8000ULL;
  const uint64_t variant = (low & ~(0xC000ULL << 48)) | (0x8000ULL << 48);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%08x-%04x-%04x-%04x-%012llx",
                static_cast<unsigned>(versioned >> 32),
                static_cast<unsigned>((versioned >> 16) & 0xFFFF),
                static_cast<unsigned>(versioned & 0xFFFF), static_cast<unsigned>(variant >> 48),
                static_cast<unsigned long long>(variant & 0xFFFFFFFFFFFFULL));
  return buffer;
}

}  // namespace vrk1
