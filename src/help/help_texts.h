#pragma once
// Help text files: numbered help entries of up to five lines in plain OEM text files of
// the help folder. Numbers below 4000 live in "korvane.hlp", the others in "vrk1.hlp".
//
// Entry rules. A number line is a line whose first four characters read as an integer
// (leading blanks allowed, " 120" is 120); text after its first ":" names the entry's
// help picture. A number line is followed by its text line; any other line is a text line
// of its own. The entry N is the number line N with its text line and up to four more
// lines: unnumbered text lines, or at the i-th place after the first the number line
// N + i with its text line; a number line with any other number is passed over with its
// text line and uses up its place. The entry ends at the next number line divisible by 5, after its
// fifth line, or at the end of the file.
#include <string>
#include <string_view>
#include <vector>

namespace vrk1 {

// The picture name of an entry whose number line has no ":".
inline constexpr const char* kNoPicture = "NULL";
// The picture name when no entry was found; it is looked for as a file like any other.
inline constexpr const char* kMissingEntryPicture = "null";

struct HelpEntry {
  enum class Status { Found, NoEntry, NoFile };
  Status status = Status::NoFile;
  std::vector<std::string> lines;              // OEM, without line ends
  std::string picture = kMissingEntryPicture;  // as written after the ":"
  std::string fileName;                        // the help file looked in (OEM)
};

// The entry `number` in the text of a help file (status Found or NoEntry).
HelpEntry ParseHelpEntry(std::string_view content, int number);

// The help files of one help folder; each lookup reads the file anew, so edits show at
// once and nothing is held open.
class HelpTexts {
 public:
  static constexpr int kProgramFileFrom = 4000;  // numbers from here on: the program's file

  explicit HelpTexts(std::string helpFolder) : folder_(std::move(helpFolder)) {}

  const std::string& Folder() const { return folder_; }
  // The file that holds the number's entry, found regardless of case.
  std::string FileFor(int number) const;
  HelpEntry Find(int number) const;
  // The entry's lines, each followed by a blank; or the fallback text.
  std::string HelpText(int number) const;

 private:
  std::string folder_;
};

// The lines of an entry each followed by a blank, or the fallback text of a missing file
// or entry.
std::string HelpBody(const HelpEntry& entry, int number);

}  // namespace vrk1
