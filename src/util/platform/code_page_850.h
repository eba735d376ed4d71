#pragma once
// Code page 850, the program's OEM set, against Unicode, and the UTF-8 coding that every
// single-byte code page shares. The file-name edge (file_system_names.h) and the letters
// of the code page (oem_letters.h) derive from this table, and so do the conversions above
// the platform (util/code_pages.h): it lives here because the platform converts names
// itself, as the original's OemToChar was a call into the operating system.
//
// Like the letters and the I/O result codes, it stays in namespace vrk1: it is vocabulary
// every layer speaks, not a call into the operating system.
#include <cstddef>
#include <string>
#include <string_view>

namespace vrk1 {

// Unicode code point of a code page 850 byte.
char32_t Cp850ToUnicode(unsigned char byte);

// UTF-8 <-> code page 850 texts. Characters the code page lacks become '?'.
std::string Utf8ToCp850(std::string_view utf8);
std::string Cp850ToUtf8(std::string_view oem);

// The UTF-8 coding of one code point, and the decoding of the sequence at pos (moved past
// it); malformed bytes decode as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
char32_t NextUtf8CodePoint(std::string_view utf8, size_t& pos);

// UTF-8 <-> a single-byte code page that is ASCII below 128, given by its byte -> code
// point function. Characters the code page lacks become '?'.
template <typename ToUnicode>
std::string Utf8ToCodePage(std::string_view utf8, ToUnicode toUnicode) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = NextUtf8CodePoint(utf8, pos);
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
std::string CodePageToUtf8(std::string_view bytes, ToUnicode toUnicode) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) AppendUtf8(out, toUnicode(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace vrk1
