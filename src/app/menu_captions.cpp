#include "app/menu_captions.h"

#include <string>

namespace vrk1 {
namespace {

// Does the text mark a letter with "&" ("&&" is a literal ampersand)?
bool HasMnemonic(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (i + 1 < text.size() && text[i + 1] == '&') {
      ++i;
    } else {
      return true;
    }
  }
  return false;
}

// The text without its mnemonic marks; a mark in parentheses, as the Korean captions
// write it ("(&S)"), goes with its letter.
std::string WithoutMnemonics(const std::string& text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      plain += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      plain += "&&";
      ++i;
    } else if (!plain.empty() && plain.back() == '(' && i + 2 < text.size() && text[i + 2] == ')') {
      plain.pop_back();
      i += 2;
    }
  }
  return plain;
}

// Two captions with a text between them. The tables compose words of one table, which
// share their code. Only the first part's mnemonic stays, so one letter is underlined.
Caption Join(const Caption& first, const char* between, const Caption& second) {
  const std::string rest = HasMnemonic(first.text) ? WithoutMnemonics(second.text) : second.text;
  return {first.text + between + rest, first.code};
}

}  // namespace

std::vector<MenuItemCaption> MenuItemCaptions(const MenuCaptions& c) {
  const Caption smithTension = Join(c.tensionCompression, " ", c.smith);
  const Caption smithBending = Join(c.bending, " ", c.smith);
  const Caption smithTorsion = Join(c.torsion, " ", c.smith);
  const Caption haighTension = Join(c.tensionCompression, " ", c.haigh);
  const Caption haighBending = Join(c.bending, " ", c.haigh);
  const Caption haighTorsion = Join(c.torsion, " ", c.haigh);
  return {
      {"mi_file", c.file},
      {"mi_fileNew", c.fileNew},
      {"mi_fileOpen", c.fileOpen},
      {"mi_FileSave", c.fileSave},
      {"mi_FileSaveAs", c.fileSaveAs},
      {"mi_fileprint", c.filePrint},
      {"mi_fileBericht", c.designReport},
      {"mi_filePrinterSetup", c.printerSetup},
      {"mi_fileConfig", c.settings},
      {"mi_fileexit", c.exit},
      {"mi_Edit", c.edit},
      {"mi_EditText", c.text},
      {"mi_EditSelectVrkTyp", c.selectTypeMaterial},
      {"mi_editSelectVrk", c.selectMaterial},
      {"mi_editSelectVrkPreview", c.preview},
      {"mi_editSearchVrk", c.materialSearch},
      {"mi_editAehnlich", c.similarMaterials},
      {"mi_EditEditVrk", c.editMaterial},
      {"mi_editNeuVrk", c.newMaterial},
      {"mi_editDelVrk", c.deleteMaterial},
      {"mi_editspannung", c.stress},
      {"mi_editDicke", c.thickness},
      {"mi_editWellennachweis", c.shaftCheck},
      {"mi_View", c.view},
      {"mi_ViewStandard", c.printout},
      {"mi_ViewQuick", c.quick},
      {"mi_cadQuick", c.quick},
      {"mi_viewspannungsDehnungsDiag", c.stressStrain},
      {"mi_cadSpannungsDehnungsDiag", c.stressStrain},
      {"mi_viewSmith", c.smith},
      {"mi_cadSmith", c.smith},
      {"mi_viewZugDruckSmith", smithTension},
      {"mi_cadSmithZugDruck", smithTension},
      {"mi_viewBiegungSmith", smithBending},
      {"mi_cadSmithBiegung", smithBending},
      {"mi_viewTorsionSmith", smithTorsion},
      {"mi_cadSmithTorsion", smithTorsion},
      {"mi_viewHaigh", c.haigh},
      {"mi_cadHaigh", c.haigh},
      {"mi_viewZugDruckHaigh", haighTension},
      {"mi_cadHaighZugDruck", haighTension},
      {"mi_viewBiegungHaigh", haighBending},
      {"mi_cadHaighBiegung", haighBending},
      {"mi_viewTorsionHaigh", haighTorsion},
      {"mi_cadHaighTorsion", haighTorsion},
      {"mi_viewBauteilHaigh", c.componentHaigh},
      {"mi_cadBauteilHaigh", c.componentHaigh},
      {"mi_viewVergleich", c.comparison},
      {"mi_cadVergleich", c.comparison},
      {"mi_cadDiagrammwerte", c.diagramValues},
      {"mi_cadWerkstoffExport", c.materialExport},
      {"mi_viewVergleichBlatt", c.comparisonSheet},
      {"mi_viewGesamtliste", c.materialList},
      {"mi_viewErrorMessages", c.errorMessages},
      {"mi_helpErrorMessages", c.errorMessages},
      {"mi_CAD", c.cad},
      {"mi_database", c.database},
      {"mi_dbWerkstoffgruppe", c.materialType},
      {"mi_dbReIndex", c.reIndex},
      {"mi_dbMatmlImport", c.matmlImport},
      {"mi_documentation", c.document},
      {"mi_docdrawinginfo", c.drawingData},
      {"mi_docuShowChanges1", c.changesInfo},
      {"mi_docuPrintChanges", c.changesPrintout},
      {"mi_docuNewChange", c.newChange},
      {"mi_docuModifyChanges", c.modifyChange},
      {"mi_docudeleteChange", c.deleteChange},
      {"mi_Document1", Join(c.document, " ", {"&1"})},
      {"mi_Document2", Join(c.document, " ", {"&2"})},
      {"mi_Document3", Join(c.document, " ", {"&3"})},
      {"mi_Document4", Join(c.document, " ", {"&4"})},
      {"mi_Document5", Join(c.document, " ", {"&5"})},
      {"mi_DocumentSetup", c.documentSetup},
      {"mi_Help", c.help},
      {"mi_HelpHilfebild", c.auxiliaryImages},
      {"mi_helpwww", c.homepage},
      {"mi_helpemail", c.email},
      {"mi_helplanguage", Join(c.menu, " ", c.language)},
  };
}

Caption RemarksItemCaption(const MenuCaptions& captions, int remarkCount) {
  return {captions.errorMessages.text + " (" + std::to_string(remarkCount) + ")",
          captions.errorMessages.code};
}

}  // namespace vrk1
