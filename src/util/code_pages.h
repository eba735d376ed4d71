#pragma once
// Code page 850 (the program's OEM set) and Windows-1252 (its ANSI set).
//
// The program keeps its texts as code page 850 bytes. The two-way table between the
// two code pages is lossless: characters present in both map to each other, and the
// 31 code page 850 characters Windows-1252 lacks (box drawing, blocks, dotless i,
// double low line) take the 31 positions Windows-1252 leaves free of them, in order.
//
// Code page 850 against Unicode and UTF-8 (Cp850ToUnicode, Utf8ToCp850, Cp850ToUtf8) is
// the platform's, which converts file names with it; included here for every user.
#include <cstdint>
#include <string>
#include <string_view>

#include "util/platform/code_page_850.h"

namespace vrk1 {

// Unicode code point of a Windows-1252 byte.
char32_t Cp1252ToUnicode(unsigned char byte);

// The lossless byte tables (platform OEM <-> ANSI conversion).
unsigned char OemToAnsiByte(unsigned char byte);
unsigned char AnsiToOemByte(unsigned char byte);
std::string OemToAnsi(std::string_view oem);
std::string AnsiToOem(std::string_view ansi);

// UTF-8 <-> Windows-1252 texts. Characters the code page lacks become '?'.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view ansi);

// The one helper that turns the program's UTF-8 literals into OEM byte texts.
inline std::string Oem(std::string_view utf8) {
  return Utf8ToCp850(utf8);
}

}  // namespace vrk1
