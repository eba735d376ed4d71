#include "material/material_layouts.h"

#include <array>

#include "material/material_database.h"
#include "material/material_records.h"
#include "util/strings.h"

namespace vrk1 {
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
FieldSpec Ident() {
  return Text("IDENT", kIdentCodeWidth);
}

std::vector<FieldSpec> FatigueFields() {
  std::vector<FieldSpec> fields{Ident()};
  for (const char* name : {"SIGMA_BF", "TAU_F", "SIGMA_W", "SIGMA_BW", "TAU_W", "SIGMA_SCH",
                           "SIGMA_BSCH", "TAU_SCH"}) {
    fields.push_back(Whole(name, kStrengthWidth));
  }
  fields.push_back(Text("BEMERKUNG", 35));
  return fields;
}

std::vector<FieldSpec> ChemistryFields() {
  std::vector<FieldSpec> fields{Ident(), Text("BEMERKUNG", 25)};
  for (const char* element : kElements) {
    for (const char* bound : {"_MIN", "_MAX"}) {
      fields.push_back({std::string(element) + bound, 'N', kPercentWidth, kPercentDecimals});
    }
  }
  return fields;
}

std::string Described(const std::string& name, char type, int length, bool withLength) {
  std::string text = Trim(name) + " " + type;
  if (withLength) text += "(" + std::to_string(length) + ")";
  return text;
}

}  // namespace

std::vector<dbf::FieldSpec> MaterialTableFields(int kind) {
  switch (kind) {
    case table_kind::kGroups:
      return {Whole("TYPNR", 2), Text("TYP", 25)};
    case table_kind::kBase:
    case table_kind::kBaseByIdent:
      return {Ident(),
              Text("WERKSTOFF", 18),
              Text("WNR", 9),
              Whole("TYPNR", 2),
              Whole("RM", kStrengthWidth),
              Whole("RE", kStrengthWidth),
              Whole("E", kModulusWidth),
              Real("A5", 5, 1),
              Real("Z", 5, 1),
              Real("MUE", 5, 3),
              Real("RHO", 5, 2),
              Text("INFO1", 35),
              Text("INFO2", 35)};
    case table_kind::kFatigue:
      return FatigueFields();
    case table_kind::kChem:
      return ChemistryFields();
    case table_kind::kComp:
      return {Ident(),
              Text("EN10027_1", kDesignationWidth),
              Text("EN10027_2", kDesignationWidth),
              Text("EN10025", kDesignationWidth),
              Text("DIN", 15),
              Text("NBN", 12),
              Text("AFNOR", 12),
              Text("BS", 18),
              Text("UNI", kDesignationWidth),
              Text("JIS", kDesignationWidth),
              Text("SS", kDesignationWidth),
              Text("GOST", kDesignationWidth),
              Text("UNE", 15),
              Text("AISI_SAE", kDesignationWidth),
              Text("ANDERE", kDesignationWidth),
              Text("INFO", kDesignationWidth)};
    default:
      return {};
  }
}

std::optional<std::string> LayoutDifference(dbf::TableBrowser& table,
                                            const std::vector<dbf::FieldSpec>& layout,
                                            LayoutMatch match) {
  const bool exact = match == LayoutMatch::Exact;
  for (size_t i = 0; i < layout.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const dbf::FieldSpec& wanted = layout[i];
    const bool lengthCounts = exact || wanted.name == "IDENT";
    const std::string expected = Described(wanted.name, wanted.type, wanted.length, lengthCounts);
    const std::string name = table.FieldName(n);
    if (name.empty()) return "Feld " + std::to_string(n) + " (" + expected + ") fehlt";
    const bool same = table.FieldType(n) == wanted.type &&
                      (!lengthCounts || table.FieldLength(n) == wanted.length) &&
                      (!exact || Upper(Trim(name)) == wanted.name);
    if (!same) {
      return "Feld " + std::to_string(n) + " ist " +
             Described(name, table.FieldType(n), table.FieldLength(n), true) + " statt " + expected;
    }
  }
  return std::nullopt;
}

}  // namespace vrk1
