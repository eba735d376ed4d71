#include "help/help_texts.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "util/code_pages.h"
#include "util/platform/directory.h"
#include "util/platform/file_io.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

constexpr size_t kNumberWidth = 4;  // the number stands in a line's first four characters
constexpr int kMaxEntryLines = 5;
constexpr int kEntryStep = 5;  // entry numbers are multiples of 5

// The number of a number line; nothing for a text line.
std::optional<int> LineNumber(std::string_view line) {
  std::string_view head = line.substr(0, kNumberWidth);
  while (!head.empty() && head.front() == ' ') head.remove_prefix(1);
  if (head.empty()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), value);
  if (error != std::errc() || end != head.data() + head.size()) return std::nullopt;
  return value;
}

std::string PictureName(std::string_view numberLine) {
  const size_t colon = numberLine.find(':');
  if (colon == std::string_view::npos) return kNoPicture;
  std::string_view name = numberLine.substr(colon + 1);
  name = TrimView(name);
  return name.empty() ? kNoPicture : std::string(name);
}

// Reads a text line by line; DOS files end their lines with CR LF.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  std::optional<std::string_view> Next() {
    if (pos_ >= text_.size()) return std::nullopt;
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

HelpEntry ParseHelpEntry(std::string_view content, int number) {
  HelpEntry entry;
  entry.status = HelpEntry::Status::NoEntry;
  LineReader reader(content);
  std::optional<std::string_view> line;
  for (;;) {
    line = reader.Next();
    if (!line) return entry;
    const std::optional<int> found = LineNumber(*line);
    if (found == number) break;
    if (found) reader.Next();  // its text line, which may itself begin with digits
  }
  entry.status = HelpEntry::Status::Found;
  entry.picture = PictureName(*line);
  entry.lines.emplace_back(reader.Next().value_or(""));
  for (int i = 1; i < kMaxEntryLines; ++i) {
    line = reader.Next();
    if (!line) break;
    const std::optional<int> next = LineNumber(*line);
    if (!next) {
      entry.lines.emplace_back(*line);
      continue;
    }
    if (*next % kEntryStep == 0) break;
    const std::string_view text = reader.Next().value_or("");
    if (*next == number + i) entry.lines.emplace_back(text);
  }
  return entry;
}

std::string HelpTexts::FileFor(int number) const {
  return platform::FindIgnoringCase(
      platform::JoinPath(folder_, number < kProgramFileFrom ? "korvane.hlp" : "vrk1.hlp"));
}

HelpEntry HelpTexts::Find(int number) const {
  const std::string path = FileFor(number);
  const std::optional<std::string> content = platform::ReadWholeFile(path);
  HelpEntry entry;
  if (content) entry = ParseHelpEntry(*content, number);
  entry.fileName = path;
  return entry;
}

std::string HelpTexts::HelpText(int number) const {
  return HelpBody(Find(number), number);
}

std::string HelpBody(const HelpEntry& entry, int number) {
  switch (entry.status) {
    case HelpEntry::Status::NoFile:
      return "Datei " + entry.fileName + " nicht gefunden !";
    case HelpEntry::Status::NoEntry:
      return "Hilfetext Nr " + std::to_string(number) + ": keine Hilfe vorhanden.";
    case HelpEntry::Status::Found:
      break;
  }
  std::string body;
  for (const std::string& line : entry.lines) body += line + " ";
  return body;
}

}  // namespace vrk1
