#include "test_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "dbf/table_browser.h"
#include "dbf/table_file.h"
#include "material/source_table.h"
#include "util/code_pages.h"

namespace vrk1::testing {

namespace {

using dbf::FieldSpec;

std::vector<FieldSpec> GroupFields() {
  return {{"TYPNR", 'N', 2, 0}, {"TYPNAME", 'C', 25, 0}};
}

std::vector<FieldSpec> BaseFields() {
  return {{"IDENT", 'C', 9, 0}, {"WERKSTOFF", 'C', 18, 0}, {"WNR", 'C', 9, 0},
          {"TYP", 'N', 2, 0},   {"RM", 'N', 5, 0},         {"RE", 'N', 5, 0},
          {"E", 'N', 7, 0},     {"A5", 'N', 6, 2},         {"Z", 'N', 6, 2},
          {"MUE", 'N', 6, 3},   {"RHO", 'N', 6, 3},        {"INFO1", 'C', 35, 0},
          {"INFO2", 'C', 35, 0}};
}

std::vector<FieldSpec> FatigueFields() {
  std::vector<FieldSpec> fields = {{"IDENT", 'C', 9, 0}};
  for (const char* name : {"SBF", "TF", "SW", "SBW", "TW", "SSCH", "SBSCH", "TSCH"}) {
    fields.push_back({name, 'N', 5, 0});
  }
  fields.push_back({"BEMERK", 'C', 35, 0});
  return fields;
}

std::vector<FieldSpec> ChemFields() {
  std::vector<FieldSpec> fields = {{"IDENT", 'C', 9, 0}, {"BEMERK", 'C', 25, 0}};
  for (int k = 1; k <= 18; ++k) {
    fields.push_back({"MIN" + std::to_string(k), 'N', 7, 3});
    fields.push_back({"MAX" + std::to_string(k), 'N', 7, 3});
  }
  return fields;
}

std::vector<FieldSpec> CompFields() {
  constexpr int kWidths[] = {10, 10, 10, 15, 12, 12, 18, 10, 10, 10, 10, 15, 10, 10, 10};
  std::vector<FieldSpec> fields = {{"IDENT", 'C', 9, 0}};
  for (int i = 0; i < 15; ++i)
    fields.push_back({"NORM" + std::to_string(i + 1), 'C', kWidths[i], 0});
  return fields;
}

// One row: texts (UTF-8) for C fields, numbers for the others, in field order.
using Row = std::vector<std::string>;

void MakeTable(dbf::EngineContext& engine, const std::string& path,
               const std::vector<FieldSpec>& fields, const std::vector<Row>& rows) {
  ASSERT_TRUE(dbf::TableFile::Create(engine, path, fields));
  dbf::WorkAreas areas(engine);
  dbf::TableBrowser table(areas);
  table.OpenTable(path);
  for (const Row& row : rows) {
    table.ClearRecord();
    for (size_t i = 0; i < row.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      if (fields[i].type == 'C') {
        table.SetFieldText(n, Utf8ToCp1252(row[i]));
      } else {
        table.SetFieldFloat(n, std::stod(row[i]));
      }
    }
    ASSERT_TRUE(table.AppendWithLock());
  }
  table.CloseTable();
}

}  // namespace

void MakeCatalogue(dbf::EngineContext& engine, const std::string& folder) {
  MakeTable(engine, folder + "/vrk1typ.dbf", GroupFields(),
            {{"1", "Baustahl"}, {"5", "Vergütungsstahl"}, {"30", "Kunststoffe"}});
  MakeTable(
      engine, folder + "/vrk1base.dbf", BaseFields(),
      {{"A10", "C45", "1.0503", "5", "650", "430", "210000", "16", "40", "0.3", "7.85", "vergütet",
        ""},
       {"A1", "S235JR", "1.0038", "1", "360", "235", "210000", "26", "50", "0.3", "7.85", "", ""},
       {"B1", "Grauguß", "0.6020", "1", "200", "200", "100000", "0", "0", "0.26", "7.2", "spröde",
        ""},
       {"X9", "Unbekannt", "9.9999", "99", "100", "50", "1000", "1", "1", "0.4", "1", "", ""}});
  MakeTable(engine, folder + "/vrk1dyn.dbf", FatigueFields(),
            {{"A10", "520", "300", "280", "330", "190", "430", "500", "280", ""},
             {"A1", "300", "170", "160", "200", "120", "235", "300", "170", "Quelle DIN"}});
  Row chem = {"A10", "DIN EN 10083"};
  for (int k = 1; k <= 18; ++k) {
    chem.push_back(k == 1 ? "0.42" : "0");
    chem.push_back(k == 1 ? "0.5" : "0");
  }
  MakeTable(engine, folder + "/vrk1ch.dbf", ChemFields(), {chem});
  Row compA10 = {"A10", "C45",  "1.0503", "",   "C45", "C45",  "XC45", "080M46",
                 "C45", "S45C", "1672",   "45", "C45", "1045", "",     ""};
  Row compA1 = {"A1",     "S235JR", "1.0038", "S235JR", "St 37-2", "",      "E24-2", "40B",
                "Fe360B", "",       "1311",   "St3sp",  "AE235B",  "A283C", "",      ""};
  MakeTable(engine, folder + "/vrk1comp.dbf", CompFields(), {compA10, compA1});
}

void MakeSourceTable(dbf::EngineContext& engine, const std::string& folder) {
  MakeTable(engine, folder + "/vrk1src.dbf", SourceTableFields(),
            {{"A1", "5", "Vergleichstabelle DIN"},
             {"A10", "2", "EN 10083-2:2006, Tab. 3"},
             {"A10", "9", "fremd"},
             {"A1", "2", "EN 10025-2:2019"},
             {"A10", "3", "Schätzung: FKM-Richtlinie 6. Ausg. 2012"}});
}

void MakeSimilarityCatalogue(dbf::EngineContext& engine, const std::string& folder) {
  MakeTable(engine, folder + "/vrk1typ.dbf", GroupFields(),
            {{"1", "Baustahl"}, {"3", "Vergütungsstahl"}, {"11", "Aluminium-Knetlegierung"}});
  auto base = [](const char* ident, const char* name, const char* group, const char* rm,
                 const char* re, const char* a5, const char* e = "210000",
                 const char* rho = "7.85") {
    return Row{ident, name, "1.0000", group, rm, re, e, a5, "40", "0.3", rho, "", ""};
  };
  MakeTable(engine, folder + "/vrk1base.dbf", BaseFields(),
            {base("REF", "Referenz", "3", "600", "400", "20"),
             base("C1", "Nahe", "3", "620", "410", "19"),
             base("C2", "Schwaecher", "1", "570", "400", "20"),
             base("C3", "Ohne Werte", "3", "600", "400", "0", "0", "0"),
             base("C4", "Am Rand", "3", "660", "440", "22", "220000"),
             base("C5", "Zu fest", "3", "664", "400", "20"),
             base("C6", "Titanartig", "3", "600", "400", "20", "114000", "4.43"),
             base("C7", "AlZnMgCu", "11", "630", "380", "21", "70000", "2.8"),
             base("C8", "Viel fester", "3", "900", "700", "25")});
  auto dyn = [](const char* ident, const char* sigmaBW) {
    return Row{ident, "600", "300", "200", sigmaBW, "180", "300", "480", "270", ""};
  };
  MakeTable(engine, folder + "/vrk1dyn.dbf", FatigueFields(),
            {dyn("REF", "300"), dyn("C1", "310"), dyn("C2", "300"), dyn("C4", "330"),
             dyn("C5", "300"), dyn("C6", "340"), dyn("C7", "285")});
  MakeTable(engine, folder + "/vrk1ch.dbf", ChemFields(), {});
  MakeTable(engine, folder + "/vrk1comp.dbf", CompFields(), {});
}

void PatchField(const std::string& path, int record, int field, const std::string& bytes) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  ASSERT_TRUE(file);
  // Header: bytes 8..9 header length, 10..11 record length; descriptors of 32 bytes from
  // byte 32, each with the field length at byte 16.
  unsigned char prolog[12];
  file.read(reinterpret_cast<char*>(prolog), sizeof prolog);
  const int headerLength = prolog[8] | prolog[9] << 8;
  const int recordLength = prolog[10] | prolog[11] << 8;
  int offset = 1;  // the deletion flag
  for (int f = 1; f < field; ++f) {
    file.seekg(32 * f + 16);
    offset += file.get();
  }
  file.seekp(headerLength + (record - 1) * recordLength + offset);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vrk1::testing
