#include "util/text_conversion.h"

#include "util/code_pages.h"
#include "util/visible_text.h"

namespace vrk1 {
namespace {

// OEM byte -> ASCII transcription; nullptr where the byte passes unchanged.
const char* FoldedText(unsigned char b) {
  switch (b) {
    case 129:
      return "ue";
    case 130:
      return "e";
    case 132:
      return "ae";
    case 142:
      return "Ae";
    case 148:
      return "oe";
    case 153:
      return "Oe";
    case 154:
      return "Ue";
    case 160:
      return "a";
    case 163:
      return "u";
    case 164:
      return "n";
    case 196:
      return "-";
    case 205:
      return "-";
    case 225:
      return "ss";
    case 230:
      return "u";
    case 241:
      return "+/-";
    case 248:
      return "deg";
    case 253:
      return "2";
    default:
      return nullptr;
  }
}

// Box-drawing bytes of code page 850 and the ASCII character that stands in for them.
// The old list was code page 437's; its bytes that are letters or signs in 850 (Á Â ã Ã
// Ð Î Ë Í © ¥) stay what they are.
char BoxCharacter(unsigned char b) {
  switch (b) {
    case 179:
    case 180:
    case 185:
    case 186:
    case 195:
    case 197:
    case 204:
      return '|';
    case 196:
    case 205:
      return '-';
    case 187:
    case 188:
    case 191:
    case 192:
    case 200:
    case 201:
    case 206:
    case 217:
    case 218:
      return '+';
    default:
      return '\0';
  }
}

}  // namespace

std::string FoldToAscii(std::string_view oem) {
  std::string out;
  out.reserve(oem.size());
  for (char c : oem) {
    const char* folded = FoldedText(static_cast<unsigned char>(c));
    if (folded) {
      out += folded;
    } else {
      out += c;
    }
  }
  return out;
}

// Box-drawing bytes become ASCII. Every other byte goes through the lossless table, so
// OEM letters stay the same letters (the table's "ü", "é", "µ", "°" ... are exactly what
// it gives) and "|" stays "|" rather than turning into a letter.
std::string OemTableToDisplay(std::string_view oem) {
  std::string out(oem.size(), '\0');
  for (size_t i = 0; i < oem.size(); ++i) {
    const auto b = static_cast<unsigned char>(oem[i]);
    const char box = BoxCharacter(b);
    out[i] = box ? box : static_cast<char>(OemToAnsiByte(b));
  }
  return out;
}

std::string OemToDisplay(const NumberSettings& settings, std::string_view oem) {
  if (settings.SpecialChars == 1) return OemTableToDisplay(FoldToAscii(oem));
  return OemToAnsi(oem);
}

std::string DisplayToOem(std::string_view display) {
  return AnsiToOem(display);
}

std::string CadText(const NumberSettings& settings, std::string_view oem) {
  switch (settings.CadTextType) {
    case 2:
      return VisibleText(OemToDisplay(settings, oem));
    case 3:
      return VisibleText(FoldToAscii(oem));
    default:
      return VisibleText(oem);
  }
}

}  // namespace vrk1
