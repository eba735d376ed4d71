#include "material/tools/catalogue_layout.h"

#include <array>

#include "material/size_table.h"
#include "material/source_table.h"

namespace vrk1::catalogue {
namespace {

using dbf::FieldSpec;

constexpr int kStrengthWidth = 6;
constexpr int kModulusWidth = 7;
constexpr int kPercentWidth = 7;
constexpr int kPercentDecimals = 3;
constexpr int kDesignationWidth = 10;

// Element symbols in the fixed order of the chemistry table.
constexpr std::array<const char*, 18> kElements = {"C",  "SI", "MN", "P",  "S",  "CR",
                                                   "MO", "NI", "CU", "V",  "N",  "W",
                                                   "AL", "B",  "TI", "NB", "PB", "CO"};

FieldSpec Text(const char* name, int width) {
  return {name, 'C', width, 0};
}
FieldSpec Whole(const char* name, int width) {
  return {name, 'N', width, 0};
}
FieldSpec Real(const char* name, int width, int decimals) {
  return {name, 'N', width, decimals};
}

std::vector<TableLayout> MakeLayouts() {
  TableLayout groups{"vrk1typ.dbf", "vrk1typ.tsv", {Whole("TYPNR", 2), Text("TYP", 25)}};

  TableLayout base{"vrk1base.dbf",
                   "vrk1base.tsv",
                   {Text("IDENT", 9), Text("WERKSTOFF", 18), Text("WNR", 9), Whole("TYPNR", 2),
                    Whole("RM", kStrengthWidth), Whole("RE", kStrengthWidth),
                    Whole("E", kModulusWidth), Real("A5", 5, 1), Real("Z", 5, 1), Real("MUE", 5, 3),
                    Real("RHO", 5, 2), Text("INFO1", 35), Text("INFO2", 35)}};

  TableLayout fatigue{"vrk1dyn.dbf", "vrk1dyn.tsv", {Text("IDENT", 9)}};
  for (const char* name : {"SIGMA_BF", "TAU_F", "SIGMA_W", "SIGMA_BW", "TAU_W", "SIGMA_SCH",
                           "SIGMA_BSCH", "TAU_SCH"}) {
    fatigue.fields.push_back(Whole(name, kStrengthWidth));
  }
  fatigue.fields.push_back(Text("BEMERKUNG", 35));

  TableLayout chemistry{"vrk1ch.dbf", "vrk1ch.tsv", {Text("IDENT", 9), Text("BEMERKUNG", 25)}};
  for (const char* element : kElements) {
    for (const char* bound : {"_MIN", "_MAX"}) {
      chemistry.fields.push_back(
          {std::string(element) + bound, 'N', kPercentWidth, kPercentDecimals});
    }
  }

  TableLayout comparison{
      "vrk1comp.dbf",
      "vrk1comp.tsv",
      {Text("IDENT", 9), Text("EN10027_1", kDesignationWidth), Text("EN10027_2", kDesignationWidth),
       Text("EN10025", kDesignationWidth), Text("DIN", 15), Text("NBN", 12), Text("AFNOR", 12),
       Text("BS", 18), Text("UNI", kDesignationWidth), Text("JIS", kDesignationWidth),
       Text("SS", kDesignationWidth), Text("GOST", kDesignationWidth), Text("UNE", 15),
       Text("AISI_SAE", kDesignationWidth), Text("ANDERE", kDesignationWidth),
       Text("INFO", kDesignationWidth)}};

  int kind = kFirstSourcedKind;
  for (TableLayout* layout : {&base, &fatigue, &chemistry, &comparison}) {
    layout->namesOrigin = true;
    layout->kind = kind++;
  }
  return {groups, base, fatigue, chemistry, comparison};
}

}  // namespace

const std::vector<TableLayout>& CatalogueLayouts() {
  static const std::vector<TableLayout> layouts = MakeLayouts();
  return layouts;
}

TableLayout SourceTableLayout() {
  return {std::string(kSourceTableName) + ".dbf", "", SourceTableFields()};
}

TableLayout SizeTableLayout() {
  return {std::string(kSizeTableName) + ".dbf", std::string(kSizeTableName) + ".tsv",
          SizeTableFields()};
}

dbf::FieldSpec OriginField() {
  return SourceTableFields()[kSourceTextField - 1];
}

}  // namespace vrk1::catalogue
