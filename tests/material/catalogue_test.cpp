// The bundled catalogue: the committed tables are what the generator makes of the
// sources, an independent reader finds them consistent and plausible, and the
// generator refuses sources that would not fit the tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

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
const fs::path kSources = fs::path(VRK1_SOURCE_DIR) / "data" / "catalogue";
const fs::path kCommitted = kSources / "dbf";
const char* const kTables[] = {"vrk1typ", "vrk1base", "vrk1dyn", "vrk1ch", "vrk1comp"};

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
  for (const char* table : kTables) {
    const std::string file = std::string(table) + ".dbf";
    const std::string fresh = ReadAll(target.Path() / file);
    ASSERT_FALSE(fresh.empty()) << file;
    EXPECT_TRUE(fresh == ReadAll(kCommitted / file))
        << file << " differs from a fresh generation: rebuild and copy build/catalogue/*.dbf "
        << "into data/catalogue/dbf";
  }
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
    uint32_t recNo;
    size_t field;
    const char* utf8;
  };
  const Case cases[] = {{&*groups, 3, 1, "Vergütungsstahl"},
                        {&*base, 9, 12, "blindgehärtet"},
                        {&*base, 53, 12, "schweißgeeignet"},
                        {&*base, 86, 11, "trocken, 23 °C"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    ASSERT_TRUE(c.table->ReadRecord(c.recNo));
    std::string text(c.table->FieldText(c.field));
    text.erase(text.find_last_not_of(' ') + 1);
    EXPECT_EQ(AnsiToOem(text), Oem(c.utf8));
  }
}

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

TEST(CatalogueTest, SourceValuesThatDoNotFitAreRefusedWithTheirLine) {
  struct Case {
    const char* table;
    int lineNo;
    std::string line;
    const char* message;
  };
  const Case cases[] = {
      {"vrk1typ", 1, "NR\tTYP", "vrk1typ.tsv:1: header"},
      {"vrk1typ", 2, "1\tBaustahl\textra", "vrk1typ.tsv:2: 3 values, 2 fields"},
      {"vrk1typ", 2, "1\tBaustahl mit einem viel zu langen Namen", "TYP"},
      {"vrk1typ", 2, "1\tBaustahl \xE2\x89\xA4 S355", "outside Windows-1252"},
      {"vrk1typ", 2, "100\tBaustahl", "TYPNR \"100\" wider than 2 digits"},
      {"vrk1base", 2, "BAU-01\tS235JR\t1.0038\t1\t3x0\t235\t210000\t26\t50\t0.30\t7.85\t\t",
       "RM \"3x0\" not a whole number"},
      {"vrk1base", 2, "BAU-01\tS235JR\t1.0038\t1\t360\t235\t210000\t26\t50\t0.3005\t7.85\t\t",
       "MUE \"0.3005\" has more than 3 decimals"},
      {"vrk1ch", 2, "BAU-01\t\t1000" + std::string(35, '\t'), "C_MIN \"1000\" does not fit N(7,3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    DamagedSources sources(c.table, c.lineNo, c.line);
    TempFolder target;
    const testing::ProgramRun run = Generate(sources.Path(), target.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(target.Path())) << "a table was written from faulty sources";
  }
}

}  // namespace
}  // namespace vrk1
