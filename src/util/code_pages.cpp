#include "util/code_pages.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "util/code_pages_in_place.h"

namespace vrk1 {
namespace {

// Upper halves (bytes 128..255) of the two code pages as Unicode code points.
constexpr std::array<char32_t, 128> kCp850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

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

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at pos; malformed bytes decode as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    if (pos >= s.size() || (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[pos++]) & 0x3F);
  }
  return cp;
}

template <typename ToUnicode>
std::string FromUtf8(std::string_view utf8, ToUnicode toUnicode) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, pos);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    char byte = '?';
    for (int b = 128; b < 256; ++b) {
      if (toUnicode(static_cast<unsigned char>(b)) == cp) {
        byte = static_cast<char>(b);
        break;
      }
    }
    out += byte;
  }
  return out;
}

template <typename ToUnicode>
std::string ToUtf8(std::string_view bytes, ToUnicode toUnicode) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) AppendUtf8(out, toUnicode(static_cast<unsigned char>(c)));
  return out;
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

char32_t Cp850ToUnicode(unsigned char byte) {
  return byte < 128 ? char32_t{byte} : kCp850High[byte - 128];
}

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

std::string Utf8ToCp850(std::string_view utf8) {
  return FromUtf8(utf8, Cp850ToUnicode);
}
std::string Cp850ToUtf8(std::string_view oem) {
  return ToUtf8(oem, Cp850ToUnicode);
}
std::string Utf8ToCp1252(std::string_view utf8) {
  return FromUtf8(utf8, Cp1252ToUnicode);
}
std::string Cp1252ToUtf8(std::string_view ansi) {
  return ToUtf8(ansi, Cp1252ToUnicode);
}

}  // namespace vrk1
