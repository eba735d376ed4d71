#include "app/folder_checks.h"

#include "util/code_pages.h"
#include "util/folders.h"
#include "util/platform/file_status.h"

namespace vrk1 {
namespace {

void FillEmpty(std::string& folder, const std::string& value) {
  if (folder.empty()) folder = value;
}

// A configuration edited in a Windows editor holds the name in Windows-1252; when the
// name does not exist as the program reads it but does in that code page, it is that
// folder (and shows right in every message).
void TakeWindowsName(std::string& folder) {
  if (platform::IsFolder(folder)) return;
  const std::string windows = AnsiToOem(folder);
  if (windows != folder && platform::IsFolder(windows)) folder = windows;
}

}  // namespace

void CheckFolders(Settings& s, Prompts& prompts, const std::string& currentFolder) {
  // Never the current folder: two programs started there would share their files.
  FillEmpty(s.tempFolder, DefaultTempFolder());
  for (std::string* folder : {&s.dbfFolder, &s.pltFolder, &s.ediFolder, &s.dataFolder}) {
    FillEmpty(*folder, currentFolder);
  }
  for (std::string* folder : {&s.cadFolder, &s.dbfFolder, &s.pltFolder, &s.tempFolder, &s.ediFolder,
                              &s.dataFolder, &s.makerFolder}) {
    TakeWindowsName(*folder);
  }
  if (!platform::IsWritableFolder(s.cadFolder))
    prompts.ErrorMessage(Oem("ungültiger CAD Ordner konfiguriert"));
  if (!platform::IsFolder(s.dbfFolder))
    prompts.ErrorMessage(Oem("ungültiger DBF Ordner konfiguriert"));
  if (!platform::IsFolder(s.pltFolder))
    prompts.ErrorMessage(Oem("ungültiger PLT Ordner konfiguriert"));
  if (!platform::IsWritableFolder(s.tempFolder)) {
    prompts.ErrorMessage(Oem("ungültiger Ordner für temporäre Dateien konfiguriert"));
    // Cancelled, the configured folder stays; the run folder check reports it.
    (void)prompts.AskText(Oem("Ordner für temporäre Dateien"), 60, s.tempFolder);
  }
  if (!platform::IsWritableFolder(s.ediFolder))
    prompts.ErrorMessage(Oem("ungültiger EDI Ordner konfiguriert"));
  if (!platform::IsWritableFolder(s.dataFolder)) {
    prompts.ErrorMessage(Oem("ungültiger Data Ordner konfiguriert"));
  }
}

Result<std::string> AskUserFolder(const std::string& dataFolder, Prompts& prompts) {
  std::string user;
  if (Outcome asked = prompts.AskText("Passwort (User) eingeben ...", 8, user); !asked) {
    return asked;
  }
  if (!platform::IsFolder(dataFolder)) prompts.ErrorMessage("Invalid Directory " + dataFolder);
  const bool refused = user.empty() || user == ".." || user.find('/') != std::string::npos ||
                       user.find('\\') != std::string::npos ||
                       (user.size() > 1 && user[1] == ':') ||
                       !platform::IsFolder(dataFolder + "/" + user);
  if (refused) return prompts.Fail(Oem("Ungültiges Passwort ") + user + " !");
  return dataFolder + "/" + user;
}

}  // namespace vrk1
