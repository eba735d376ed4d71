#pragma once
// The main menu's captions in several languages. Two built-in tables fill the caption
// variables: the common table (general menu words, nine languages) and the program table
// (the material words, four languages). A language a table lacks changes nothing in it,
// so the captions of the previous language stay. The menu reads the variables through
// MenuItemCaptions.
//
// The European captions are OEM texts; the Korean ones are UTF-8, the one encoding here
// that holds Hangul, and say so in their code.
#include <string>
#include <vector>

namespace vrk1 {

// Menu languages (Language).
namespace menu_language {
constexpr int kGerman = 1;
constexpr int kEnglish = 2;
constexpr int kFrench = 3;
constexpr int kItalian = 4;
constexpr int kSwedish = 5;
constexpr int kPortuguese = 6;
constexpr int kRomanian = 7;
constexpr int kKorean = 8;
constexpr int kSpanish = 9;
}  // namespace menu_language

enum class CaptionCode { Oem, Utf8 };

struct Caption {
  std::string text;
  CaptionCode code = CaptionCode::Oem;

  bool operator==(const Caption&) const = default;
};

// The caption variables; several menu items share one.
struct MenuCaptions {
  // Common table.
  Caption file, fileNew, fileOpen, fileSave, fileSaveAs, filePrint, printerSetup, settings, exit;
  Caption edit, text, preview;
  Caption view, printout, quick, errorMessages, cad, database;
  Caption document, drawingData, changesInfo, changesPrintout, newChange, modifyChange,
      deleteChange, documentSetup;
  Caption help, auxiliaryImages, homepage, email, menu, language;
  // Common words that no item of this menu shows; loaded with the others.
  Caption reset, ediFiles, import, exportWord, manufacture, tolerances, recalculation, window,
      calculation;

  // Program table.
  Caption selectTypeMaterial, selectMaterial, editMaterial, newMaterial, deleteMaterial, stress,
      thickness;
  Caption stressStrain, smith, haigh, tensionCompression, bending, torsion, materialList;
  Caption materialType, reIndex, materialSearch;
  Caption comparison, comparisonSheet;      // the comparison of materials
  Caption similarMaterials, diagramValues;  // "Ähnliche Werkstoffe", "Diagrammwerte (CSV)"
  Caption shaftCheck, componentHaigh;       // "Wellennachweis...", its Haigh diagram
  Caption materialExport, matmlImport;      // "Werkstoff exportieren", "MatML importieren"
  Caption designReport;                     // "Bericht (PDF)..."
};

// Fill the variables of one table from language; a language the table lacks changes
// nothing. The program starts with German in both.
void LoadCommonCaptions(MenuCaptions& captions, int language);
void LoadProgramCaptions(MenuCaptions& captions, int language);

// One menu item (or submenu, by its component name) and the caption it shows.
struct MenuItemCaption {
  const char* item;
  Caption caption;
};

// Every item the tables reach, with the composed captions of the Smith and Haigh items
// ("Z&ug-Druck &Smith"), the documents ("D&okument &1") and the language item
// ("Menü &Sprache"). Items absent here keep the caption the menu was built with.
std::vector<MenuItemCaption> MenuItemCaptions(const MenuCaptions& captions);

// The remarks item with the number of collected remarks: "&Fehlermeldungen (3)".
Caption RemarksItemCaption(const MenuCaptions& captions, int remarkCount);

}  // namespace vrk1
