/*
 * Keeps up to four paths, most recent first, compared without case, and turns them into the
 * sessions file text and back. Add goes through Remove, so a path appears at most once.
 */
#include "app/recent_files.h"

#include "util/strings.h"

namespace vrk1 {
namespace {

constexpr size_t kShortenFrom = 50;

bool SamePath(const std::string& a, const std::string& b) {
  return Upper(a) == Upper(b);
}

std::string Shortened(const std::string& path) {
  // Paths under 50 characters are kept whole. A longer "C:/a/b/…/x.vrk" becomes "C:/" + "..." +
  // "/x.vrk".
  if (path.size() < kShortenFrom) return path;
  const size_t first = path.find('/');
  const size_t last = path.rfind('/');
  if (first == std::string::npos || first == last) return path;
  return path.substr(0, first + 1) + "..." + path.substr(last);
}

}  // namespace

const std::string& RecentFiles::Entry(int i) const {
  // A static empty string lets an out-of-range index still return a valid reference.
  static const std::string kNone;
  return (i < 1 || i > kEntries) ? kNone : entries_[i - 1];
}

void RecentFiles::Remove(const std::string& path) {
  std::array<std::string, kEntries> kept;
  size_t n = 0;
  for (const std::string& entry : entries_) {
    // Kept entries move up in order, and the freed slots at the end stay empty.
    if (!SamePath(entry, path)) kept[n++] = entry;
  }
  entries_ = kept;
}

void RecentFiles::Add(const std::string& path) {
  Remove(path);
  // Each entry moves down one place, so when all four are full the last one is dropped.
  for (int i = kEntries - 1; i > 0; --i) entries_[i] = entries_[i - 1];
  entries_[0] = path;
}

std::string RecentFiles::Format(std::string_view shortName, std::string_view dataFolder) const {
  std::string text = std::string(shortName) + " Session " + std::string(dataFolder) + "\r\n";
  for (const std::string& entry : entries_) text += entry + "\r\n";
  return text;
}

void RecentFiles::Parse(std::string_view text) {
  entries_ = {};
  const std::vector<std::string> lines = SplitLines(text, kEntries + 1);
  for (size_t i = 1; i < lines.size(); ++i) entries_[i - 1] = lines[i];
}

std::string RecentMenuText(int i, const std::string& path) {
  return "&" + std::to_string(i) + " " + Shortened(path);
}

}  // namespace vrk1
