#include "util/remarks_list.h"

namespace vrk1 {

void RemarksList::Add(std::string_view text) {
  const std::string_view entry = text.substr(0, kTextLength);
  for (int i = 0; i < count_; ++i) {
    if (entries_[i] == entry) return;
  }
  if (count_ >= kCapacity) return;
  entries_[count_++] = std::string(entry);
}

const std::string& RemarksList::At(int i) const {
  static const std::string kNone;
  if (i < 1 || i > count_) return kNone;
  return entries_[i - 1];
}

}  // namespace vrk1
