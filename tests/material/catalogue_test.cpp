// The bundled catalogue: the committed tables are what the generator makes of the
// sources, an independent reader finds them consistent and plausible, and the
// generator refuses sources that would not fit the tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/engine_errors.h"
#include "dbf/engine_settings.h"
#include "dbf/table_file.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using testing::BuiltProgram;
using testing::RunProgram;
using testing::TempFolder;

constexpr char kPython[] = "/usr/bin/python3";
const std::string kDerive = std::string(VRK1_SOURCE_DIR) + "/src/material/tools/derive_fatigue.py";
const fs::path kSources = fs::path(VRK1_SOURCE_DIR) / "data" / "catalogue";
const fs::path kCommitted = kSources / "dbf";
const char* const kTables[] = {"vrk1typ", "vrk1base", "vrk1dyn", "vrk1ch", "vrk1comp", "vrk1dim"};
const char* const kGenerated[] = {"vrk1typ",  "vrk1base", "vrk1dyn", "vrk1ch",
                                  "vrk1comp", "vrk1src",  "vrk1dim"};

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  std::istringstream in(line);
  for (std::string part; std::getline(in, part, '\t');) parts.push_back(part);
  if (!line.empty() && line.back() == '\t') parts.emplace_back();
  return parts;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

testing::ProgramRun Generate(const fs::path& sources, const fs::path& target) {
  return RunProgram(BuiltProgram("vrk1-make-catalogue"), {sources.string(), target.string()});
}

TEST(CatalogueTest, CommittedTablesEqualAFreshGeneration) {
  TempFolder target;
  const testing::ProgramRun run = Generate(kSources, target.Path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* table : kGenerated) {
    const std::string file = std::string(table) + ".dbf";
    const std::string fresh = ReadAll(target.Path() / file);
    ASSERT_FALSE(fresh.empty()) << file;
    EXPECT_TRUE(fresh == ReadAll(kCommitted / file))
        << file << " differs from a fresh generation: rebuild and copy build/catalogue/*.dbf "
        << "into data/catalogue/dbf";
  }
}

// Folders named on the command line are file names like any other: with umlauts in
// both, the tables are read and written where they were named.
TEST(CatalogueTest, FoldersWithUmlautsAreReadAndWritten) {
  TempFolder scratch;
  const fs::path sources = scratch.Path() / u8"Quellen-Maß";
  const fs::path target = scratch.Path() / u8"Ziel-Größe";
  fs::create_directory(sources);
  for (const char* table : kTables) {
    fs::copy_file(kSources / (std::string(table) + ".tsv"),
                  sources / (std::string(table) + ".tsv"));
  }
  const testing::ProgramRun run = Generate(sources, target);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* table : kGenerated) {
    const std::string file = std::string(table) + ".dbf";
    EXPECT_TRUE(ReadAll(target / file) == ReadAll(kCommitted / file)) << file;
  }
  // A message names the folder as it was typed.
  fs::remove(sources / "vrk1comp.tsv");
  const testing::ProgramRun missing = Generate(sources, target);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find((sources / "vrk1comp.tsv").string() + ": cannot be read"),
            std::string::npos)
      << missing.err;
}

TEST(CatalogueTest, PeerReaderFindsConsistentPlausibleTables) {
  ASSERT_EQ(::access(kPython, X_OK), 0) << kPython << " missing: run scripts/install-deps.sh";
  const std::string check = std::string(VRK1_SOURCE_DIR) + "/tests/material/catalogue_check.py";
  const testing::ProgramRun run = RunProgram(kPython, {check, kCommitted.string()});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

// The program's way in: the engine opens the tables with the OEM table language and the
// record routines turn the engine's ANSI text into the OEM set.
TEST(CatalogueTest, EngineReadsTheUmlautsOfTheCommittedTables) {
  dbf::ErrorReporter errors;
  dbf::EngineContext engine(errors);
  std::optional<dbf::TableFile> groups =
      dbf::TableFile::Open(engine, (kCommitted / "vrk1typ.dbf").string(), {.readOnly = true});
  ASSERT_TRUE(groups);
  std::optional<dbf::TableFile> base =
      dbf::TableFile::Open(engine, (kCommitted / "vrk1base.dbf").string(), {.readOnly = true});
  ASSERT_TRUE(base);
  struct Case {
    dbf::TableFile* table;
    const char* key;  // field 1 of the row: group number or ident code
    size_t field;
    const char* utf8;
  };
  const Case cases[] = {{&*groups, "3", 1, "Vergütungsstahl"},
                        {&*base, "EIN-01", 12, "blindgehärtet"},
                        {&*base, "GS-04", 12, "schweißgeeignet"},
                        {&*base, "KST-01", 11, "trocken, 23 °C"}};
  auto trimmed = [](std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string_view::npos ? std::string()
                                           : std::string(text.substr(first, last - first + 1));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    uint32_t recNo = 1;
    for (; recNo <= c.table->RecordCount(); ++recNo) {
      ASSERT_TRUE(c.table->ReadRecord(recNo));
      if (trimmed(c.table->FieldText(0)) == c.key) break;
    }
    ASSERT_LE(recNo, c.table->RecordCount()) << c.key << " not found";
    EXPECT_EQ(AnsiToOem(trimmed(c.table->FieldText(c.field))), Oem(c.utf8));
  }
}

// The base row of S235JR without its source column.
const std::string kBaseRow =
    "BAU-01\tS235JR\t1.0038\t1\t360\t235\t210000\t26\t0\t0.3\t7.85\tEN 10025-2\twarmgewalzt";

// A copy of the sources with one line of one table replaced.
class DamagedSources {
 public:
  DamagedSources(const std::string& table, int lineNo, const std::string& line) {
    for (const char* name : kTables) {
      fs::copy_file(kSources / (std::string(name) + ".tsv"),
                    folder_ / (std::string(name) + ".tsv"));
    }
    const fs::path path = folder_ / (table + ".tsv");
    std::istringstream in(ReadAll(path));
    std::ostringstream out;
    std::string current;
    for (int n = 1; std::getline(in, current); ++n) out << (n == lineNo ? line : current) << '\n';
    std::ofstream(path, std::ios::binary) << out.str();
  }
  const fs::path& Path() const { return folder_.Path(); }

 private:
  TempFolder folder_;
};

// One line of one source replaced, and what the replacement must bring about.
struct DamagedLine {
  const char* table;
  int lineNo;
  std::string line;
  const char* expected;
};

testing::ProgramRun GenerateDamaged(const DamagedLine& damage, const fs::path& target) {
  DamagedSources sources(damage.table, damage.lineNo, damage.line);
  return Generate(sources.Path(), target);
}

// The fatigue rows are estimates from the base rows by one stated method; a changed Rm or
// Re without a fresh derivation would leave estimates that belong to another material.
TEST(CatalogueTest, FatigueRowsAreDerivedFromTheCurrentBaseRows) {
  const testing::ProgramRun run = RunProgram(kPython, {kDerive, kSources.string(), "--check"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;

  DamagedSources stale("vrk1base", 2,
                       "BAU-01\tS235JR\t1.0038\t1\t370\t235\t210000\t26\t0\t0.3\t7.85\t\t\tEN");
  const testing::ProgramRun check =
      RunProgram(kPython, {kDerive, stale.Path().string(), "--check"});
  EXPECT_EQ(check.exitCode, 1) << "a fatigue row of another Rm passed as current";
}

// The fatigue estimates are never raised above the FKM guideline's pulsating strength and
// rounded down by less than a step: the check finds a stored value above 2 W / (1 + M) of
// the stored W, or a step below it, also when the row is otherwise current.
TEST(CatalogueTest, DerivationCheckFindsAPulsatingValueOffTheEstimate) {
  std::istringstream rows(ReadAll(kSources / "vrk1dyn.tsv"));
  std::string header, first;
  std::getline(rows, header);
  std::getline(rows, first);
  ASSERT_TRUE(first.starts_with("BAU-01\t280\t160\t160\t175\t100\t235\t")) << first;
  // sigma W 160 and M_sigma 0.026 give 2 * 160 / 1.026 = 311.9: 310 is the value, 315 is
  // above it and 305 a whole step below.
  for (const char* sch : {"315", "305"}) {
    DamagedSources changed("vrk1dyn", 2,
                           "BAU-01\t280\t160\t160\t175\t100\t" + std::string(sch) +
                               first.substr(first.find("\t280\t160\tFKM")));
    const testing::ProgramRun run =
        RunProgram(kPython, {kDerive, changed.Path().string(), "--check"});
    EXPECT_EQ(run.exitCode, 1) << sch;
    EXPECT_NE(run.out.find("BAU-01: SIGMA_SCH " + std::string(sch) +
                           " not within a step below 2 W / (1 + M) = 311.9"),
              std::string::npos)
        << run.out;
  }
}

// The rows the audit corrected, with the value each must hold and where it comes from.
// A later edit that brings back an old value fails here with its reference.
TEST(CatalogueTest, AuditCorrectionsHoldTheirReferenceValues) {
  struct Correction {
    const char* table;
    const char* ident;
    const char* column;
    const char* expected;  // the whole value, or for QUELLE a part of it
    const char* reference;
  };
  const Correction corrections[] = {
      {"vrk1base", "GJL-04", "RM", "270", "EN 1561:2011 Tab. 1, im Gussstück, 10-20 mm"},
      {"vrk1base", "GJL-04", "RE", "270", "grey cast iron: Re = Rm"},
      {"vrk1base", "GJL-05", "RM", "315", "EN 1561:2011 Tab. 1, im Gussstück, 10-20 mm"},
      {"vrk1base", "GJL-05", "RE", "315", "grey cast iron: Re = Rm"},
      {"vrk1base", "GJL-04", "QUELLE", "erwartete Zugfestigkeit im Gussstück", "EN 1561"},
      {"vrk1base", "GJL-01", "RM", "150", "EN 1561 Tab. 1: 155 expected in the casting"},
      {"vrk1base", "GJL-02", "RM", "200", "EN 1561 Tab. 1: 205 expected in the casting"},
      {"vrk1base", "GJL-03", "RM", "250", "EN 1561 Tab. 1: 250 expected in the casting"},
      {"vrk1base", "ALK-03", "A5", "8", "EN 755-2:2016, bars 20 < D <= 150 mm"},
      {"vrk1base", "NI-07", "A5", "40", "ASTM B160 Tab. 1: 40 % for annealed rods and bars"},
      {"vrk1comp", "GJS-01", "DIN", "GGG-40.3", "DIN 1693: GGG-40 is EN-GJS-400-15"},
      {"vrk1base", "NIR-07", "Z", "0", "EN 10088-3:2014 gives no Z"},
      {"vrk1base", "NIR-08", "Z", "0", "EN 10088-3:2014 gives no Z"},
      {"vrk1base", "NIR-09", "Z", "0", "EN 10088-3:2014 gives no Z"},
      {"vrk1base", "VER-34", "QUELLE", "EN ISO 683-2:2018", "boron steels: EN ISO 683-2"},
      {"vrk1base", "VER-38", "INFO1", "EN ISO 683-2, d <= 16 mm", "boron steels: EN ISO 683-2"},
      {"vrk1ch", "VER-36", "QUELLE", "EN ISO 683-2:2018", "boron steels: EN ISO 683-2"},
      {"vrk1base", "GJS-01", "QUELLE", "EN 1563:2018, Tab. 1", "EN 1563 Tab. 1"},
      {"vrk1base", "GJS-11", "QUELLE", "EN 1563:2018, Tab. 1", "EN 1563 Tab. 1"},
      {"vrk1base", "GJS-12", "QUELLE", "EN 1563:2018, Tab. 3", "solid-solution grades"},
      {"vrk1dyn", "BAU-01", "QUELLE", "FKM-Richtlinie 6. Ausg. 2012", "FKM guideline"},
      {"vrk1base", "ALK-13", "WNR", "3.1645", "DIN 1725-1: AlCuMgPb"},
      {"vrk1base", "ALK-11", "WNR", "", "6063 has no number of its own"},
      {"vrk1base", "FED-03", "QUELLE", "Schätzung", "61SiCr7: not in EN 10089 as stored"},
      {"vrk1base", "FED-05", "QUELLE", "Schätzung", "not confirmed in EN 10089"},
      {"vrk1base", "FED-07", "QUELLE", "Schätzung", "not confirmed in EN 10089"},
      {"vrk1base", "FED-08", "QUELLE", "Schätzung", "not confirmed in EN 10089"},
      {"vrk1base", "EIN-13", "QUELLE", "Schätzung", "core 11 mm not confirmed"},
      {"vrk1base", "KST-01", "QUELLE", "Schätzung", "no single handbook"},
      {"vrk1base", "FVK-05", "QUELLE", "Schätzung", "no single handbook"},
  };
  for (const Correction& c : corrections) {
    SCOPED_TRACE(std::string(c.ident) + " " + c.column + ": " + c.reference);
    std::istringstream rows(ReadAll(kSources / (std::string(c.table) + ".tsv")));
    std::string line;
    std::getline(rows, line);
    const std::vector<std::string> names = SplitTabs(line);
    const auto column = std::find(names.begin(), names.end(), c.column) - names.begin();
    ASSERT_LT(column, static_cast<long>(names.size()));
    std::optional<std::string> value;
    while (std::getline(rows, line)) {
      const std::vector<std::string> values = SplitTabs(line);
      if (values[0] == c.ident) value = values.at(static_cast<size_t>(column));
    }
    ASSERT_TRUE(value) << "no row";
    if (std::string(c.column) == "QUELLE") {
      EXPECT_NE(value->find(c.expected), std::string::npos) << *value;
    } else {
      EXPECT_EQ(*value, c.expected);
    }
  }
}

// The peer check itself: each damage that fits the tables but not the materials is named.
TEST(CatalogueTest, PeerCheckNamesImplausibleRows) {
  ASSERT_EQ(::access(kPython, X_OK), 0) << kPython << " missing: run scripts/install-deps.sh";
  const std::string fatigue = "\tFKM aus Rm, Stahl\tFKM";
  const DamagedLine cases[] = {
      {"vrk1base", 2, "BAU-01\tS235JR\t1.0038\t1\t360\t235\t110000\t26\t0\t0.3\t7.85\t\t\tEN",
       "base BAU-01: E 110000"},
      {"vrk1base", 2, "BAU-01\tS235JR\t1.0038\t1\t360\t365\t210000\t26\t0\t0.3\t7.85\t\t\tEN",
       "base BAU-01: Re 365, Rm 360"},
      // above the rotating bending plateau, and a tension value above f_W,sigma * Rm
      {"vrk1dyn", 2, "BAU-01\t1500\t165\t160\t750\t105\t235\t1400\t165" + fatigue,
       "fatigue BAU-01: sigma bW 750 above the plateau 700"},
      {"vrk1dyn", 2, "BAU-01\t280\t165\t175\t180\t105\t200\t280\t165" + fatigue,
       "fatigue BAU-01: sigma W 175 above 0.45 Rm"},
      {"vrk1dyn", 2, "BAU-01\t280\t165\t160\t180\t105\t235\t280\t165\tgeschätzt\tFKM",
       "fatigue BAU-01: no stated method"},
      {"vrk1dyn", 2, "BAU-01\t280\t165\t160\t180\t105\t150\t280\t165" + fatigue,
       "fatigue BAU-01 tension: W 160, Sch 150"},
      {"vrk1comp", 2, "CU-99" + std::string(16, '\t') + "Vergleichstabelle",
       "vrk1comp: no row for BAU-01"},
  };
  for (const DamagedLine& c : cases) {
    SCOPED_TRACE(c.expected);
    TempFolder tables;
    const testing::ProgramRun run = GenerateDamaged(c, tables.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string check = std::string(VRK1_SOURCE_DIR) + "/tests/material/catalogue_check.py";
    const testing::ProgramRun verdict = RunProgram(kPython, {check, tables.Path().string()});
    EXPECT_EQ(verdict.exitCode, 1);
    EXPECT_NE(verdict.out.find(c.expected), std::string::npos) << verdict.out;
  }
}

TEST(CatalogueTest, SourceValuesThatDoNotFitAreRefusedWithTheirLine) {
  const DamagedLine cases[] = {
      {"vrk1typ", 1, "NR\tTYP", "vrk1typ.tsv:1: header"},
      {"vrk1typ", 2, "1\tBaustahl\textra", "vrk1typ.tsv:2: 3 values, 2 columns"},
      {"vrk1typ", 2, "1\tBaustahl mit einem viel zu langen Namen", "TYP"},
      {"vrk1typ", 2, "1\tBaustahl \xE2\x89\xA4 S355", "outside Windows-1252"},
      {"vrk1typ", 2, "100\tBaustahl", "TYPNR \"100\" wider than 2 digits"},
      {"vrk1base", 2, kBaseRow, "vrk1base.tsv:2: 13 values, 14 columns"},
      {"vrk1base", 2, "BAU-01\tS235JR\t1.0038\t1\t3x0\t235\t210000\t26\t0\t0.30\t7.85\t\t\tEN",
       "RM \"3x0\" not a whole number"},
      {"vrk1base", 2, "BAU-01\tS235JR\t1.0038\t1\t360\t235\t210000\t26\t0\t0.3005\t7.85\t\t\tEN",
       "MUE \"0.3005\" has more than 3 decimals"},
      {"vrk1ch", 2, "BAU-01\t\t1000" + std::string(36, '\t') + "EN 10025-2",
       "C_MIN \"1000\" does not fit N(7,3)"},
      // A value nobody can trace back is refused, also when its source is blanks.
      {"vrk1base", 2, kBaseRow + "\t", "vrk1base.tsv:2: QUELLE empty"},
      {"vrk1dyn", 3, "BAU-02\t330\t195\t185\t205\t115\t275\t330\t195\tFKM aus Rm, Stahl\t  ",
       "vrk1dyn.tsv:3: QUELLE empty"},
      // Every source goes into the source table: it must fit its field and code page.
      {"vrk1base", 2, kBaseRow + "\t" + std::string(255, 'x'),
       "vrk1base.tsv:2: QUELLE longer than 254 characters"},
      {"vrk1base", 2, kBaseRow + "\tEN 10025-2; E, \xC2\xB5, \xCF\x81 Handbuch",
       "vrk1base.tsv:2: QUELLE character outside Windows-1252"},
      {"vrk1base", 1, "IDENT\tWERKSTOFF\tWNR\tTYPNR\tRM\tRE\tE\tA5\tZ\tMUE\tRHO\tINFO1\tINFO2",
       "vrk1base.tsv:1: header must name the fields"},
      // A size class scales an engineer's strengths: a wrong one is refused.
      {"vrk1dim", 2, "BAU-99\t0\t16\tBAU-99", "vrk1dim.tsv: BAU-99: no base row"},
      {"vrk1dim", 2, "BAU-01\t16\t16\tBAU-01", "BAU-01: D_BIS must lie above D_VON >= 0"},
      {"vrk1dim", 2, "BAU-01\t0\t16\tBAU-01 BAU-02", "BAU-01: KLASSEN differs from that of BAU-02"},
      {"vrk1dim", 50, "VER-09\t0\t16\tVER-43 VER-44 VER-50 VER-51",
       "VER-09: KLASSEN differs from that of VER-43"},
      {"vrk1dim", 85, "VER-44\t30\t100\tVER-09 VER-43 VER-44 VER-50 VER-51",
       "the class of VER-44 overlaps"},
  };
  for (const DamagedLine& c : cases) {
    SCOPED_TRACE(c.expected);
    TempFolder target;
    const testing::ProgramRun run = GenerateDamaged(c, target.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(target.Path())) << "a table was written from faulty sources";
  }
}

}  // namespace
}  // namespace vrk1
