#include "util/visible_text.h"

namespace vrk1 {

bool HasControlCharacter(std::string_view text) {
  for (const char c : text) {
    if (IsControlCharacter(c)) return true;
  }
  return false;
}

std::string VisibleText(std::string_view text) {
  std::string visible(text);
  for (char& c : visible) {
    if (IsControlCharacter(c)) c = kControlSubstitute;
  }
  return visible;
}

}  // namespace vrk1
