#pragma once
// The message description file: explanations of the remarks, kept by the user in the
// help folder as "vrk1.err" (OEM text). Every description is three consecutive lines:
//   line 1  the message as the program adds it to the remarks list
//   line 2  the cause ("Ursache")
//   line 3  the remedy ("Abhilfe")
// A description is found by reading from the top until a line whose first kCompared
// characters equal those of the remark; nothing else in the file is interpreted, so
// the first of two descriptions that agree in those characters always wins.
#include <string>
#include <string_view>

#include "util/outcome.h"

namespace vrk1 {

class Prompts;
struct Settings;

inline constexpr const char* kNoDescription = "keine Beschreibung dieser Fehlermeldung vorhanden.";

// The help folder: the configured maker's program folder, else programFolder/help.
std::string HelpFolder(const Settings& settings, const std::string& programFolder);

struct RemarkDescription {
  std::string message;  // the remark (OEM)
  std::string cause;    // OEM
  std::string remedy;   // OEM
};

// Reads and edits the description file of one help folder. Holds only the folder names;
// the file is opened and closed within each call.
class MessageDescriptions {
 public:
  static constexpr size_t kCompared = 14;
  static constexpr const char* kFileName = "vrk1.err";

  MessageDescriptions(std::string helpFolder, std::string tempFolder);

  // The file in the help folder, found case-insensitively; the lower-case name when
  // there is none yet.
  std::string Path() const;

  enum class Status { NoFile, NoMatch, Found };
  struct Lookup {
    Status status = Status::NoFile;
    RemarkDescription description;
  };
  Lookup Find(std::string_view remark) const;

  // The cause: kNoDescription when the file has no match, empty when there is no file.
  std::string Cause(std::string_view remark) const;
  // The remedy: empty when there is no file or no match.
  std::string Remedy(std::string_view remark) const;

  // Writes a new cause and remedy for the description whose message line matches
  // edited.message. Line breaks inside the texts become blanks, because each text must
  // stay one line of the file. The file is rewritten through a temporary file beside it
  // and renamed into place, so a failed write (reported) leaves it unchanged. Nothing is
  // saved when the help folder is the temporary folder, when the file cannot be read
  // (reported) or has no match (message "<message> not found."). Done when saved.
  Outcome Save(const RemarkDescription& edited, Prompts& prompts) const;

 private:
  std::string helpFolder_;
  std::string tempFolder_;
};

}  // namespace vrk1
