#include "app/menu_captions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "util/code_pages.h"

namespace vrk1 {
namespace {

using namespace menu_language;

// Item -> caption as the menu shows it, in UTF-8 for comparison.
std::map<std::string, std::string> Shown(const MenuCaptions& captions) {
  std::map<std::string, std::string> shown;
  for (const MenuItemCaption& item : MenuItemCaptions(captions)) {
    shown[item.item] =
        item.caption.code == CaptionCode::Utf8 ? item.caption.text : Cp850ToUtf8(item.caption.text);
  }
  return shown;
}

MenuCaptions Loaded(int language) {
  MenuCaptions captions;
  LoadCommonCaptions(captions, kGerman);
  LoadProgramCaptions(captions, kGerman);
  LoadCommonCaptions(captions, language);
  LoadProgramCaptions(captions, language);
  return captions;
}

TEST(MenuCaptionsTest, GermanAndEnglishCaptionsOfEveryItem) {
  struct Case {
    const char* item;
    const char* german;
    const char* english;
  };
  const Case cases[] = {
      {"mi_file", "&Datei", "&File"},
      {"mi_fileNew", "&Neu...", "&New..."},
      {"mi_fileOpen", "Ö&ffnen...", "&Open..."},
      {"mi_FileSave", "&Speichern...", "&Save..."},
      {"mi_FileSaveAs", "Speichern &Unter...", "Save &As..."},
      {"mi_fileprint", "&Drucken...", "&Print..."},
      {"mi_fileBericht", "Beric&ht (PDF)...", "&Report (PDF)..."},
      {"mi_filePrinterSetup", "Druckereinstellung", "Printer Setup"},
      {"mi_fileConfig", "E&instellungen", "Se&ttings"},
      {"mi_fileexit", "&Beenden", "E&xit"},
      {"mi_Edit", "&Bearbeiten", "&Edit"},
      {"mi_EditText", "Te&xt", "Te&xt"},
      {"mi_EditSelectVrkTyp", "Auswahl Werkstoff+T&yp", "Select &Type and Material "},
      {"mi_editSelectVrk", "&Auswahl Werkstoff", "&Select Material"},
      {"mi_editSelectVrkPreview", "&Voransicht", "&Preview"},
      {"mi_editSearchVrk", "Werkstoffs&uche", "Material Sea&rch"},
      {"mi_editAehnlich", "Ähnliche &Werkstoffe", "Similar &Materials"},
      {"mi_EditEditVrk", "Werkstoff &Ändern", "&Edit Material"},
      {"mi_editNeuVrk", "Werkstoff &Neu", "&New  Material"},
      {"mi_editDelVrk", "Werkstoff &Löschen", "&Delete Material"},
      {"mi_editspannung", "&Spannung", "St&ress"},
      {"mi_editDicke", "&Dicke", "Thickness"},
      {"mi_editWellennachweis", "&Wellennachweis...", "S&haft Check..."},
      {"mi_View", "&Ansicht", "&View"},
      {"mi_ViewStandard", "&Ausdruck", "&Printout"},
      {"mi_ViewQuick", "&Quick", "&Quick"},
      {"mi_cadQuick", "&Quick", "&Quick"},
      {"mi_viewspannungsDehnungsDiag", "Spannungs-&Dehnungs-Diagramm", "S&tress-Strain Diagram"},
      {"mi_cadSpannungsDehnungsDiag", "Spannungs-&Dehnungs-Diagramm", "S&tress-Strain Diagram"},
      {"mi_viewSmith", "&Smith", "S&mith Diagram"},
      {"mi_cadSmith", "&Smith", "S&mith Diagram"},
      {"mi_viewZugDruckSmith", "Z&ug-Druck Smith", "&Tension/Compression Smith Diagram"},
      {"mi_cadSmithZugDruck", "Z&ug-Druck Smith", "&Tension/Compression Smith Diagram"},
      {"mi_viewBiegungSmith", "B&iegung Smith", "&Bending Smith Diagram"},
      {"mi_cadSmithBiegung", "B&iegung Smith", "&Bending Smith Diagram"},
      {"mi_viewTorsionSmith", "T&orsion Smith", "T&orsion Smith Diagram"},
      {"mi_cadSmithTorsion", "T&orsion Smith", "T&orsion Smith Diagram"},
      {"mi_viewHaigh", "&Haigh", "&Haigh Diagram"},
      {"mi_cadHaigh", "&Haigh", "&Haigh Diagram"},
      {"mi_viewZugDruckHaigh", "Z&ug-Druck Haigh", "&Tension/Compression Haigh Diagram"},
      {"mi_cadHaighZugDruck", "Z&ug-Druck Haigh", "&Tension/Compression Haigh Diagram"},
      {"mi_viewBiegungHaigh", "B&iegung Haigh", "&Bending Haigh Diagram"},
      {"mi_cadHaighBiegung", "B&iegung Haigh", "&Bending Haigh Diagram"},
      {"mi_viewTorsionHaigh", "T&orsion Haigh", "T&orsion Haigh Diagram"},
      {"mi_cadHaighTorsion", "T&orsion Haigh", "T&orsion Haigh Diagram"},
      {"mi_viewBauteilHaigh", "Bauteil-Haigh (Wellennachweis)", "Component Haigh (Shaft Check)"},
      {"mi_cadBauteilHaigh", "Bauteil-Haigh (Wellennachweis)", "Component Haigh (Shaft Check)"},
      {"mi_viewVergleich", "Werkstoff&vergleich...", "Material &Comparison..."},
      {"mi_cadVergleich", "Werkstoff&vergleich...", "Material &Comparison..."},
      {"mi_cadDiagrammwerte", "Diagramm&werte (CSV)...", "Diagram &Values (CSV)..."},
      {"mi_cadWerkstoffExport", "Werkstoff e&xportieren...", "E&xport Material..."},
      {"mi_viewVergleichBlatt", "Werkstoffvergleich Date&nblatt", "Comparison &Data Sheet"},
      {"mi_viewGesamtliste", "&Gesamtliste", "Material &List"},
      {"mi_viewErrorMessages", "&Fehlermeldungen", "&Error messages"},
      {"mi_helpErrorMessages", "&Fehlermeldungen", "&Error messages"},
      {"mi_CAD", "&CAD", "&CAD"},
      {"mi_database", "Datenban&k", "&Database"},
      {"mi_dbWerkstoffgruppe", "Werkstoff&gruppe", "Material &Type  "},
      {"mi_dbReIndex", "&Re-Index", "&Re-Index"},
      {"mi_dbMatmlImport", "MatML &importieren...", "&Import MatML..."},
      {"mi_documentation", "D&okument", "D&ocument"},
      {"mi_docdrawinginfo", "&Zeichnungsdaten", "&Drawing data"},
      {"mi_docuShowChanges1", "Änderungen - &Info", "Modifications - &Info"},
      {"mi_docuPrintChanges", "Änderungen - &Ausdruck", "Modifications - &Printout"},
      {"mi_docuNewChange", "&Neue Änderung", "Modification - &New"},
      {"mi_docuModifyChanges", "Letzte Änderung &bearbeiten", "&Edit previous modification"},
      {"mi_docudeleteChange", "Letzte Änderung &löschen", "&Delete previous modification"},
      {"mi_Document1", "D&okument 1", "D&ocument 1"},
      {"mi_Document2", "D&okument 2", "D&ocument 2"},
      {"mi_Document3", "D&okument 3", "D&ocument 3"},
      {"mi_Document4", "D&okument 4", "D&ocument 4"},
      {"mi_Document5", "D&okument 5", "D&ocument 5"},
      {"mi_DocumentSetup", "Dokument &Setup", "Document &Setup"},
      {"mi_Help", "&Hilfe", "&Help"},
      {"mi_HelpHilfebild", "&Hilfebild", "&Auxiliary images"},
      {"mi_helpwww", "&KORVANE Homepage", "&KORVANE Homepage"},
      {"mi_helpemail", "&E-Mail an KORVANE", "&E-Mail to KORVANE"},
      {"mi_helplanguage", "Menü &Sprache", "Menu &Language"},
  };
  const auto german = Shown(Loaded(kGerman));
  const auto english = Shown(Loaded(kEnglish));
  EXPECT_EQ(german.size(), std::size(cases));
  for (const Case& c : cases) {
    EXPECT_EQ(german.at(c.item), c.german) << c.item;
    EXPECT_EQ(english.at(c.item), c.english) << c.item;
  }
}

TEST(MenuCaptionsTest, EveryLanguageAndBackToGermanRestoresEveryCaption) {
  const auto german = Shown(Loaded(kGerman));
  for (int language = kGerman; language <= kSpanish; ++language) {
    MenuCaptions captions = Loaded(language);
    if (language != kGerman) {
      EXPECT_NE(Shown(captions), german) << language;
    }
    LoadCommonCaptions(captions, kGerman);
    LoadProgramCaptions(captions, kGerman);
    EXPECT_EQ(Shown(captions), german) << language;
    EXPECT_EQ(captions.recalculation.text, Oem("&Nachrechnung")) << language;
  }
}

TEST(MenuCaptionsTest, LanguagesOfTheCommonTableOnlyChangeTheCommonWords) {
  for (const int language : {kItalian, kSwedish, kPortuguese, kRomanian, kSpanish}) {
    const auto shown = Shown(Loaded(language));
    EXPECT_EQ(shown.at("mi_EditEditVrk"), "Werkstoff &Ändern") << language;
    EXPECT_EQ(shown.at("mi_viewBiegungSmith"), "B&iegung Smith") << language;
    EXPECT_NE(shown.at("mi_fileOpen"), "Ö&ffnen...") << language;
    EXPECT_NE(shown.at("mi_docuNewChange"), "&Neue Änderung") << language;
  }
  const auto italian = Shown(Loaded(kItalian));
  EXPECT_EQ(italian.at("mi_FileSave"), "&Salva");
  EXPECT_EQ(Shown(Loaded(kSwedish)).at("mi_database"), "&Databas");
  EXPECT_EQ(Shown(Loaded(kRomanian)).at("mi_FileSave"), "&Salveaza");
  EXPECT_EQ(Shown(Loaded(kSpanish)).at("mi_FileSave"), "&Guardar");
}

TEST(MenuCaptionsTest, ProgramWordsFollowTheLastLanguageThatHasThem) {
  // English material words stay when a language without program table follows.
  MenuCaptions captions = Loaded(kEnglish);
  LoadCommonCaptions(captions, kItalian);
  LoadProgramCaptions(captions, kItalian);
  const auto shown = Shown(captions);
  EXPECT_EQ(shown.at("mi_EditEditVrk"), "&Edit Material");
  EXPECT_EQ(shown.at("mi_fileOpen"), "&Apri...");
}

TEST(MenuCaptionsTest, FrenchAndKoreanFillBothTables) {
  const auto french = Shown(Loaded(kFrench));
  EXPECT_EQ(french.at("mi_FileSave"), "&Enregistrer");
  EXPECT_EQ(french.at("mi_database"), "&BDD");
  EXPECT_EQ(french.at("mi_EditEditVrk"), "Modifier le matériau");
  EXPECT_EQ(french.at("mi_editSelectVrk"), "Choix du matériau");
  EXPECT_EQ(french.at("mi_viewSmith"), "Smith");
  EXPECT_EQ(french.at("mi_viewspannungsDehnungsDiag"), "Diagramme de tension-allongement");
  EXPECT_EQ(french.at("mi_editDicke"), "Epaisseur");

  const MenuCaptions korean = Loaded(kKorean);
  const auto german = Shown(Loaded(kGerman));
  for (const MenuItemCaption& item : MenuItemCaptions(korean)) {
    EXPECT_EQ(item.caption.code, CaptionCode::Utf8) << item.item;
    if (std::string(item.item) != "mi_CAD") {
      EXPECT_NE(item.caption.text, german.at(item.item)) << item.item;
    }
  }
  EXPECT_EQ(Shown(korean).at("mi_file"), "파일(&F)");
  EXPECT_EQ(Shown(korean).at("mi_viewTorsionSmith"), "비틀림(&O) 스미스 선도");
}

TEST(MenuCaptionsTest, EuropeanCaptionsLoseNoLetterInTheOemSet) {
  // A letter that code page 850 lacks would come out as "?".
  for (const int language :
       {kGerman, kEnglish, kFrench, kItalian, kSwedish, kPortuguese, kRomanian, kSpanish}) {
    for (const auto& [item, text] : Shown(Loaded(language))) {
      EXPECT_EQ(text.find('?'), std::string::npos) << language << " " << item;
    }
  }
}

TEST(MenuCaptionsTest, UnknownLanguageChangesNothing) {
  const auto german = Shown(Loaded(kGerman));
  for (const int language : {0, -1, 10, 99}) {
    EXPECT_EQ(Shown(Loaded(language)), german) << language;
  }
}

TEST(MenuCaptionsTest, RemarksCountFollowsTheLanguage) {
  const struct {
    int language;
    int count;
    const char* expected;
  } cases[] = {{kGerman, 3, "&Fehlermeldungen (3)"},
               {kEnglish, 0, "&Error messages (0)"},
               {kFrench, 11, "&Messages d'erreur (11)"},
               {kKorean, 2, "오류 메시지(&E) (2)"}};
  for (const auto& c : cases) {
    const Caption caption = RemarksItemCaption(Loaded(c.language), c.count);
    const std::string shown =
        caption.code == CaptionCode::Utf8 ? caption.text : Cp850ToUtf8(caption.text);
    EXPECT_EQ(shown, c.expected) << c.language;
  }
}

}  // namespace
}  // namespace vrk1
