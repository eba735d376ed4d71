#include "help/picture_browser.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "help/help_pictures.h"
#include "help/printer_port.h"
#include "util/code_pages.h"
#include "util/command_flags.h"
#include "util/platform/file_io.h"
#include "util/prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

constexpr const char* kDescriptionPrompt = "Information zum Hilfebild";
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

FileDialogRequest PictureFileRequest(const std::string& folder) {
  return {"Hilfebild", folder, "HP-GL/2 (*.plt)", ""};
}

}  // namespace

PictureBrowser::PictureBrowser(std::string helpFolder, Prompts& prompts, CommandFlags& flags,
                               const Settings& settings, Drawer draw)
    : folder_(std::move(helpFolder)),
      prompts_(prompts),
      flags_(flags),
      settings_(settings),
      draw_(std::move(draw)) {}

bool PictureBrowser::Load() {
  std::optional<std::vector<CataloguePicture>> pictures = ReadCatalogue(CataloguePath(folder_));
  pictures_ = pictures ? std::move(*pictures) : std::vector<CataloguePicture>{};
  return pictures.has_value();
}

bool PictureBrowser::ChooseLoosePicture() {
  const std::optional<std::string> path = prompts_.AskOpenFile(PictureFileRequest(folder_));
  if (!path) return false;
  const std::filesystem::path file(*path);
  folder_ = file.parent_path().string();
  Load();
  return draw_(folder_, file.stem().string());
}

int PictureBrowser::Listed() const {
  return std::min(static_cast<int>(pictures_.size()), kListedPictures);
}

std::vector<std::string> PictureBrowser::ListTexts() const {
  std::vector<std::string> texts;
  for (int i = 0; i < Listed(); ++i) texts.push_back(PictureListText(pictures_[size_t(i)]));
  for (BrowserCommand c : {BrowserCommand::Append, BrowserCommand::Delete, BrowserCommand::Change,
                           BrowserCommand::Insert, BrowserCommand::Print}) {
    texts.push_back(CommandText(c));
  }
  return texts;
}

bool PictureBrowser::Show(int index) {
  if (index < 0 || index >= Listed()) return false;
  return draw_(folder_, pictures_[size_t(index)].name);
}

bool PictureBrowser::Run(BrowserCommand command, int shown) {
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
  return false;
}

int PictureBrowser::ChooseLine(int shown, const char* prompt) {
  if (shown >= 0 && shown < Listed()) return shown;
  if (Listed() == 0) return -1;
  OptionTable& options = prompts_.Options();
  for (int i = 0; i < Listed(); ++i) options.Set(i + 1, PictureListText(pictures_[size_t(i)]));
  int choice = 1;
  prompts_.AskChoice(Oem(prompt), Listed(), choice);
  return flags_.AbortFlag ? -1 : choice - 1;
}

bool PictureBrowser::AcceptName(const std::string& name) {
  const bool fits =
      static_cast<int>(name.size()) <= kPictureNameLength && name.find('"') == std::string::npos;
  if (fits && IsSafePictureName(name)) return true;
  prompts_.ErrorMessage(
      Oem("Ungültiger Name eines Hilfebildes (höchstens 8 Zeichen, ohne \"/\" und \"..\"): ") +
      name);
  flags_.AbortFlag = true;
  return false;
}

std::string PictureBrowser::AskPictureFile() {
  const std::optional<std::string> path = prompts_.AskOpenFile(PictureFileRequest(folder_));
  if (!path) return {};
  const std::string name = std::filesystem::path(*path).stem().string();
  return AcceptName(name) ? name : std::string();
}

bool PictureBrowser::AskDescription(std::string& description) {
  prompts_.AskText(kDescriptionPrompt, kPictureDescriptionLength, description);
  // A quote would end the field early in the catalogue line.
  for (char& c : description) {
    if (c == '"') c = '\'';
  }
  return !flags_.AbortFlag;
}

bool PictureBrowser::Save() {
  prompts_.CheckCreated(platform::ReplaceFile(CataloguePath(folder_), FormatCatalogue(pictures_),
                                              platform::FileWriter::Mode::ReplaceLinked));
  return !flags_.AbortFlag;
}

bool PictureBrowser::Append() {
  flags_.CurrentHelpNumber = kHelpPictureAppend;
  CataloguePicture picture;
  picture.name = AskPictureFile();
  if (picture.name.empty() || !AskDescription(picture.description)) return false;
  pictures_.push_back(picture);
  return Save();
}

bool PictureBrowser::Delete(int shown) {
  flags_.CurrentHelpNumber = kHelpPictureDelete;
  int line = -1;
  if (shown >= 0 && shown < Listed()) {
    const bool yes = prompts_.AskYesNoCancel(Oem("Löschen ?"));
    if (flags_.AbortFlag) return false;
    if (yes) line = shown;
  }
  if (line < 0) line = ChooseLine(-1, "Zu löschende Zeile wählen...");
  if (line < 0) return false;
  pictures_.erase(pictures_.begin() + line);
  return Save();
}

bool PictureBrowser::Change(int shown) {
  flags_.CurrentHelpNumber = kHelpPictureChange;
  const int line = ChooseLine(shown, "Zu ändernde Zeile wählen...");
  if (line < 0) return false;
  CataloguePicture picture = pictures_[size_t(line)];
  prompts_.AskText("Dateiname (ohne Endung .plt)", kPictureNameLength, picture.name);
  if (flags_.AbortFlag || !AcceptName(picture.name) || !AskDescription(picture.description)) {
    return false;
  }
  pictures_[size_t(line)] = picture;
  return Save();
}

bool PictureBrowser::Insert(int shown) {
  flags_.CurrentHelpNumber = kHelpPictureInsert;
  const int line = Listed() == 0 ? 0 : ChooseLine(shown, "Vor welche Zeile einfügen ?");
  if (line < 0) return false;
  CataloguePicture picture;
  picture.name = AskPictureFile();
  if (picture.name.empty() || !AskDescription(picture.description)) return false;
  pictures_.insert(pictures_.begin() + line, picture);
  return Save();
}

bool PictureBrowser::Print(int shown) {
  flags_.CurrentHelpNumber = kHelpPicturePrint;
  const int line = ChooseLine(shown, "Welches Bild ausdrucken ?");
  if (line < 0) return false;
  int16_t port = 1;
  prompts_.AskInt("Druckerschnittstelle (max = 3, default=1)", port, 1, kPorts);
  if (flags_.AbortFlag) return false;
  const bool control =
      prompts_.AskYesNoCancel(Oem("Steuersequenz für HP-GL/2-Laserdrucker vorausschicken ?"));
  if (flags_.AbortFlag) return false;
  const std::string path = PicturePath(folder_, pictures_[size_t(line)].name);
  const std::optional<std::string> picture = platform::ReadWholeFile(path);
  if (!picture) {
    prompts_.ErrorMessage("Datei " + Utf8ToCp850(path) + " nicht gefunden !");
    flags_.AbortFlag = true;
    return false;
  }
  std::string bytes = *picture;
  if (control) bytes = std::string(kEnterHpgl) + bytes + std::string(kLeaveHpgl);
  const std::string failure =
      SendToPrinterPort(settings_.rawPrintCommands[size_t(port - 1)], bytes);
  if (!failure.empty()) {
    prompts_.ErrorMessage("LPT" + std::to_string(port) + ": " + failure);
    flags_.AbortFlag = true;
    return false;
  }
  return true;
}

}  // namespace vrk1
