#pragma once
// Control characters (the C0 bytes: NUL, TAB, LF, CR, EOF 0x1A ..., and DEL) end lines,
// records and files in the formats the program writes. Every writer puts texts from the
// catalogue and the user through VisibleText; the catalogue's entry points refuse them.
#include <string>
#include <string_view>

namespace vrk1 {

inline constexpr char kControlSubstitute = '?';

inline bool IsControlCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

bool HasControlCharacter(std::string_view text);

// The text with every control character replaced by kControlSubstitute.
std::string VisibleText(std::string_view text);

}  // namespace vrk1
