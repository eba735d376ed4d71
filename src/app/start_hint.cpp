/*
 * Builds the hint shown while nothing is open from the live menu captions, so its menu paths match
 * what the menu shows, and finds where the demo project lies.
 */
#include "app/start_hint.h"

#include "app/first_start.h"
#include "util/code_pages.h"
#include "util/platform/directory.h"
#include "util/platform/path_names.h"

namespace vrk1 {
namespace {

// The caption as the menu shows it: UTF-8, without the mnemonic's "&", ".." and trailing
// blanks.
std::string Shown(const Caption& caption) {
  // Captions not marked UTF-8 are converted from code page 850. Every '&' is dropped, then
  // trailing blanks and dots, so "&Datei.. " becomes "Datei".
  std::string text = caption.code == CaptionCode::Utf8 ? caption.text : Cp850ToUtf8(caption.text);
  std::string shown;
  for (char c : text) {
    if (c != '&') shown += c;
  }
  while (!shown.empty() && (shown.back() == ' ' || shown.back() == '.')) shown.pop_back();
  return shown;
}

std::string Path(const Caption& menu, const Caption& item) {
  // Menu and item are joined by a separator and put in double quotes as one path.
  return "\"" + Shown(menu) + " \xe2\x86\x92 " + Shown(item) + "\"";
}

}  // namespace

std::string StartHint(const MenuCaptions& c, int language, const std::string& demoFolder) {
  const bool german = language == menu_language::kGerman;
  // demoFolder is taken as code page 850 text; an empty one leaves out the parenthesis.
  const std::string demo =
      demoFolder.empty() ? std::string() : " (" + Cp850ToUtf8(demoFolder) + ")";
  const std::string open = Path(c.file, c.fileOpen);
  const std::string select = Path(c.edit, c.selectTypeMaterial);
  const std::string stress = Path(c.edit, c.stress);
  const std::string diagram =
      "\"" + Shown(c.view) + " \xe2\x86\x92 " + Shown(c.smith) + "\" / \"" + Shown(c.haigh) + "\"";
  // Only the German menu language gets German sentences; any other value gets English.
  if (german) {
    return "Noch ist nichts ge\xc3\xb6"
           "ffnet und kein Werkstoff gew\xc3\xa4hlt.\n\n" +
           open +
           ": ein Projekt \xc3\xb6"
           "ffnen, zum Beispiel das Demo-Projekt welle.vrk" +
           demo + "\n" + select + ": einen Werkstoff aus dem Katalog w\xc3\xa4hlen\n" + "danach " +
           stress + " und " + diagram + "\n\nF1 zeigt in jedem Fenster seine Hilfe.";
  }
  return "Nothing is open and no material is chosen yet.\n\n" + open +
         ": open a project, for example the demo project welle.vrk" + demo + "\n" + select +
         ": choose a material from the catalogue\n" + "then " + stress + " and " + diagram +
         "\n\nF1 shows the help of every window.";
}

std::string DemoFolder(const std::string& dataFolder, const std::string& executableFolder) {
  // An installed program always points at its shared demo folder without checking that welle.vrk
  // is there; otherwise the data folder counts only when it holds welle.vrk.
  if (IsInstalledProgram(executableFolder)) return SharedDataFolder(executableFolder) + "/demo";
  if (platform::FileExists(platform::JoinPath(dataFolder, "welle.vrk"))) return dataFolder;
  return {};
}

}  // namespace vrk1
