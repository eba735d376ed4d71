#pragma once
// Character classes and case of code page 850 text, the same under every locale. The C
// library's classes follow the locale Qt sets from the environment, so a byte >= 0x80
// would read as a letter in one program run and not in the next.
#include <string>
#include <string_view>

namespace vrk1 {

// ASCII letters and the letters of code page 850 (accented Latin letters, ß, µ, ı, ƒ).
bool IsOemLetter(unsigned char byte);
bool IsOemDigit(unsigned char byte);
// The upper-case partner within code page 850 ('ä' 0x84 -> 'Ä' 0x8E); letters without
// one (ß, µ, ÿ, ı) and every other byte stay as they are.
unsigned char OemUpperByte(unsigned char byte);
std::string OemUpper(std::string_view text);
// Equal after OemUpperByte on both sides.
bool SameOemIgnoringCase(std::string_view a, std::string_view b);

}  // namespace vrk1
