#include "util/code_pages.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "util/code_pages_in_place.h"

namespace vrk1 {
namespace {

// Windows-1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D undefined; they keep the
// C1 control code points so that every byte survives a round trip through Unicode.
constexpr std::array<char32_t, 32> kCp1252C1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

struct ByteTables {
  std::array<unsigned char, 256> oemToAnsi{};
  std::array<unsigned char, 256> ansiToOem{};
};

ByteTables BuildByteTables() {
  ByteTables t;
  std::array<bool, 256> ansiTaken{};
  std::array<bool, 256> oemPaired{};
  for (int b = 0; b < 128; ++b) {
    t.oemToAnsi[b] = t.ansiToOem[b] = static_cast<unsigned char>(b);
  }
  // First pair the characters both code pages hold.
  for (int oem = 128; oem < 256; ++oem) {
    for (int ansi = 128; ansi < 256; ++ansi) {
      if (!ansiTaken[ansi] && Cp1252ToUnicode(ansi) == Cp850ToUnicode(oem)) {
        t.oemToAnsi[oem] = static_cast<unsigned char>(ansi);
        t.ansiToOem[ansi] = static_cast<unsigned char>(oem);
        ansiTaken[ansi] = oemPaired[oem] = true;
        break;
      }
    }
  }
  // Then the leftovers of each side, in ascending order.
  int ansi = 128;
  for (int oem = 128; oem < 256; ++oem) {
    if (oemPaired[oem]) continue;
    while (ansiTaken[ansi]) ++ansi;
    t.oemToAnsi[oem] = static_cast<unsigned char>(ansi);
    t.ansiToOem[ansi] = static_cast<unsigned char>(oem);
    ansiTaken[ansi] = true;
  }
  return t;
}

const ByteTables& Tables() {
  static const ByteTables tables = BuildByteTables();
  return tables;
}

// Both code pages are ASCII below 128 (the tables map those bytes to themselves), so
// eight bytes without a high bit are passed over at once.
void MapInPlace(char* data, size_t size, const std::array<unsigned char, 256>& table) {
  constexpr uint64_t kHighBits = 0x8080808080808080;
  auto* bytes = reinterpret_cast<unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + i, sizeof word);
    if ((word & kHighBits) == 0) continue;
    for (size_t k = i; k < i + 8; ++k) bytes[k] = table[bytes[k]];
  }
  for (; i < size; ++i) bytes[i] = table[bytes[i]];
}

std::string MapBytes(std::string_view in, const std::array<unsigned char, 256>& table) {
  std::string out(in);
  MapInPlace(out.data(), out.size(), table);
  return out;
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  return kCp1252C1[byte - 0x80];
}

unsigned char OemToAnsiByte(unsigned char byte) {
  return Tables().oemToAnsi[byte];
}
unsigned char AnsiToOemByte(unsigned char byte) {
  return Tables().ansiToOem[byte];
}
std::string OemToAnsi(std::string_view oem) {
  return MapBytes(oem, Tables().oemToAnsi);
}
std::string AnsiToOem(std::string_view ansi) {
  return MapBytes(ansi, Tables().ansiToOem);
}
void OemToAnsiInPlace(char* data, size_t size) {
  MapInPlace(data, size, Tables().oemToAnsi);
}
void AnsiToOemInPlace(char* data, size_t size) {
  MapInPlace(data, size, Tables().ansiToOem);
}

std::string Utf8ToCp1252(std::string_view utf8) {
  return Utf8ToCodePage(utf8, Cp1252ToUnicode);
}
std::string Cp1252ToUtf8(std::string_view ansi) {
  return CodePageToUtf8(ansi, Cp1252ToUnicode);
}

}  // namespace vrk1
