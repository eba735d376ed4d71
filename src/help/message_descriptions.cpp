#include "help/message_descriptions.h"

#include <sstream>

#include "util/code_pages.h"
#include "util/platform/directory.h"
#include "util/platform/file_io.h"
#include "util/platform/io_result.h"
#include "util/prompts.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

std::string_view Head(std::string_view text) {
  return text.substr(0, MessageDescriptions::kCompared);
}

// A line without its terminator; DOS files end their lines with CR LF.
std::string_view Content(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The terminator a replaced line keeps, so the file keeps its line ending style.
std::string_view Ending(std::string_view line) {
  return !line.empty() && line.back() == '\r' ? "\r\n" : "\n";
}

std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return line;
}

}  // namespace

std::string HelpFolder(const Settings& settings, const std::string& programFolder) {
  if (!settings.makerFolder.empty()) return settings.makerFolder;
  return programFolder + "/help";
}

MessageDescriptions::MessageDescriptions(std::string helpFolder, std::string tempFolder)
    : helpFolder_(std::move(helpFolder)), tempFolder_(std::move(tempFolder)) {}

std::string MessageDescriptions::Path() const {
  return platform::FindIgnoringCase(platform::JoinPath(helpFolder_, kFileName));
}

MessageDescriptions::Lookup MessageDescriptions::Find(std::string_view remark) const {
  Lookup result;
  const std::optional<std::string> text = platform::ReadWholeFile(Path());
  if (!text) return result;
  std::istringstream in(*text);
  result.status = Status::NoMatch;
  std::string line;
  while (std::getline(in, line)) {
    if (Head(Content(line)) != Head(remark)) continue;
    result.status = Status::Found;
    result.description.message = std::string(Content(line));
    if (std::getline(in, line)) result.description.cause = std::string(Content(line));
    if (std::getline(in, line)) result.description.remedy = std::string(Content(line));
    break;
  }
  return result;
}

std::string MessageDescriptions::Cause(std::string_view remark) const {
  const Lookup found = Find(remark);
  switch (found.status) {
    case Status::NoFile:
      return "";
    case Status::NoMatch:
      return kNoDescription;
    case Status::Found:
      return found.description.cause;
  }
  return "";
}

std::string MessageDescriptions::Remedy(std::string_view remark) const {
  return Find(remark).description.remedy;
}

Outcome MessageDescriptions::Save(const RemarkDescription& edited, Prompts& prompts) const {
  const std::string source = Path();
  const std::string target = platform::JoinPath(tempFolder_, platform::FileNameOf(source));
  // The descriptions shipped in the temporary folder are a copy nobody keeps: saving there
  // would lose the edit with the next start, so the user is told instead.
  if (Upper(source) == Upper(target)) {
    return prompts.Fail(Oem("Änderung nicht gespeichert: ") + source +
                        Oem(" liegt im Ordner für temporäre Dateien und wird nicht behalten."));
  }
  if (Outcome readable = prompts.CheckFileReadable(source); !readable) return readable;

  const std::optional<std::string> text = platform::ReadWholeFile(source);
  if (!text) return prompts.Fail(Oem("Datei kann nicht gelesen werden: ") + source);
  std::istringstream in(*text);
  std::string content;
  std::string line;
  bool matched = false;
  while (std::getline(in, line)) {
    content += line + "\n";
    if (Head(Content(line)) == Head(edited.message)) {
      matched = true;
      break;
    }
  }
  if (!matched) return prompts.Fail(edited.message + " not found.");
  const std::string_view ending = Ending(line);
  // The old cause and remedy give way to the edited ones; a file that ends early gets
  // them appended. The remedy always goes with its cause: the user asked for both.
  std::getline(in, line);
  content += OneLine(edited.cause) + std::string(ending);
  std::getline(in, line);
  content += OneLine(edited.remedy) + std::string(ending);
  // The rest is copied byte for byte, a missing final line break included.
  content.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());

  // Replaced only once the whole copy is written: a failed write leaves the file as it
  // was instead of a cause without its remedy or a file cut short.
  return prompts.CheckCreated(
      platform::ReplaceFile(source, content, platform::FileWriter::Mode::ReplaceLinked));
}

}  // namespace vrk1
