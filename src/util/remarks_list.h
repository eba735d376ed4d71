#pragma once
// The remarks list: warnings and errors that calculations collect instead of
// interrupting the user. Holds up to kCapacity distinct texts of up to kTextLength
// characters (OEM) in the order they were added; Count() may not exceed kCapacity.
#include <array>
#include <string>
#include <string_view>

namespace vrk1 {

class RemarksList {
 public:
  static constexpr int kCapacity = 11;
  static constexpr int kTextLength = 36;

  // Adds the first 36 characters of text unless an equal entry exists; a remark beyond
  // the eleventh is dropped.
  void Add(std::string_view text);
  // Empties the list. (The material's ClearRemarks also clears its invalid mark.)
  void Clear() { count_ = 0; }

  int Count() const { return count_; }
  // Entry i, 1-based; empty outside 1..Count().
  const std::string& At(int i) const;

 private:
  std::array<std::string, kCapacity> entries_;
  int count_ = 0;  // entries in use
};

}  // namespace vrk1
