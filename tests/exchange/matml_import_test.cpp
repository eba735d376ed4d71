// MatML files into the catalogue: our own export read back as new materials with every
// value and the file named as their source, foreign files (Ansys, Granta) through the
// group choice, and all or nothing: a refused value or a failed write leaves the catalogue
// as it was.
#include "exchange/matml_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "dbf/engine_errors.h"
#include "exchange/catalogue_materials.h"
#include "exchange/matml_writer.h"
#include "live_rows.h"
#include "material/material_database.h"
#include "shipped_catalogue.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"

namespace vrk1 {
namespace {

using testing::LiveIdentCodes;

class MatmlImportTest : public ::testing::Test {
 protected:
  // Writes text as a file of the test's folder and plans its import.
  Result<MatmlImportPlan> PlanOf(const std::string& name, const std::string& text,
                                 const MatmlImport::GroupChoice& choose = {}) {
    const std::string path = catalogue_.Folder() + "/" + name;
    EXPECT_EQ(platform::ReplaceFile(path, text), 0);
    return import_.Plan(path, choose);
  }
  std::string TestData(const std::string& name) {
    return platform::ReadWholeFile(std::string(VRK1_SOURCE_DIR) + "/tests/exchange/data/" + name)
        .value_or("");
  }
  std::vector<std::string> Live(const char* table) {
    return LiveIdentCodes(catalogue_.TablesFolder() + "/" + table + ".dbf");
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> utf8;
    for (const std::string& m : catalogue_.Backend().Messages()) utf8.push_back(Cp1252ToUtf8(m));
    return utf8;
  }

  testing::ShippedCatalogue catalogue_;
  MatmlImport import_{catalogue_.Database(), catalogue_.Prompter(),
                      catalogue_.Configured().numbers};
};

// 42CrMo4 and EN AW-6060 exported and imported into the same catalogue: their ident codes
// are taken, so they come in as IMP-0001 and IMP-0002, in the groups their classes name,
// with every value of the originals.
TEST_F(MatmlImportTest, OurExportComesBackAsNewMaterialsWithEveryValue) {
  Result<std::vector<ExchangeMaterial>> originals = CatalogueMaterials(
      catalogue_.Database(), catalogue_.Prompter(), {std::nullopt, {"VER-09", "ALK-01"}});
  ASSERT_TRUE(originals);
  Result<MatmlImportPlan> plan = PlanOf("werkstoffe.xml", MatmlDocument(*originals));
  ASSERT_TRUE(plan) << Cp850ToUtf8(plan.What().Message());
  MatmlImportPlan written = *plan;
  ASSERT_TRUE(import_.Write(written));
  for (const char* code : {"IMP-0001", "IMP-0002"}) {
    const std::vector<std::string> base = Live("vrk1base");
    EXPECT_EQ(std::count(base.begin(), base.end(), code), 1) << code;
  }
  const CurrentMaterial steel = catalogue_.Material("IMP-0001");
  const CurrentMaterial original = catalogue_.Material("VER-09");
  EXPECT_EQ(steel.base.name, original.base.name);
  EXPECT_EQ(steel.base.groupNo, 3);
  EXPECT_EQ(steel.base.rm, original.base.rm);
  EXPECT_EQ(steel.base.re, original.base.re);
  EXPECT_EQ(steel.base.e, original.base.e);
  EXPECT_DOUBLE_EQ(steel.base.rho, original.base.rho);
  EXPECT_DOUBLE_EQ(steel.base.mue, original.base.mue);
  EXPECT_DOUBLE_EQ(steel.base.a5, original.base.a5);
  EXPECT_EQ(steel.fatigue.sigmaBW, original.fatigue.sigmaBW);
  EXPECT_EQ(steel.fatigue.tauSch, original.fatigue.tauSch);
  EXPECT_EQ(steel.chem.minPct, original.chem.minPct);
  EXPECT_EQ(steel.chem.maxPct, original.chem.maxPct);
  EXPECT_EQ(steel.comp.designation, original.comp.designation);
  EXPECT_EQ(steel.base.info1, original.base.info1);
  EXPECT_EQ(catalogue_.Material("IMP-0002").base.groupNo, 11);
  // The file is the source of every part, with the source it names.
  for (int part : {0, 1, 2, 3}) {
    const std::string source = Cp850ToUtf8(steel.sources.text[static_cast<size_t>(part)]);
    EXPECT_TRUE(source.starts_with("MatML-Import aus werkstoffe.xml: ")) << source;
    const std::string named = Cp850ToUtf8(original.sources.text[static_cast<size_t>(part)]);
    EXPECT_NE(source.find(named.substr(0, 40)), std::string::npos) << source;
  }
  const std::vector<std::string> sources = Live("vrk1src");
  EXPECT_EQ(std::count(sources.begin(), sources.end(), "IMP-0001"), 4);
}

// Into a catalogue without them, the materials of our file keep their own ident codes.
TEST_F(MatmlImportTest, FreeIdentCodesOfOurFilesAreKept) {
  ExchangeMaterial m = ExchangeMaterialOf(catalogue_.Material("VER-09"));
  m.identCode = "NEU-01";
  Result<MatmlImportPlan> plan = PlanOf("neu.xml", MatmlDocument({m}));
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->materials[0].base.identCode, "NEU-01");
}

// Files of other programs name no group of ours: the group is asked for once per class,
// and values come in the catalogue's units.
TEST_F(MatmlImportTest, ForeignFilesGetTheGroupChosenForTheirClass) {
  std::vector<std::string> asked;
  const auto choose = [&](const std::vector<GroupRecord>& groups, const std::string& className) {
    asked.push_back(Cp850ToUtf8(className));
    EXPECT_EQ(groups.size(), 17u);
    return std::optional<int64_t>(className.empty() ? 1 : 11);
  };
  Result<MatmlImportPlan> ansys =
      PlanOf("ansys.xml", TestData("ansys_structural_steel.xml"), choose);
  ASSERT_TRUE(ansys) << Cp850ToUtf8(ansys.What().Message());
  Result<MatmlImportPlan> granta = PlanOf("granta.xml", TestData("granta_6061_t6.xml"), choose);
  ASSERT_TRUE(granta) << Cp850ToUtf8(granta.What().Message());
  EXPECT_EQ(asked, (std::vector<std::string>{"", "Aluminum alloy, wrought"}));
  const CurrentMaterial& steel = ansys->materials[0];
  EXPECT_EQ(steel.base.identCode, "IMP-0001");
  EXPECT_EQ(steel.base.groupNo, 1);
  EXPECT_EQ(steel.base.e, 200000);
  EXPECT_DOUBLE_EQ(steel.base.rho, 7.85);
  EXPECT_EQ(Cp850ToUtf8(steel.sources.text[0]),
            "MatML-Import aus ansys.xml: ohne Quellenangabe in der Datei");
  EXPECT_TRUE(steel.sources.text[1].empty());  // no fatigue values, no source for them
  const CurrentMaterial& alu = granta->materials[0];
  EXPECT_EQ(alu.base.groupNo, 11);
  EXPECT_EQ(alu.base.name, "Aluminum, 6061, T6");
  EXPECT_EQ(alu.base.e, 68900);
  EXPECT_DOUBLE_EQ(alu.base.rho, 2.7);
  EXPECT_EQ(Cp850ToUtf8(alu.sources.text[0]),
            "MatML-Import aus granta.xml: MMPDS-01, 6061-T6 extrusion");
  // Without a group the import is given up, naming the material and its class.
  EXPECT_FALSE(PlanOf("granta.xml", TestData("granta_6061_t6.xml")));
  EXPECT_NE(Messages().back().find("Aluminum, 6061, T6"), std::string::npos);
}

// The form's checks: a value outside its plausible range refuses the whole file, naming
// the material, the field and the value, and nothing is written.
TEST_F(MatmlImportTest, AnImplausibleValueRefusesTheWholeFile) {
  ExchangeMaterial good = ExchangeMaterialOf(catalogue_.Material("VER-09"));
  const struct {
    const char* why;
    void (*spoil)(ExchangeMaterial&);
    const char* named;
  } cases[] = {
      {"E in MPa read as GPa", [](ExchangeMaterial& m) { m.e = 210000000; },
       "Elastizitätsmodul E = 210000000 MPa"},
      {"Re above Rm", [](ExchangeMaterial& m) { m.re = m.rm + 1; }, "größer als die Zugfestigkeit"},
      {"no Poisson's ratio", [](ExchangeMaterial& m) { m.mue = 0; }, "Querkontraktionszahl µ = 0"},
      {"density in kg/m³", [](ExchangeMaterial& m) { m.rho = 7850; }, "Dichte = 7850 kg/dm³"},
      {"a composition above 100 %", [](ExchangeMaterial& m) { m.maxPct[5] = 120; },
       "Chrom Cr Max. % = 120"},
      {"minimum above maximum", [](ExchangeMaterial& m) { m.minPct[0] = 0.5; },
       "Kohlenstoff C: Min. % größer als Max. %"},
  };
  const std::vector<std::string> before = Live("vrk1base");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ExchangeMaterial bad = good;
    bad.name = "Fehlerhaft";
    c.spoil(bad);
    EXPECT_FALSE(PlanOf("fehler.xml", MatmlDocument({good, bad})));
    const std::string message = Messages().back();
    EXPECT_NE(message.find("Werkstoff \"Fehlerhaft\""), std::string::npos) << message;
    EXPECT_NE(message.find(c.named), std::string::npos) << message;
    EXPECT_NE(message.find("Nichts importiert"), std::string::npos) << message;
  }
  EXPECT_EQ(Live("vrk1base"), before);
}

// A write that fails half-way (another program holds the source table for itself, so the
// first material's sources cannot be written after its other rows) takes back every row
// the import had written: the live rows are those of before, and the engine's error goes
// on to the command.
TEST_F(MatmlImportTest, AFailedWriteTakesBackEveryRowWritten) {
  Result<std::vector<ExchangeMaterial>> originals = CatalogueMaterials(
      catalogue_.Database(), catalogue_.Prompter(), {std::nullopt, {"VER-09", "ALK-01"}});
  ASSERT_TRUE(originals);
  Result<MatmlImportPlan> plan = PlanOf("zwei.xml", MatmlDocument(*originals));
  ASSERT_TRUE(plan);
  const char* tables[] = {"vrk1base", "vrk1dyn", "vrk1ch", "vrk1comp", "vrk1src"};
  std::vector<std::vector<std::string>> before;
  for (const char* table : tables) before.push_back(Live(table));
  dbf::ErrorReporter errors;
  dbf::EngineContext other(errors);
  std::optional<dbf::TableFile> held =
      dbf::TableFile::Open(other, catalogue_.TablesFolder() + "/vrk1src.dbf", {.exclusive = true});
  ASSERT_TRUE(held);
  const std::string base = catalogue_.TablesFolder() + "/vrk1base.dbf";
  const auto sizeBefore = std::filesystem::file_size(base);
  MatmlImportPlan written = *plan;
  EXPECT_THROW((void)import_.Write(written), dbf::ERodizError);
  held.reset();
  EXPECT_GT(std::filesystem::file_size(base), sizeBefore);  // rows were written, then taken back
  for (size_t i = 0; i < std::size(tables); ++i) {
    EXPECT_EQ(Live(tables[i]), before[i]) << tables[i];
  }
}

}  // namespace
}  // namespace vrk1
