#pragma once
// The four most recently used project files and the file vrk1.cff that keeps them
// between runs: line 1 "vrk1 Session " + the data folder (not interpreted when read),
// lines 2..5 the entries (empty lines for empty entries).
#include <array>
#include <string>
#include <string_view>

namespace vrk1 {

class RecentFiles {
 public:
  static constexpr int kEntries = 4;

  const std::array<std::string, kEntries>& Entries() const { return entries_; }
  // Entry i, 1-based; "" outside 1..4.
  const std::string& Entry(int i) const;

  // Puts path first; an equal entry (compared without case) is removed first.
  void Add(const std::string& path);
  // Removes every entry equal to path, closing the gap; entry 4 becomes empty.
  void Remove(const std::string& path);

  // The file text, and reading it back (a text that cannot be read leaves all empty).
  std::string Format(std::string_view shortName, std::string_view dataFolder) const;
  void Parse(std::string_view text);

 private:
  std::array<std::string, kEntries> entries_;
};

// The menu text of entry i: "&" + i + " " + the path, shortened when 50 characters or
// longer to the part up to the first "/" + "..." + the part from the last "/" on.
std::string RecentMenuText(int i, const std::string& path);

}  // namespace vrk1
