/*
 * Implements the browser's picture list and commands over pictures_, an in-memory copy of the
 * whole catalogue that Load fills and Save writes back after each edit. The list offered to the
 * user is the first Listed() pictures followed by the five command texts. Run hands a command to
 * its member, which sets its help number and picks a line through ChooseLine: the picture on
 * screen, or one asked for. It then asks for a file name and description through the prompts,
 * changes pictures_ and saves. Print reads the picture file instead and sends it through a port's
 * raw print command, and drawing is left to the Drawer given at construction.
 */
#include "help/picture_browser.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "help/help_pictures.h"
#include "help/printer_port.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/platform/path_names.h"
#include "util/prompt_state.h"
#include "util/prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

constexpr const char* kDescriptionPrompt = "Information zum Hilfebild";
// The highest port number Print accepts; port n uses settings_.rawPrintCommands[n - 1], so port 4
// uses index 3.
constexpr int kPorts = 4;
// PCL: reset, then switch to HP-GL/2; after the picture back to PCL and reset.
constexpr std::string_view kEnterHpgl =
    "\x1B"
    "E"
    "\x1B"
    "%0B";
constexpr std::string_view kLeaveHpgl =
    "\x1B"
    "%0A"
    "\x1B"
    "E";

// The list entries of the commands; those with umlauts go through Oem because the list holds OEM
// text. The final return covers values outside the enumeration.
std::string CommandText(BrowserCommand command) {
  switch (command) {
    case BrowserCommand::Append:
      return "-----  Erweitern  -----";
    case BrowserCommand::Delete:
      return Oem("-----  Löschen  -----");
    case BrowserCommand::Change:
      return Oem("-----  Ändern  ------");
    case BrowserCommand::Insert:
      return Oem("-----  Einfügen ------");
    case BrowserCommand::Print:
      return "-----  HP-GL/2 drucken/plotten  ------";
  }
  return {};
}

// The open dialog for HP-GL/2 picture files, starting in the given folder; both ChooseLoosePicture
// and AskPictureFile use it.
FileDialogRequest PictureFileRequest(const std::string& folder) {
  return {"Hilfebild", folder, "HP-GL/2 (*.plt)", ""};
}

}  // namespace

PictureBrowser::PictureBrowser(std::string helpFolder, Prompts& prompts, PromptState& flags,
                               const Settings& settings, Drawer draw)
    : folder_(std::move(helpFolder)),
      prompts_(prompts),
      flags_(flags),
      settings_(settings),
      draw_(std::move(draw)) {}

// A missing catalogue empties pictures_ instead of keeping an earlier list, so Listed() is 0 after
// a failed load.
bool PictureBrowser::Load() {
  std::optional<std::vector<CataloguePicture>> pictures = ReadCatalogue(CataloguePath(folder_));
  pictures_ = pictures ? std::move(*pictures) : std::vector<CataloguePicture>{};
  return pictures.has_value();
}

// The folder moves to the chosen file's parent before loading, so that folder's catalogue is read
// if it has one. Load's result is ignored, so the picture is drawn even without a catalogue, by
// its name without extension.
bool PictureBrowser::ChooseLoosePicture() {
  const std::optional<std::string> path = prompts_.AskOpenFile(PictureFileRequest(folder_));
  if (!path) return false;
  folder_ = platform::ParentOf(*path);
  Load();
  return draw_(folder_, platform::StemOf(*path));
}

// Pictures beyond kListedPictures stay in pictures_ and are saved with the rest, but they are
// never listed, shown or chosen. For example, 150 pictures with a limit of 130 give 130.
int PictureBrowser::Listed() const {
  return std::min(static_cast<int>(pictures_.size()), kListedPictures);
}

// Entry i below Listed() is picture i, and entry Listed() + k is command k in enumeration order;
// the caller maps a selection by this layout.
std::vector<std::string> PictureBrowser::ListTexts() const {
  std::vector<std::string> texts;
  for (int i = 0; i < Listed(); ++i) texts.push_back(PictureListText(pictures_[size_t(i)]));
  for (BrowserCommand c : {BrowserCommand::Append, BrowserCommand::Delete, BrowserCommand::Change,
                           BrowserCommand::Insert, BrowserCommand::Print}) {
    texts.push_back(CommandText(c));
  }
  return texts;
}

// An index outside the listed range gives false without calling the drawer.
bool PictureBrowser::Show(int index) {
  if (index < 0 || index >= Listed()) return false;
  return draw_(folder_, pictures_[size_t(index)].name);
}

Outcome PictureBrowser::Run(BrowserCommand command, int shown) {
  switch (command) {
    case BrowserCommand::Append:
      return Append();
    case BrowserCommand::Delete:
      return Delete(shown);
    case BrowserCommand::Change:
      return Change(shown);
    case BrowserCommand::Insert:
      return Insert(shown);
    case BrowserCommand::Print:
      return Print(shown);
  }
  return Outcome::Cancelled();
}

Result<int> PictureBrowser::ChooseLine(int shown, const char* prompt) {
  if (shown >= 0 && shown < Listed()) return shown;
  if (Listed() == 0) return Outcome::Cancelled();
  OptionTable& options = prompts_.Options();
  for (int i = 0; i < Listed(); ++i) options.Set(i + 1, PictureListText(pictures_[size_t(i)]));
  int choice = 1;
  if (Outcome asked = prompts_.AskChoice(Oem(prompt), Listed(), choice); !asked) return asked;
  return choice - 1;
}

// A name is accepted only if it has at most kPictureNameLength characters, contains no quote
// (which would break the catalogue line) and passes IsSafePictureName. Otherwise the failure is
// reported and its outcome returned.
Outcome PictureBrowser::AcceptName(const std::string& name) {
  const bool fits =
      static_cast<int>(name.size()) <= kPictureNameLength && name.find('"') == std::string::npos;
  if (fits && IsSafePictureName(name)) return Outcome::Done();
  return prompts_.Fail(
      Oem("Ungültiger Name eines Hilfebildes (höchstens 8 Zeichen, ohne \"/\" und \"..\"): ") +
      name);
}

// Only the file's stem is kept, so the picture is later drawn and printed from folder_ under that
// name, whatever folder the file was picked in.
Result<std::string> PictureBrowser::AskPictureFile() {
  const std::optional<std::string> path = prompts_.AskOpenFile(PictureFileRequest(folder_));
  if (!path) return Outcome::Cancelled();
  std::string name = platform::StemOf(*path);
  if (Outcome accepted = AcceptName(name); !accepted) return accepted;
  return name;
}

// Quotes are replaced even when the prompt failed; the prompt's outcome is returned unchanged.
Outcome PictureBrowser::AskDescription(std::string& description) {
  Outcome asked = prompts_.AskText(kDescriptionPrompt, kPictureDescriptionLength, description);
  // A quote would end the field early in the catalogue line.
  for (char& c : description) {
    if (c == '"') c = '\'';
  }
  return asked;
}

// The whole catalogue is rewritten from pictures_, and CheckCreated reports a failed write.
Outcome PictureBrowser::Save() {
  return prompts_.CheckCreated(platform::ReplaceFile(CataloguePath(folder_),
                                                     FormatCatalogue(pictures_),
                                                     platform::FileWriter::Mode::ReplaceLinked));
}

// A cancel at either prompt leaves pictures_ untouched. The new picture goes to the end, so it is
// not listed once kListedPictures pictures come before it.
Outcome PictureBrowser::Append() {
  flags_.CurrentHelpNumber = kHelpPictureAppend;
  CataloguePicture picture;
  Result<std::string> name = AskPictureFile();
  if (!name) return name.What();
  picture.name = *name;
  if (Outcome described = AskDescription(picture.description); !described) return described;
  pictures_.push_back(picture);
  return Save();
}

// With a picture on screen the user is asked about that one. Yes deletes it, Cancel stops, and No
// falls through to choosing a line, because ChooseLine(-1) always asks.
Outcome PictureBrowser::Delete(int shown) {
  flags_.CurrentHelpNumber = kHelpPictureDelete;
  int line = -1;
  if (shown >= 0 && shown < Listed()) {
    const YesNoCancelAnswer answer = prompts_.AskYesNoCancel(Oem("Löschen ?"));
    if (answer == YesNoCancelAnswer::Cancel) return Outcome::Cancelled();
    if (answer == YesNoCancelAnswer::Yes) line = shown;
  }
  if (line < 0) {
    Result<int> chosen = ChooseLine(-1, "Zu löschende Zeile wählen...");
    if (!chosen) return chosen.What();
    line = *chosen;
  }
  pictures_.erase(pictures_.begin() + line);
  return Save();
}

// The copy is written back only when the new name is entered and accepted and the description is
// entered, each step running only if the one before succeeded. A cancel or an invalid name leaves
// the entry unchanged.
Outcome PictureBrowser::Change(int shown) {
  flags_.CurrentHelpNumber = kHelpPictureChange;
  const Result<int> line = ChooseLine(shown, "Zu ändernde Zeile wählen...");
  if (!line) return line.What();
  CataloguePicture picture = pictures_[size_t(*line)];
  Outcome changed =
      prompts_.AskText("Dateiname (ohne Endung .plt)", kPictureNameLength, picture.name);
  if (changed) changed = AcceptName(picture.name);
  if (changed) changed = AskDescription(picture.description);
  if (!changed) return changed;
  pictures_[size_t(*line)] = picture;
  return Save();
}

Outcome PictureBrowser::Insert(int shown) {
  flags_.CurrentHelpNumber = kHelpPictureInsert;
  const Result<int> line =
      Listed() == 0 ? Result<int>(0) : ChooseLine(shown, "Vor welche Zeile einfügen ?");
  if (!line) return line.What();
  CataloguePicture picture;
  Result<std::string> name = AskPictureFile();
  if (!name) return name.What();
  picture.name = *name;
  if (Outcome described = AskDescription(picture.description); !described) return described;
  pictures_.insert(pictures_.begin() + *line, picture);
  return Save();
}

// The port is asked in 1..kPorts with 1 as default. Yes to the control question wraps the file in
// the PCL sequences, No sends the file as it is, and Cancel stops before the file is read.
Outcome PictureBrowser::Print(int shown) {
  flags_.CurrentHelpNumber = kHelpPicturePrint;
  const Result<int> line = ChooseLine(shown, "Welches Bild ausdrucken ?");
  if (!line) return line.What();
  int16_t port = 1;
  if (Outcome asked = prompts_.AskInt("Druckerschnittstelle (max = 3, default=1)", port, 1, kPorts);
      !asked) {
    return asked;
  }
  const YesNoCancelAnswer control =
      prompts_.AskYesNoCancel(Oem("Steuersequenz für HP-GL/2-Laserdrucker vorausschicken ?"));
  if (control == YesNoCancelAnswer::Cancel) return Outcome::Cancelled();
  const std::string path = PicturePath(folder_, pictures_[size_t(*line)].name);
  const std::optional<std::string> picture = platform::ReadWholeFile(path);
  if (!picture) return prompts_.Fail("Datei " + path + " nicht gefunden !");
  std::string bytes = *picture;
  if (control == YesNoCancelAnswer::Yes) {
    bytes = std::string(kEnterHpgl) + bytes + std::string(kLeaveHpgl);
  }
  const std::string failure =
      SendToPrinterPort(settings_.rawPrintCommands[size_t(port - 1)], bytes);
  // SendToPrinterPort returns an empty string on success; any reason it returns is shown after
  // "LPT" and the port number.
  if (!failure.empty()) return prompts_.Fail("LPT" + std::to_string(port) + ": " + failure);
  return Outcome::Done();
}

}  // namespace vrk1
