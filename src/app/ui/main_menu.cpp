/*
 * Builds the main window's menu bar from one flat, statically built table and keeps every menu and
 * menu action findable by object name. BuildMainMenu walks the table with a stack of open menus:
 * Top and Submenu entries push a new menu, End pops one, and Separator and Item entries go into
 * the innermost open menu. Items start disabled until commands are connected. Action then looks up
 * items and named separators by name, and falls back to a placeholder action with a warning.
 */
#include "app/ui/main_menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <vector>

namespace vrk1 {
namespace {

// One line of the menu table. A name without caption is a separator; a submenu starts
// with kind Submenu and ends with kind End.
struct MenuEntry {
  // Only the kind decides how an entry is handled. Top and Submenu differ only in intent, because
  // BuildMainMenu puts a new menu on the menu bar whenever no menu is open.
  enum Kind { Item, Separator, Submenu, End, Top };
  Kind kind;
  const char* name;
  const char* caption;
  // Entries given with only three values get no shortcut and stay visible.
  const char* shortcut = "";
  bool visible = true;
};

// The table must keep every Top and Submenu paired with a later End, and each Separator or Item
// must sit inside such a pair, because BuildMainMenu calls back() and pop_back() on its stack of
// open menus.
const std::vector<MenuEntry>& MenuTable() {
  using E = MenuEntry;
  static const std::vector<MenuEntry> table = {
      {E::Top, "mi_file", "&Datei"},
      {E::Item, "mi_fileNew", "&Neu...", "Ctrl+N"},
      {E::Item, "mi_fileOpen", "Ö&ffnen...", "Ctrl+O"},
      {E::Item, "mi_FileSave", "&Speichern...", "Ctrl+S"},
      {E::Item, "mi_FileSaveAs", "Speichern &Unter..."},
      {E::Separator, "", ""},
      {E::Item, "mi_fileprint", "&Drucken...", "Ctrl+P"},
      {E::Item, "mi_fileBericht", "Beric&ht (PDF)..."},
      {E::Item, "mi_filePrinterSetup", "Druckereinstellung"},
      {E::Item, "mi_fileConfig", "E&instellungen"},
      {E::Separator, "mi_fileRecentSeparator", ""},
      {E::Item, "mi_file1", "&1", "", false},
      {E::Item, "mi_file2", "&2", "", false},
      {E::Item, "mi_file3", "&3", "", false},
      {E::Item, "mi_file4", "&4", "", false},
      {E::Separator, "mi_fileExitSeparator", ""},
      {E::Item, "mi_fileexit", "&Beenden"},
      {E::End, "", ""},

      {E::Top, "mi_Edit", "&Bearbeiten"},
      {E::Item, "mi_EditText", "Te&xt"},
      {E::Separator, "", ""},
      {E::Item, "mi_EditSelectVrkTyp", "Auswahl Werkstoff+T&yp"},
      {E::Item, "mi_editSelectVrk", "&Auswahl Werkstoff"},
      {E::Item, "mi_editSelectVrkComp", "Select International"},
      {E::Item, "mi_editSelectVrkPreview", "&Voransicht"},
      {E::Item, "mi_editSearchVrk", "Werkstoffs&uche"},
      {E::Item, "mi_editAehnlich", "Ähnliche &Werkstoffe"},
      {E::Separator, "", ""},
      {E::Item, "mi_EditEditVrk", "Werkstoff &Ändern"},
      {E::Item, "mi_editNeuVrk", "Werkstoff &Neu"},
      {E::Item, "mi_editDelVrk", "Werkstoff &Löschen"},
      {E::Separator, "", ""},
      {E::Item, "mi_editspannung", "&Spannung"},
      {E::Item, "mi_editDicke", "&Dicke"},
      {E::Item, "mi_editWellennachweis", "&Wellennachweis..."},
      {E::End, "", ""},

      {E::Top, "mi_View", "&Ansicht"},
      {E::Item, "mi_ViewStandard", "&Ausdruck"},
      {E::Item, "mi_ViewQuick", "&Quick"},
      {E::Item, "mi_viewspannungsDehnungsDiag", "Spannungs-&Dehnungs-Diagramm"},
      {E::Item, "ViewRmd", "Rm = f (d)"},
      {E::Item, "mi_viewred", "Re = f (d)"},
      {E::Separator, "", ""},
      {E::Item, "mi_viewSmith", "&Smith"},
      {E::Item, "mi_viewZugDruckSmith", "Z&ug-Druck &Smith"},
      {E::Item, "mi_viewBiegungSmith", "B&iegung &Smith"},
      {E::Item, "mi_viewTorsionSmith", "T&orsion &Smith"},
      {E::Separator, "", ""},
      {E::Item, "mi_viewHaigh", "&Haigh"},
      {E::Item, "mi_viewZugDruckHaigh", "Z&ug-Druck &Haigh"},
      {E::Item, "mi_viewBiegungHaigh", "B&iegung &Haigh"},
      {E::Item, "mi_viewTorsionHaigh", "T&orsion &Haigh"},
      {E::Item, "mi_viewBauteilHaigh", "Bauteil-Haigh (Wellennachweis)"},
      {E::Separator, "", ""},
      {E::Item, "mi_viewVergleich", "Werkstoff&vergleich..."},
      {E::Item, "mi_viewVergleichBlatt", "Werkstoffvergleich Date&nblatt"},
      {E::Separator, "", ""},
      {E::Item, "mi_viewGesamtliste", "&Gesamtliste"},
      {E::Item, "mi_viewErrorMessages", "&Fehlermeldungen"},
      {E::End, "", ""},

      {E::Top, "mi_CAD", "&CAD"},
      {E::Item, "mi_cadQuick", "&Quick"},
      {E::Item, "mi_cadSpannungsDehnungsDiag", "Spannungs-&Dehnungs-Diagramm"},
      {E::Item, "mi_cadrmd", "Rm = f (d)"},
      {E::Item, "mi_cadred", "Re = f (d)"},
      {E::Separator, "", ""},
      {E::Item, "mi_cadSmith", "&Smith"},
      {E::Item, "mi_cadSmithZugDruck", "Z&ug-Druck &Smith"},
      {E::Item, "mi_cadSmithBiegung", "B&iegung &Smith"},
      {E::Item, "mi_cadSmithTorsion", "T&orsion &Smith"},
      {E::Separator, "", ""},
      {E::Item, "mi_cadHaigh", "&Haigh"},
      {E::Item, "mi_cadHaighZugDruck", "Z&ug-Druck &Haigh"},
      {E::Item, "mi_cadHaighBiegung", "B&iegung &Haigh"},
      {E::Item, "mi_cadHaighTorsion", "T&orsion &Haigh"},
      {E::Item, "mi_cadBauteilHaigh", "Bauteil-Haigh (Wellennachweis)"},
      {E::Separator, "", ""},
      {E::Item, "mi_cadVergleich", "Werkstoff&vergleich..."},
      {E::Item, "mi_cadDiagrammwerte", "Diagramm&werte (CSV)..."},
      {E::Item, "mi_cadWerkstoffExport", "Werkstoff e&xportieren..."},
      {E::End, "", ""},

      {E::Top, "mi_database", "Datenban&k"},
      {E::Item, "mi_dbWerkstoffgruppe", "Werkstoff&gruppe"},
      {E::Item, "mi_dbvrkbase", "VRK1&BASE"},
      {E::Item, "mi_dbvrkdyn", "VRK1&DYN"},
      {E::Item, "mi_dbvrkchem", "VRK1&CHEM"},
      {E::Item, "VRK1COMP", "VRK1COM&P"},
      {E::Separator, "", ""},
      {E::Item, "mi_dbReIndex", "&Re-Index"},
      {E::Separator, "", ""},
      {E::Item, "mi_dbMatmlImport", "MatML &importieren..."},
      {E::End, "", ""},

      {E::Top, "mi_documentation", "D&okument"},
      {E::Item, "mi_docdrawinginfo", "&Zeichnungsdaten"},
      {E::Separator, "", ""},
      {E::Item, "mi_docuShowChanges1", "Änderungen - &Info"},
      {E::Item, "mi_docuPrintChanges", "Änderungen - &Ausdruck"},
      {E::Item, "mi_docuNewChange", "&Neue Änderung"},
      {E::Item, "mi_docuModifyChanges", "Letzte Änderung &bearbeiten"},
      {E::Item, "mi_docudeleteChange", "Letzte Änderung &löschen"},
      {E::Separator, "", ""},
      {E::Item, "mi_Document1", "D&okument &1"},
      {E::Item, "mi_Document2", "D&okument &2"},
      {E::Item, "mi_Document3", "D&okument &3"},
      {E::Item, "mi_Document4", "D&okument &4"},
      {E::Item, "mi_Document5", "D&okument &5"},
      {E::Item, "mi_DocumentSetup", "Dokument &Setup"},
      {E::End, "", ""},

      {E::Top, "mi_ole", "&OLE"},
      {E::Item, "mi_oleStartExcel", "Start Excel"},
      {E::Item, "mi_oleExportExcel", "Export VRK1 -> Excel", "", false},
      {E::Item, "mi_oleImportExcel", "Import Excel -> VRK1", "", false},
      {E::Separator, "", ""},
      {E::Item, "mi_olePrintoutExcel", "Printout -> Excel"},
      {E::End, "", ""},

      {E::Top, "mi_Help", "&Hilfe"},
      {E::Item, "mi_HelpHilfebild", "&Hilfebild"},
      {E::Item, "mi_helpErrorMessages", "&Fehlermeldungen"},
      {E::Submenu, "mi_helplanguage", "Menü &Sprache"},
      {E::Item, "mi_helplanguageDeutsch", "&Deutsch"},
      {E::Item, "mi_helplanguageEnglish", "&English"},
      {E::Item, "mi_helplanguageFrancais", "&Francais"},
      {E::Item, "mi_helplanguageKorea", "&Korea"},
      {E::End, "", ""},
      {E::Item, "mi_helphistory", "&History"},
      {E::Separator, "", ""},
      {E::Item, "mi_helpwww", "&KORVANE Homepage"},
      {E::Item, "mi_helpemail", "&E-Mail an KORVANE"},
      {E::Item, "mi_HelpAbout", "&VRK1"},
      {E::End, "", ""},
  };
  return table;
}

}  // namespace

// Only items and named separators are in actions. A menu name such as "mi_file" is not found here
// and takes the warning path.
QAction* MainMenu::Action(const QString& name, std::source_location caller) const {
  // A missing name yields a null pointer from value(), which sends it to the warning.
  if (QAction* action = actions.value(name)) return action;
  qWarning("No menu item \"%s\" (%s:%u)", qPrintable(name), caller.file_name(),
           static_cast<unsigned>(caller.line()));
  // The warning names the caller's file and line, so a misspelled name shows where it was asked
  // for. Callers still get a usable action rather than null.
  return unknownItem;
}

MainMenu BuildMainMenu(QMainWindow& window) {
  MainMenu menu;
  // Parented to the window, so Qt deletes it with the window. It is not added to any menu here.
  menu.unknownItem = new QAction(&window);
  menu.unknownItem->setObjectName(QStringLiteral("unknownMenuItem"));
  // Stays empty between top-level menus, so the next Top lands on the menu bar. Inside "mi_Help"
  // it holds two menus while the language submenu is being filled.
  std::vector<QMenu*> open;  // the menu being filled and its parents
  for (const MenuEntry& e : MenuTable()) {
    const QString name = QString::fromLatin1(e.name);
    // Captions contain umlauts such as "Öffnen", so they are read as UTF-8. Names are plain ASCII.
    const QString caption = QString::fromUtf8(e.caption);
    switch (e.kind) {
      case MenuEntry::Top:
      case MenuEntry::Submenu: {
        // For "mi_helplanguage" the stack holds "mi_Help", so the language menu becomes a submenu
        // of Hilfe.
        QMenu* m =
            open.empty() ? window.menuBar()->addMenu(caption) : open.back()->addMenu(caption);
        m->setObjectName(name);
        // Gives the menu and its action the same object name, so either can be found by that name.
        m->menuAction()->setObjectName(name);
        menu.menus.insert(name, m);
        open.push_back(m);
        break;
      }
      case MenuEntry::End:
        // After the language submenu's End, "mi_helphistory" and the items after it go back into
        // Hilfe.
        open.pop_back();
        break;
      case MenuEntry::Separator: {
        QAction* separator = open.back()->addSeparator();
        // Only named separators are registered, namely "mi_fileRecentSeparator" and
        // "mi_fileExitSeparator". Unnamed ones cannot be reached through Action.
        if (!name.isEmpty()) {
          separator->setObjectName(name);
          menu.actions.insert(name, separator);
        }
        break;
      }
      case MenuEntry::Item: {
        QAction* action = open.back()->addAction(caption);
        action->setObjectName(name);
        // An empty shortcut string gives an empty key sequence, so the item has no shortcut.
        action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
        action->setEnabled(false);  // until a command is connected to it
        // The recent-file items "mi_file1" to "mi_file4" and the two Excel import and export items
        // start hidden.
        action->setVisible(e.visible);
        menu.actions.insert(name, action);
        break;
      }
    }
  }
  // The maps hold raw pointers into menus owned by the window's menu bar, so they are valid only
  // as long as the window exists.
  return menu;
}

}  // namespace vrk1
