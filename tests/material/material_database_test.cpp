// The material database on a small catalogue: reading a material with its group and
// dependent rows, writing them back, the database-folder prompt, the working copy for a
// write-protected database, the checks before a row is replaced, and the record
// conversions.
#include "material/material_database.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "dbf/ndx_file.h"
#include "dbf/table_field_source.h"
#include "dbf/test_support.h"
#include "material/catalogue_fixture.h"
#include "material/material_tables.h"
#include "material/source_table.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/program_end.h"
#include "util/scripted_prompts.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using testing::MakeCatalogue;
using testing::PatchField;

// A table as a user finds it at a start: written a while ago.
void Age(const fs::path& table) {
  fs::last_write_time(table, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

class MaterialDatabaseTest : public testing::CatalogueTest {
 protected:
  // Selects a material and expects it found.
  void Select(const std::string& ident) { ASSERT_TRUE(db_.SelectMaterial(ident, m_)) << ident; }
  std::string Display(const char* utf8) const { return Utf8ToCp1252(utf8); }

  // The name of field n of a table, as the table header stores it.
  std::string FieldNameOf(const std::string& table, int n) {
    dbf::WorkAreas other(engine_);
    dbf::TableBrowser browser(other);
    browser.OpenTable(File(table));
    const std::string name = browser.FieldName(n);
    browser.CloseTable();
    return name;
  }

  CurrentMaterial m_;
};

TEST_F(MaterialDatabaseTest, SelectingReadsTheGroupAndEveryDependentRow) {
  Select("A10");
  EXPECT_EQ(m_.base.name, "C45");
  EXPECT_EQ(m_.base.groupNo, 5);
  EXPECT_EQ(m_.base.rm, 650);
  EXPECT_DOUBLE_EQ(m_.base.rho, 7.85);
  EXPECT_EQ(m_.base.info1, Oem("vergütet"));
  EXPECT_EQ(m_.group.groupName, Oem("Vergütungsstahl"));
  EXPECT_EQ(m_.groupRecNo, 2);
  EXPECT_EQ(m_.baseRecNo, 1);
  EXPECT_TRUE(m_.hasFatigue && m_.hasChem && m_.hasComp);
  EXPECT_EQ(m_.fatigue.sigmaW, 280);
  EXPECT_EQ(m_.fatigue.tauSch, 280);
  EXPECT_DOUBLE_EQ(m_.chem.minPct[0], 0.42);
  EXPECT_DOUBLE_EQ(m_.chem.maxPct[0], 0.5);
  EXPECT_EQ(m_.chem.chemRemark, "DIN EN 10083");
  EXPECT_EQ(m_.comp.designation[6], "080M46");
  EXPECT_NEAR(m_.shearModulus, 210000 / 2.6, 1e-6);
  EXPECT_EQ(flags_.CurrentHelpNumber, 5 * 10 + 9500);  // the last table opened
  EXPECT_FALSE(browser_.IsOpen());
}

TEST_F(MaterialDatabaseTest, DependentRowsAreFoundByTheWholeIdentCode) {
  // The rows of "A10" come first; "A1" must not take them.
  Select("A1");
  EXPECT_EQ(m_.fatigueRecNo, 2);
  EXPECT_EQ(m_.fatigue.sigmaW, 160);
  EXPECT_EQ(m_.fatigue.fatigueRemark, "Quelle DIN");
  EXPECT_EQ(m_.compRecNo, 2);
  EXPECT_EQ(m_.comp.designation[3], "St 37-2");
  EXPECT_FALSE(m_.hasChem);
  EXPECT_EQ(m_.chemRecNo, 0);
  EXPECT_TRUE(m_.chem.chemRemark.empty());
  EXPECT_DOUBLE_EQ(m_.chem.minPct[0], 0);
}

TEST_F(MaterialDatabaseTest, UnknownIdentCodeSelectsNothing) {
  EXPECT_FALSE(db_.SelectMaterial("A", m_));
  EXPECT_FALSE(db_.SelectMaterial("Z7", m_));
  EXPECT_TRUE(m_.base.identCode.empty());
}

TEST_F(MaterialDatabaseTest, MissingGroupMarksTheMaterialInvalid) {
  EXPECT_TRUE(db_.SelectMaterial("X9", m_).IsFailed());
  EXPECT_TRUE(m_.materialInvalid);
  EXPECT_EQ(backend_.Messages(), std::vector<std::string>{"Werkstoffgruppe nicht gefunden !"});
  ASSERT_EQ(remarks_.Count(), 1);
  EXPECT_EQ(remarks_.At(1), "Werkstoffgruppe fehlt");
  EXPECT_FALSE(browser_.IsOpen());
}

TEST_F(MaterialDatabaseTest, MissingChemistryRowIsAppendedOnceAndFoundAgain) {
  Select("A1");
  m_.chem.chemRemark = "nachgetragen";
  m_.chem.maxPct[0] = 0.17;
  ASSERT_TRUE(db_.WriteMaterialTable(table_kind::kChem, m_));
  EXPECT_TRUE(m_.hasChem);
  EXPECT_EQ(m_.chemRecNo, 2);
  m_.chem.maxPct[2] = 1.4;  // a second edit replaces the new row
  ASSERT_TRUE(db_.WriteMaterialTable(table_kind::kChem, m_));

  CurrentMaterial again;
  ASSERT_TRUE(db_.SelectMaterial("A1", again));
  EXPECT_TRUE(again.hasChem);
  EXPECT_EQ(again.chemRecNo, 2);
  EXPECT_EQ(again.chem.identCode, "A1");
  EXPECT_EQ(again.chem.chemRemark, "nachgetragen");
  EXPECT_DOUBLE_EQ(again.chem.maxPct[0], 0.17);
  EXPECT_DOUBLE_EQ(again.chem.maxPct[2], 1.4);
  ASSERT_TRUE(db_.OpenMaterialTable(table_kind::kChem, false));
  EXPECT_EQ(browser_.RecCount(), 2u);
  db_.CloseMaterialTable();
}

TEST_F(MaterialDatabaseTest, EditedBaseRowKeepsUmlautsInTheOemTable) {
  Select("B1");
  EXPECT_EQ(m_.base.name, Oem("Grauguß"));
  EXPECT_FALSE(m_.hasFatigue || m_.hasChem || m_.hasComp);
  m_.base.name = Oem("Grauguß GJL-250");  // 15 characters fit the 18 of the field
  m_.base.info2 = Oem("Dämpfung gut");
  ASSERT_TRUE(db_.WriteMaterialTable(table_kind::kBase, m_));
  // The file holds code page 850 bytes.
  const std::vector<uint8_t> bytes = dbf::testing::ReadBytes(File("db/vrk1base.dbf"));
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find(Oem("Grauguß GJL-250")), std::string::npos);
  CurrentMaterial again;
  ASSERT_TRUE(db_.SelectMaterial("B1", again));
  EXPECT_EQ(again.base.name, Oem("Grauguß GJL-250"));
  EXPECT_EQ(again.base.info2, Oem("Dämpfung gut"));
  EXPECT_EQ(again.base.rm, 200);
}

TEST_F(MaterialDatabaseTest, NumbersThatAreNoNumbersReadAsZeroAndTextsAreCut) {
  PatchField(File("db/vrk1base.dbf"), 2, 5, "  abc");   // Rm of A1
  PatchField(File("db/vrk1base.dbf"), 2, 8, "      ");  // A5 of A1
  PatchField(File("db/vrk1dyn.dbf"), 2, 4, "x1y  ");    // sigma w of A1
  Select("A1");
  EXPECT_EQ(m_.base.rm, 0);
  EXPECT_DOUBLE_EQ(m_.base.a5, 0);
  EXPECT_EQ(m_.fatigue.sigmaW, 0);
  EXPECT_EQ(m_.base.re, 235);
  EXPECT_TRUE(backend_.Messages().empty());
}

// Numbers read by their first digits once ("12abc" as 12, "1,100" as 1): a malformed
// field reads as 0 and the remarks name the material and the field; blanks stay silent.
TEST_F(MaterialDatabaseTest, MalformedNumbersReadAsZeroWithARemarkNamingTheField) {
  PatchField(File("db/vrk1base.dbf"), 2, 5, "12abc");   // Rm of A1
  PatchField(File("db/vrk1base.dbf"), 2, 6, "1,100");   // Re
  PatchField(File("db/vrk1base.dbf"), 2, 8, "      ");  // A5: blank, no remark
  PatchField(File("db/vrk1dyn.dbf"), 2, 4, "1.5e3");    // sigma w
  Select("A1");
  EXPECT_EQ(m_.base.rm, 0);
  EXPECT_EQ(m_.base.re, 0);
  EXPECT_EQ(m_.fatigue.sigmaW, 0);
  std::vector<std::string> remarks;
  for (int i = 1; i <= remarks_.Count(); ++i) remarks.push_back(remarks_.At(i));
  const std::string rm = "A1: " + FieldNameOf("db/vrk1base.dbf", 5) + " keine Zahl";
  const std::string re = "A1: " + FieldNameOf("db/vrk1base.dbf", 6) + " keine Zahl";
  const std::string sigmaW = "A1: " + FieldNameOf("db/vrk1dyn.dbf", 4) + " keine Zahl";
  EXPECT_EQ(remarks, (std::vector<std::string>{rm, re, sigmaW}));
  // A clean material has none.
  CurrentMaterial clean;
  ASSERT_TRUE(db_.SelectMaterial("A10", clean));
  EXPECT_EQ(remarks_.Count(), 0);
}

TEST_F(MaterialDatabaseTest, TextsLongerThanTheirWidthAreCut) {
  const std::string path = File("wide.dbf");
  ASSERT_TRUE(
      dbf::TableFile::Create(engine_, path, {{"IDENT", 'C', 12, 0}, {"WERKSTOFF", 'C', 20, 0}}));
  browser_.OpenTable(path);
  browser_.ClearRecord();
  browser_.SetFieldText(1, "ABCDEFGHIJKL");
  browser_.SetFieldText(2, "12345678901234567890");
  ASSERT_TRUE(browser_.AppendWithLock());
  browser_.Go(1);
  ReadBaseRecord(browser_, m_);
  EXPECT_EQ(m_.base.identCode, "ABCDEFGHI");
  EXPECT_EQ(m_.base.name, "123456789012345678");
  browser_.CloseTable();
}

TEST_F(MaterialDatabaseTest, WrongFolderAsksForTheDatabaseFolderAndGoesOn) {
  settings_.dbfFolder = File("nowhere");
  backend_.Queue(ScriptedAnswer::Text(File("db")));
  Select("A10");
  EXPECT_EQ(m_.group.groupName, Oem("Vergütungsstahl"));
  EXPECT_EQ(settings_.dbfFolder, File("db") + "/");
  ASSERT_FALSE(backend_.Events().empty());
  EXPECT_EQ(backend_.Events()[0].text,
            "Datei " + File("nowhere") + "/vrk1base.dbf nicht gefunden oder kein Zugriffsrecht !");
  EXPECT_EQ(backend_.Events()[1].kind, "text");
  EXPECT_EQ(backend_.Events()[1].text, "Datenbankverzeichnis");
  EXPECT_EQ(backend_.Events()[1].preset, File("nowhere"));
}

TEST_F(MaterialDatabaseTest, GivingUpOnTheDatabaseFolderEndsTheProgram) {
  settings_.dbfFolder = File("nowhere");
  backend_.Queue(ScriptedAnswer::Cancel());
  const auto endCode = [this] {
    try {
      (void)db_.OpenMaterialTable(table_kind::kGroups, false);
    } catch (const ProgramEnd& end) {
      return end.exitCode;
    }
    return -1;
  };
  EXPECT_EQ(endCode(), 0);

  backend_.Queue(ScriptedAnswer::Text(File("tmp")));  // a second wrong folder
  EXPECT_EQ(endCode(), 0);
  EXPECT_EQ(backend_.Messages().size(), 3u);
}

TEST_F(MaterialDatabaseTest, ReadOnlyTableIsEditedInTheTemporaryFolder) {
  const std::string original = File("db/vrk1base.dbf");
  ::chmod(original.c_str(), 0444);
  Select("A10");
  m_.base.rm = 700;
  ASSERT_TRUE(db_.WriteMaterialTable(table_kind::kBase, m_));
  EXPECT_TRUE(db_.UsesWorkingCopy());
  EXPECT_EQ(db_.TablePath(), File("tmp") + "/vrk1base.dbf");
  // The edit went to the copy; the next open copies the original again.
  dbf::WorkAreas other(engine_);
  dbf::TableBrowser copy(other);
  copy.OpenTable(File("tmp/vrk1base.dbf"));
  copy.Go(1);
  EXPECT_EQ(ParseInt(copy.FieldText(5)), 700);
  copy.CloseTable();
  CurrentMaterial again;
  ASSERT_TRUE(db_.SelectMaterial("A10", again));
  EXPECT_EQ(again.base.rm, 650);
  ::chmod(original.c_str(), 0644);
}

// The write test cannot create its file (a folder of that name stands in for a
// write-protected medium, which a privileged test user would not notice).
TEST_F(MaterialDatabaseTest, FailedWriteTestMeansEditingAWorkingCopy) {
  fs::create_directory(File("db/TEST.$$$"));
  Select("A10");
  m_.fatigue.sigmaW = 111;
  ASSERT_TRUE(db_.WriteMaterialTable(table_kind::kFatigue, m_));
  EXPECT_TRUE(db_.UsesWorkingCopy());
  EXPECT_EQ(db_.TablePath(), File("tmp") + "/vrk1dyn.dbf");
  EXPECT_TRUE(fs::is_directory(File("db/TEST.$$$")));
  CurrentMaterial again;
  ASSERT_TRUE(db_.SelectMaterial("A10", again));
  EXPECT_EQ(again.fatigue.sigmaW, 280);
}

TEST_F(MaterialDatabaseTest, WriteTestLeavesNoFileBehind) {
  Select("A10");
  EXPECT_FALSE(db_.UsesWorkingCopy());
  EXPECT_FALSE(fs::exists(File("db/TEST.$$$")));
  EXPECT_FALSE(fs::exists(File("tmp/vrk1base.dbf")));
}

TEST_F(MaterialDatabaseTest, RowBeyondTheEndIsRecordedAndTheLastTaken) {
  ASSERT_TRUE(db_.OpenMaterialTable(table_kind::kBase, false));
  db_.GoToRow(99);
  EXPECT_EQ(browser_.RecNo(), 4u);
  ASSERT_EQ(remarks_.Count(), 1);
  EXPECT_EQ(remarks_.At(1), "DBF #99 not found.");
  db_.GoToRow(0);
  EXPECT_EQ(browser_.RecNo(), 1u);
  db_.CloseMaterialTable();
}

TEST_F(MaterialDatabaseTest, RowThatNoLongerHoldsTheKeyIsNotReplaced) {
  Select("A1");
  m_.baseRecNo = 1;  // as after a pack: row 1 now belongs to A10
  m_.base.rm = 1;
  EXPECT_TRUE(db_.WriteMaterialTable(table_kind::kBase, m_).IsFailed());
  ASSERT_EQ(backend_.Messages().size(), 1u);
  EXPECT_NE(backend_.Messages()[0].find("\"A1\""), std::string::npos);
  CurrentMaterial a10;
  ASSERT_TRUE(db_.SelectMaterial("A10", a10));
  EXPECT_EQ(a10.base.rm, 650);
}

TEST_F(MaterialDatabaseTest, LockedRowIsReportedAndNotWritten) {
  // Tables written a while ago: their indexes are trusted, so nothing needs the file lock
  // that the other program's record lock would refuse.
  for (const fs::directory_entry& table : fs::directory_iterator(File("db"))) Age(table);
  Select("A10");
  auto holder = dbf::TableFile::Open(engine_, File("db/vrk1dyn.dbf"));
  ASSERT_TRUE(holder);
  ASSERT_TRUE(holder->RLock(1));
  m_.fatigue.sigmaW = 999;
  EXPECT_TRUE(db_.WriteMaterialTable(table_kind::kFatigue, m_).IsFailed());
  ASSERT_EQ(backend_.Messages().size(), 1u);
  EXPECT_NE(backend_.Messages()[0].find("gesperrt"), std::string::npos);
  holder.reset();
  CurrentMaterial again;
  ASSERT_TRUE(db_.SelectMaterial("A10", again));
  EXPECT_EQ(again.fatigue.sigmaW, 280);
}

TEST_F(MaterialDatabaseTest, MarkDeletedFlagsTheRowItWasMeantFor) {
  ASSERT_TRUE(db_.OpenMaterialTable(table_kind::kBase, false));
  db_.GoToRow(2);
  EXPECT_FALSE(db_.MarkDeleted("A10"));
  EXPECT_TRUE(db_.MarkDeleted("A1"));
  db_.GoToRow(2);
  EXPECT_TRUE(browser_.Deleted());
  db_.GoToRow(1);
  EXPECT_FALSE(browser_.Deleted());
  db_.CloseMaterialTable();
}

TEST_F(MaterialDatabaseTest, RebuildingOpensEveryKindAndLeavesNoTableOpen) {
  EXPECT_TRUE(db_.RebuildIndexes());
  EXPECT_FALSE(browser_.IsOpen());
  EXPECT_EQ(flags_.CurrentHelpNumber, 6 * 10 + 9500);
}

TEST_F(MaterialDatabaseTest, RebuildingCountsTheMaterialsNotDeleted) {
  uint32_t materials = 0;
  ASSERT_TRUE(db_.RebuildIndexes(&materials));
  const uint32_t all = materials;
  EXPECT_GT(all, 1u);
  ASSERT_TRUE(db_.OpenMaterialTable(table_kind::kBase, false));
  db_.GoToRow(2);
  ASSERT_TRUE(db_.MarkDeleted("A1"));
  db_.CloseMaterialTable();
  ASSERT_TRUE(db_.RebuildIndexes(&materials));
  EXPECT_EQ(materials, all - 1);
}

TEST_F(MaterialDatabaseTest, IndexFilesAreBuiltInTheTemporaryFolderOnly) {
  ASSERT_TRUE(db_.RebuildIndexes());
  for (const char* name : {"vrk1typ", "vrk1base", "vrk1dyn", "vrk1ch", "vrk1comp", "vrk1bas1"}) {
    EXPECT_TRUE(fs::exists(File("tmp/") + name + ".ndx")) << name;
    EXPECT_FALSE(fs::exists(File("db/") + name + ".ndx")) << name;
  }
}

TEST_F(MaterialDatabaseTest, BaseTableOpensInGroupOrIdentOrder) {
  const auto keys = [this](int kind, int field) {
    std::vector<std::string> seen;
    EXPECT_TRUE(db_.OpenMaterialTable(kind, false));
    for (browser_.GoTop(); !browser_.Eof(); browser_.Skip(1)) {
      seen.push_back(Trim(browser_.FieldText(field)));
    }
    db_.CloseMaterialTable();
    return seen;
  };
  EXPECT_EQ(keys(table_kind::kBaseByIdent, 1), (std::vector<std::string>{"A1", "A10", "B1", "X9"}));
  EXPECT_EQ(keys(table_kind::kBase, 4), (std::vector<std::string>{"1", "1", "5", "99"}));
}

TEST_F(MaterialDatabaseTest, DeletedIndexFilesAreRebuilt) {
  ASSERT_TRUE(db_.RebuildIndexes());
  for (const auto& entry : fs::directory_iterator(File("tmp"))) fs::remove(entry.path());
  Select("A1");
  EXPECT_EQ(m_.fatigue.sigmaW, 160);
  EXPECT_TRUE(fs::exists(File("tmp/vrk1dyn.ndx")));
  EXPECT_TRUE(fs::exists(File("tmp/vrk1bas1.ndx")));
}

TEST_F(MaterialDatabaseTest, StaleIndexIsRebuiltBeforeUse) {
  Select("B1");
  EXPECT_FALSE(m_.hasFatigue);
  // Another program appends a fatigue row for B1 without keeping our index.
  {
    dbf::WorkAreas other(engine_);
    dbf::TableBrowser table(other);
    table.OpenTable(File("db/vrk1dyn.dbf"));
    table.ClearRecord();
    table.SetFieldText(1, "B1");
    table.SetFieldInt(4, 90);
    ASSERT_TRUE(table.AppendWithLock());
  }
  // And the comparison index is one of another table.
  fs::copy_file(File("tmp/vrk1typ.ndx"), File("tmp/vrk1comp.ndx"),
                fs::copy_options::overwrite_existing);
  CurrentMaterial again;
  ASSERT_TRUE(db_.SelectMaterial("B1", again));
  EXPECT_TRUE(again.hasFatigue);
  EXPECT_EQ(again.fatigue.sigmaW, 90);
  CurrentMaterial a1;
  ASSERT_TRUE(db_.SelectMaterial("A1", a1));
  EXPECT_EQ(a1.comp.designation[3], "St 37-2");
}

// python3-dbfread reads the tables after the program wrote and appended rows.
TEST_F(MaterialDatabaseTest, WrittenTablesReadInDbfread) {
  Select("A1");
  m_.base.name = Oem("Stahl Güte B");
  m_.chem.minPct[0] = 0.125;
  ASSERT_TRUE(db_.WriteMaterialTable(table_kind::kBase, m_));
  ASSERT_TRUE(db_.WriteMaterialTable(table_kind::kChem, m_));
  const std::string script =
      "import sys\n"
      "from dbfread import DBF\n"
      "base = list(DBF(sys.argv[1] + '/vrk1base.dbf', encoding='cp850'))\n"
      "ch = list(DBF(sys.argv[1] + '/vrk1ch.dbf', encoding='cp850'))\n"
      "print(base[1]['IDENT'], '|', base[1]['WERKSTOFF'], '|', base[1]['RM'])\n"
      "print(len(ch), ch[1]['IDENT'], ch[1]['MIN1'])\n";
  const auto result = dbf::testing::RunCommand({"/usr/bin/python3", "-c", script, File("db")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "A1 | Stahl G\u00fcte B | 360\n2 A1 0.125\n");
}

TEST_F(MaterialDatabaseTest, SourcesAreReadByPartFromTheSourceTable) {
  testing::MakeSourceTable(engine_, File("db"));
  Select("A10");
  EXPECT_EQ(m_.sources.text[0], "EN 10083-2:2006, Tab. 3");
  EXPECT_EQ(m_.sources.recNo[0], 2);
  EXPECT_EQ(m_.sources.text[1], Oem("Schätzung: FKM-Richtlinie 6. Ausg. 2012"));
  EXPECT_EQ(m_.sources.recNo[1], 5);
  EXPECT_TRUE(m_.sources.text[2].empty());
  EXPECT_EQ(m_.sources.recNo[3], 0);
  EXPECT_FALSE(browser_.IsOpen());
  // The rows of "A10" come first in ident order; "A1" must not take them.
  Select("A1");
  EXPECT_EQ(m_.sources.text[0], "EN 10025-2:2019");
  EXPECT_TRUE(m_.sources.text[1].empty());
  EXPECT_EQ(m_.sources.text[3], "Vergleichstabelle DIN");
}

TEST_F(MaterialDatabaseTest, WithoutTheSourceTableNothingIsAskedAndNoSourceIsKnown) {
  Select("A10");
  EXPECT_EQ(m_.sources.text, (std::array<std::string, kSourcedPartCount>{}));
  EXPECT_TRUE(backend_.Messages().empty());
  EXPECT_TRUE(db_.RebuildIndexes());
  EXPECT_FALSE(fs::exists(File("tmp/vrk1src.ndx")));
  EXPECT_TRUE(backend_.Messages().empty());
}

TEST_F(MaterialDatabaseTest, AUsersSourceCreatesTheTableAndIsReplacedWhenChanged) {
  Select("A1");
  m_.sources.text[2] = Oem("eigene Prüfung 2026-11, Los 4711");
  ASSERT_TRUE(db_.WriteSources(m_));
  EXPECT_EQ(m_.sources.recNo[2], 1);
  CurrentMaterial again;
  ASSERT_TRUE(db_.SelectMaterial("A1", again));
  EXPECT_EQ(again.sources.text[2], Oem("eigene Prüfung 2026-11, Los 4711"));
  EXPECT_EQ(again.sources.recNo[2], 1);
  again.sources.text[2] = "eigene Nachmessung";
  ASSERT_TRUE(db_.WriteSources(again));
  ASSERT_TRUE(db_.SelectMaterial("A1", m_));
  EXPECT_EQ(m_.sources.text[2], "eigene Nachmessung");
  ASSERT_TRUE(db_.RebuildIndexes());
  EXPECT_TRUE(fs::exists(File("tmp/vrk1src.ndx")));
  // An independent reader finds one row, in the tables' code page.
  const std::string script =
      "import dbfread, sys\n"
      "rows = list(dbfread.DBF(sys.argv[1] + '/vrk1src.dbf', encoding='cp850'))\n"
      "print(len(rows), rows[0]['IDENT'], rows[0]['TABELLE'], rows[0]['QUELLE'])\n";
  const auto result = dbf::testing::RunCommand({"/usr/bin/python3", "-c", script, File("db")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "1 A1 4 eigene Nachmessung\n");
}

// A source table of another layout read sources wrongly: an IDENT narrower than the codes
// found the row of "A" for "A10", and a QUELLE of type memo read as the word "Memo". The
// layout is checked when the table is opened; a difference is named, no source is read.
TEST_F(MaterialDatabaseTest, ASourceTableOfAnotherLayoutIsReportedNeverRead) {
  const struct {
    const char* what;
    std::vector<dbf::FieldSpec> fields;
    const char* named;
  } kCases[] = {
      {"narrow IDENT",
       {{"IDENT", 'C', 1, 0}, {"TABELLE", 'N', 1, 0}, {"QUELLE", 'C', kSourceWidth, 0}},
       "Feld 1 ist IDENT C(1) statt IDENT C(9)"},
      {"memo QUELLE",
       {{"IDENT", 'C', 9, 0}, {"TABELLE", 'N', 1, 0}, {"QUELLE", 'M', 10, 0}},
       "Feld 3 ist QUELLE M(10) statt QUELLE C(254)"},
      {"no QUELLE", {{"IDENT", 'C', 9, 0}, {"TABELLE", 'N', 1, 0}}, "Feld 3 (QUELLE C(254)) fehlt"},
  };
  for (const auto& c : kCases) {
    fs::remove(File("db/vrk1src.dbf"));
    fs::remove(File("db/vrk1src.dbt"));
    ASSERT_TRUE(dbf::TableFile::Create(engine_, File("db/vrk1src.dbf"), c.fields)) << c.what;
    {
      dbf::TableFile table = OpenTable("db/vrk1src.dbf", {true});
      table.BlankBuffer();
      table.MutableBuffer().replace(1, 1, "A");
      table.MutableBuffer()[table.Fields()[0].length + 1] = '2';
      ASSERT_TRUE(table.AppendRecord());
    }
    CurrentMaterial m;
    EXPECT_FALSE(db_.SelectMaterial("A10", m)) << c.what;
    ASSERT_FALSE(backend_.Messages().empty()) << c.what;
    EXPECT_NE(backend_.Messages().back().find(c.named), std::string::npos)
        << backend_.Messages().back();
    EXPECT_EQ(m.sources.text[0], "") << c.what;
    EXPECT_FALSE(browser_.IsOpen()) << c.what;
  }
}

// The material tables are read and written by position: a table another program made
// under the name (a text where a strength stands, a wider ident code, a field short) is
// refused when it is opened, with the field named, and no value of it is taken. A table
// that only widens a field keeps working.
TEST_F(MaterialDatabaseTest, AMaterialTableOfAnotherLayoutIsRefusedWithTheFieldNamed) {
  const auto fatigue = [](char sigmaBW, int identWidth, int sigmaBFWidth) {
    return std::vector<dbf::FieldSpec>{
        {"IDENT", 'C', identWidth, 0}, {"SIGMA_BF", 'N', sigmaBFWidth, 0}, {"TAU_F", 'N', 6, 0},
        {"SIGMA_W", 'N', 6, 0},        {"SIGMA_BW", sigmaBW, 6, 0},        {"TAU_W", 'N', 6, 0},
        {"SIGMA_SCH", 'N', 6, 0},      {"SIGMA_BSCH", 'N', 6, 0},          {"TAU_SCH", 'N', 6, 0},
        {"BEMERKUNG", 'C', 35, 0}};
  };
  const struct {
    const char* table;
    std::vector<dbf::FieldSpec> fields;
    const char* named;  // the end of the message; nullptr: the table is taken
  } kCases[] = {
      {"vrk1dyn", fatigue('C', 9, 6), "vrk1dyn.dbf: Feld 5 ist SIGMA_BW C(6) statt SIGMA_BW N !"},
      {"vrk1dyn", fatigue('N', 12, 6), "vrk1dyn.dbf: Feld 1 ist IDENT C(12) statt IDENT C(9) !"},
      {"vrk1typ", {{"TYPNR", 'N', 2, 0}}, "vrk1typ.dbf: Feld 2 (TYP C) fehlt !"},
      {"vrk1dyn", fatigue('N', 9, 8), nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.table);
    const std::string path = File(std::string("db/") + c.table + ".dbf");
    const std::string kept = path + ".kept";
    fs::copy_file(path, kept, fs::copy_options::overwrite_existing);
    fs::remove(path);
    ASSERT_TRUE(dbf::TableFile::Create(engine_, path, c.fields));
    {
      dbf::TableBrowser table(areas_);
      table.OpenTable(path);
      table.ClearRecord();
      table.SetFieldText(1, c.fields[0].type == 'C' ? "A10" : "5");
      ASSERT_TRUE(table.AppendWithLock());
      table.CloseTable();
    }
    const size_t before = backend_.Messages().size();
    CurrentMaterial m;
    const Outcome selected = db_.SelectMaterial("A10", m);
    if (c.named == nullptr) {
      EXPECT_TRUE(selected) << ::testing::PrintToString(backend_.Messages());
      EXPECT_EQ(m.fatigue.identCode, "A10");
    } else {
      EXPECT_TRUE(selected.IsFailed());
      ASSERT_EQ(backend_.Messages().size(), before + 1);
      const std::string message = backend_.Messages().back();
      const std::string named = c.named;
      EXPECT_EQ(message.substr(message.size() - std::min(message.size(), named.size())), named)
          << message;
      EXPECT_EQ(m.fatigue.sigmaBW, 0);
      EXPECT_FALSE(browser_.IsOpen());
    }
    fs::rename(kept, path);  // the next case starts from the test's catalogue
  }
}

// Inode numbers of the files in a folder whose names begin with the prefix.
std::map<std::string, ino_t> Inodes(const std::string& folder, const std::string& prefix) {
  std::map<std::string, ino_t> inodes;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    struct stat st {};
    if (name.rfind(prefix, 0) == 0 && stat(entry.path().c_str(), &st) == 0) {
      inodes[name] = st.st_ino;
    }
  }
  return inodes;
}

class KeptIndexTest : public MaterialDatabaseTest {
 protected:
  KeptIndexTest() {
    for (const fs::directory_entry& table : fs::directory_iterator(File("db"))) Age(table);
    fs::create_directory(File("kept"));
    settings_.keptIndexFolder = File("kept");
  }
  // A run that goes on, as a window session does: its own run folder, the material read.
  std::unique_ptr<MaterialDatabase> Session(const std::string& ident) {
    fs::create_directory(File("session"));
    settings_.runFolder = File("session");
    auto session =
        std::make_unique<MaterialDatabase>(browser_, settings_, prompts_, flags_, remarks_);
    CurrentMaterial m;
    EXPECT_TRUE(session->SelectMaterial(ident, m)) << ident;
    return session;
  }
  // One run of the program: its own run folder, a material selected, the end.
  void Run(const std::string& runFolder, const std::string& ident, bool found = true) {
    fs::create_directory(File(runFolder));
    settings_.runFolder = File(runFolder);
    MaterialDatabase run(browser_, settings_, prompts_, flags_, remarks_);
    CurrentMaterial m;
    EXPECT_EQ(run.SelectMaterial(ident, m).IsDone(), found) << ident;
  }
};

TEST_F(KeptIndexTest, TheNextStartTakesTheIndexesOfUnchangedTablesInsteadOfBuildingThem) {
  Run("run1", "A10");
  const auto kept = Inodes(File("kept"), "vrk1");
  // Base by ident code, groups and the three dependent tables.
  ASSERT_EQ(kept.size(), 5u);
  EXPECT_TRUE(Inodes(File("run1"), "vrk1").empty()) << "moved, not copied";
  Run("run2", "A1");
  // Claimed, used and kept again: the very files, none built anew.
  EXPECT_EQ(Inodes(File("kept"), "vrk1"), kept);
}

TEST_F(KeptIndexTest, AChangedTableGetsItsIndexBuiltAnew) {
  Run("run1", "A10");
  const auto before = Inodes(File("kept"), "vrk1");
  // The same number of records, another ident code: only the table's times tell.
  PatchField(File("db/vrk1base.dbf"), 1, kIdentCodeField, "Z10      ");
  Age(File("db/vrk1base.dbf"));  // the time of the write set back: the change time moves
  Run("run2", "Z10");
  Run("run3", "A10", false);
  const auto after = Inodes(File("kept"), "vrk1");
  // One kept file per index, the base table's of its new state, the others the same.
  ASSERT_EQ(after.size(), 5u);
  for (const auto& [name, inode] : after) {
    EXPECT_EQ(before.contains(name), name.rfind("vrk1bas1", 0) != 0) << name;
    if (before.contains(name)) {
      EXPECT_EQ(before.at(name), inode) << name;
    }
  }
}

TEST_F(KeptIndexTest, ATableWrittenDuringTheRunKeepsNoIndex) {
  fs::create_directory(File("run1"));
  settings_.runFolder = File("run1");
  {
    MaterialDatabase run(browser_, settings_, prompts_, flags_, remarks_);
    CurrentMaterial m;
    ASSERT_TRUE(run.SelectMaterial("A10", m));
    m.base.name = "C45E";
    ASSERT_TRUE(run.WriteMaterialTable(table_kind::kBase, m));
  }
  const auto kept = Inodes(File("kept"), "vrk1");
  EXPECT_EQ(kept.size(), 4u);
  for (const auto& [name, inode] : kept) EXPECT_NE(name.rfind("vrk1bas", 0), 0u) << name;
}

// An index whose root page lost its key count answered "not found" for materials that
// are there. An index kept by an earlier run is walked once before it is trusted, and a
// damaged one is built anew, with a remark.
TEST_F(KeptIndexTest, ADamagedIndexIsRebuiltWithARemark) {
  Run("run1", "A10");
  std::string index;
  for (const fs::directory_entry& entry : fs::directory_iterator(File("kept"))) {
    if (entry.path().filename().string().rfind("vrk1bas1-", 0) == 0) index = entry.path();
  }
  ASSERT_FALSE(index.empty());
  std::vector<uint8_t> bytes = dbf::testing::ReadBytes(index);
  const uint32_t root = bytes[0] | bytes[1] << 8 | bytes[2] << 16;
  std::fill_n(bytes.begin() + root * 512, 4, 0);
  dbf::testing::WriteBytes(index, bytes);
  remarks_.Clear();
  Run("run2", "A10");
  std::vector<std::string> remarks;
  for (int i = 1; i <= remarks_.Count(); ++i) remarks.push_back(remarks_.At(i));
  EXPECT_EQ(remarks, (std::vector<std::string>{Oem("Index vrk1bas1 defekt: neu gebaut")}));
  EXPECT_TRUE(backend_.Messages().empty());
}

// A colleague deletes a material and packs, then adds one: as many rows as before, each
// in another place. A running program whose indexes counted as current by their number of
// records then read "A1" with another material's fatigue values. An index answers only
// for the state of the table it was built for, which a pack (a new file) changes.
TEST_F(KeptIndexTest, AColleaguesPackAndAppendMakeARunningProgramBuildItsIndexesAnew) {
  const std::unique_ptr<MaterialDatabase> session = Session("A1");
  for (const char* table : {"db/vrk1base.dbf", "db/vrk1dyn.dbf"}) {
    {
      dbf::TableFile colleague = OpenTable(table, {true});
      ASSERT_TRUE(colleague.WriteDeletionFlag(1, true));  // A10
      ASSERT_TRUE(colleague.Pack());
      colleague.BlankBuffer();
      colleague.MutableBuffer().replace(1, 2, "Z5");
      ASSERT_TRUE(colleague.AppendRecord());
    }
    Age(File(table));  // the times of a while ago: only the new file tells
  }
  CurrentMaterial after;
  ASSERT_TRUE(session->SelectMaterial("A1", after));
  EXPECT_EQ(after.base.name, "S235JR");
  EXPECT_EQ(after.base.identCode, "A1");
  EXPECT_TRUE(after.hasFatigue);
  EXPECT_EQ(after.fatigue.identCode, "A1");
  EXPECT_EQ(after.fatigue.sigmaW, 160);
  CurrentMaterial b1;
  ASSERT_TRUE(session->SelectMaterial("B1", b1));
  EXPECT_EQ(b1.base.name, Oem("Grauguß"));
  EXPECT_FALSE(b1.hasFatigue);
}

// The marks of a table's state cannot tell a change made within the same step of its
// times. An index that then answers with a row of another key is built anew, with a
// remark, and the row asked for is read; never the other one.
TEST_F(KeptIndexTest, AnIndexThatAnswersWithAnotherRowIsBuiltAnew) {
  const std::unique_ptr<MaterialDatabase> session = Session("A1");
  // In the run folder, an index of the fatigue table with the two rows the other way round:
  // the same table name and number of records.
  fs::create_directory(File("other"));
  fs::copy_file(File("db/vrk1dyn.dbf"), File("other/vrk1dyn.dbf"));
  PatchField(File("other/vrk1dyn.dbf"), 1, kIdentCodeField, "A1 ");
  PatchField(File("other/vrk1dyn.dbf"), 2, kIdentCodeField, "A10");
  {
    dbf::TableFile other = OpenTable("other/vrk1dyn.dbf", {true});
    const dbf::TableFieldSource fields(other);
    ASSERT_TRUE(dbf::NdxFile::Build(engine_, {other, fields}, File("session/vrk1dyn.ndx"),
                                    other.Fields()[kIdentCodeField - 1].name));
  }
  remarks_.Clear();
  CurrentMaterial after;
  ASSERT_TRUE(session->SelectMaterial("A1", after));
  EXPECT_EQ(after.fatigue.identCode, "A1");
  EXPECT_EQ(after.fatigue.sigmaW, 160);
  std::vector<std::string> remarks;
  for (int i = 1; i <= remarks_.Count(); ++i) remarks.push_back(remarks_.At(i));
  EXPECT_EQ(remarks, (std::vector<std::string>{"Index vrk1dyn veraltet: neu gebaut"}));
}

TEST(MaterialTableNames, KindsNameTheirTablesIndexesAndKeys) {
  struct Case {
    int kind;
    const char* table;
    const char* index;
    int key;
  };
  const Case cases[] = {{1, "vrk1typ", "vrk1typ", 1},   {2, "vrk1base", "vrk1base", 4},
                        {3, "vrk1dyn", "vrk1dyn", 1},   {4, "vrk1ch", "vrk1ch", 1},
                        {5, "vrk1comp", "vrk1comp", 1}, {6, "vrk1base", "vrk1bas1", 1},
                        {7, "vrk1src", "vrk1src", 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(MaterialTableName(c.kind), c.table);
    EXPECT_EQ(MaterialIndexName(c.kind), c.index);
    EXPECT_EQ(MaterialKeyField(c.kind), c.key);
  }
}

}  // namespace
}  // namespace vrk1
