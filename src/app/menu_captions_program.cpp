// The program table: the material words in four languages. Columns: German, English,
// French, Korean (language numbers 1, 2, 3, 8). The Smith and Haigh items are composed of
// the load-case word and the diagram word.
#include <array>

#include "app/menu_caption_table.h"
#include "app/menu_captions.h"

namespace vrk1 {
namespace {

using Row = CaptionRow<4>;

// clang-format off
const Row kProgramTable[] = {
    {&MenuCaptions::selectTypeMaterial, {"Auswahl Werkstoff+T&yp", "Select &Type and Material ",
        "Choix du &type et du matériau", "재료 그룹 및 재료 선택(&Y)"}},
    {&MenuCaptions::selectMaterial, {"&Auswahl Werkstoff", "&Select Material",
        "Choix du matériau", "재료 선택(&A)"}},
    {&MenuCaptions::editMaterial, {"Werkstoff &Ändern", "&Edit Material",
        "Modifier le matériau", "재료 수정(&E)"}},
    {&MenuCaptions::newMaterial, {"Werkstoff &Neu", "&New  Material", "&Nouveau matériau",
        "새 재료(&N)"}},
    {&MenuCaptions::deleteMaterial, {"Werkstoff &Löschen", "&Delete Material",
        "&Supprimer le matériau", "재료 삭제(&L)"}},
    {&MenuCaptions::stress, {"&Spannung", "St&ress", "&Contrainte", "응력(&S)"}},
    {&MenuCaptions::thickness, {"&Dicke", "Thickness", "Epaisseur", "두께(&D)"}},
    {&MenuCaptions::stressStrain, {"Spannungs-&Dehnungs-Diagramm", "S&tress-Strain Diagram",
        "Diagramme de tension-allongement", "응력-변형률 선도(&D)"}},
    {&MenuCaptions::smith, {"&Smith", "S&mith Diagram", "Smith", "스미스 선도(&S)"}},
    {&MenuCaptions::haigh, {"&Haigh", "&Haigh Diagram", "Haigh", "헤이그 선도(&H)"}},
    {&MenuCaptions::tensionCompression, {"Z&ug-Druck", "&Tension/Compression",
        "&Traction/Compression", "인장/압축(&U)"}},
    {&MenuCaptions::bending, {"B&iegung", "&Bending", "&Flexion", "굽힘(&I)"}},
    {&MenuCaptions::torsion, {"T&orsion", "T&orsion", "T&orsion", "비틀림(&O)"}},
    {&MenuCaptions::materialList, {"&Gesamtliste", "Material &List", "&Liste des matériaux",
        "재료 목록(&G)"}},
    {&MenuCaptions::materialType, {"Werkstoff&gruppe", "Material &Type  ",
        "&Groupe de matériaux", "재료 그룹(&G)"}},
    {&MenuCaptions::reIndex, {"&Re-Index", "&Re-Index", "&Réindexer", "인덱스 재작성(&R)"}},
    {&MenuCaptions::comparison, {"Werkstoff&vergleich...", "Material &Comparison...",
        "&Comparaison des matériaux...", "재료 비교(&V)..."}},
    {&MenuCaptions::comparisonSheet, {"Werkstoffvergleich Date&nblatt",
        "Comparison &Data Sheet", "Fiche de compa&raison", "재료 비교 데이터 시트(&N)"}},
    {&MenuCaptions::materialSearch, {"Werkstoffs&uche", "Material Sea&rch",
        "Re&cherche de matériaux", "재료 검색(&U)"}},
    {&MenuCaptions::similarMaterials, {"Ähnliche &Werkstoffe", "Similar &Materials",
        "Matériaux &similaires", "유사 재료(&W)"}},
    {&MenuCaptions::diagramValues, {"Diagramm&werte (CSV)...", "Diagram &Values (CSV)...",
        "&Valeurs du diagramme (CSV)...", "다이어그램 값 CSV(&W)..."}},
    {&MenuCaptions::shaftCheck, {"&Wellennachweis...", "S&haft Check...",
        "&Vérification d'arbre...", "축 강도 검증(&W)..."}},
    {&MenuCaptions::componentHaigh, {"Bauteil-Haigh (Wellennachweis)",
        "Component Haigh (Shaft Check)", "Haigh de la pièce (arbre)", "부품 헤이그 선도(축 검증)"}},
    {&MenuCaptions::materialExport, {"Werkstoff e&xportieren...", "E&xport Material...",
        "E&xporter le matériau...", "재료 내보내기(&X)..."}},
    {&MenuCaptions::matmlImport, {"MatML &importieren...", "&Import MatML...",
        "&Importer MatML...", "MatML 가져오기(&I)..."}},
    {&MenuCaptions::designReport, {"Beric&ht (PDF)...", "&Report (PDF)...", "&Rapport (PDF)...",
        "보고서 PDF(&H)..."}},
};
// clang-format on

}  // namespace

// Fills only the material variables named by kProgramTable's rows. Only German, English, French
// and Korean have columns, so another language leaves these captions as the last load of this
// table set them. Example: after English (2), a switch to Portuguese (6) turns file into
// "&Arquivo" through the common table, while selectMaterial stays "&Select Material" and stress
// stays "St&ress".
void LoadProgramCaptions(MenuCaptions& captions, int language) {
  // Unlike the common table, these columns are not numbered 1 to 4. Column 3 holds language 8, so
  // a language's column is its position in this list, not its number minus one. Example: Korean
  // (8) sits at position 3 and gives stress "응력(&S)"; French (3) sits at position 2 and gives
  // "&Contrainte".
  static constexpr std::array<int, 4> kLanguages = {menu_language::kGerman, menu_language::kEnglish,
                                                    menu_language::kFrench, menu_language::kKorean};
  // The row width 4, the size of kLanguages and this template argument must agree. A new language
  // column needs its constant appended here at the same position its texts take in every row.
  LoadCaptionTable<4>(captions, kProgramTable, kLanguages, language);
}

}  // namespace vrk1
