// End to end: the batch export "/EXP:<format>" of a project's material, and vrk1-exchange
// exporting a group and importing a MatML file, all or nothing under every fault of the
// file system (VRK1_FAULT).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/program_site.h"
#include "live_rows.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "util/platform/file_io.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using testing::BuiltProgram;
using testing::LiveIdentCodes;
using testing::ProgramRun;
using testing::ProgramSite;
using testing::RunProgram;
using testing::TempFolder;

const std::string kShipped = std::string(VRK1_SOURCE_DIR) + "/data/catalogue/dbf";
const std::string kHere = std::string(VRK1_SOURCE_DIR) + "/tests/exchange/";

std::string Text(const fs::path& path) {
  return platform::ReadWholeFile(path.string()).value_or("(none)");
}

ProgramRun Exchange(const std::vector<std::string>& args, const std::string& fault = "") {
  if (!fault.empty()) ::setenv("VRK1_FAULT", fault.c_str(), 1);
  ProgramRun run = RunProgram(BuiltProgram("vrk1-exchange"), args);
  ::unsetenv("VRK1_FAULT");
  return run;
}

// A copy of the shipped catalogue in folder/name.
std::string CopyOfCatalogue(const TempFolder& folder, const std::string& name) {
  const fs::path copy = folder.Path() / name;
  fs::create_directories(copy);
  for (const auto& entry : fs::directory_iterator(kShipped)) {
    fs::copy_file(entry.path(), copy / entry.path().filename());
  }
  return copy.string();
}

TEST(ExchangeToolTest, TheBatchExportWritesTheProjectsMaterialInEachFormat) {
  ProgramSite site;
  const struct {
    const char* mode;
    const char* file;
    const char* holds;
  } cases[] = {
      {"/EXP:inp", "welle.inp", "*MATERIAL, NAME=VER-09\n*ELASTIC\n210000., 0.3\n"},
      {"/exp:FCMAT", "welle.FCMat", "\nYoungsModulus = 210000 MPa\n"},
      {"/EXP:fcmat1", "welle.FCMat", "\n    YoungsModulus: \"210000 MPa\"\n"},
      {"/EXP:matml", "welle.xml", "<Name>42CrMo4</Name>"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = site.Batch("welle.vrk", c.mode);
    EXPECT_EQ(run.exitCode, 0) << c.mode << "\n" << run.err;
    EXPECT_NE(Text(site.Path() / c.file).find(c.holds), std::string::npos) << c.mode;
  }
  const ProgramRun unknown = site.Batch("welle.vrk", "/EXP:step");
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.err.find("/EXP:step: Format inp, fcmat, fcmat1 oder matml angeben"),
            std::string::npos)
      << unknown.err;
}

TEST(ExchangeToolTest, AGroupGoesIntoOneMatmlFileOrAFolderOfCards) {
  TempFolder folder;
  const std::string xml = folder / "gruppe3.xml";
  const ProgramRun matml = Exchange({"export", "matml", kShipped, xml, "--group", "3"});
  ASSERT_EQ(matml.exitCode, 0) << matml.err;
  EXPECT_NE(matml.out.find("51 Werkstoffe geschrieben"), std::string::npos) << matml.out;
  const ProgramRun check =
      RunProgram("/usr/bin/python3", {kHere + "matml_check.py", xml, kShipped});
  EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
  const std::string cards = folder / "karten";
  const ProgramRun fcmat = Exchange({"export", "fcmat", kShipped, cards, "--group", "11"});
  ASSERT_EQ(fcmat.exitCode, 0) << fcmat.err;
  size_t count = 0;
  for (const auto& entry : fs::directory_iterator(cards))
    count += entry.path().extension() == ".FCMat";
  EXPECT_EQ(count, 26u);
  const ProgramRun one =
      Exchange({"export", "inp", kShipped, folder / "zwei.inp", "--ident", "VER-09", "ALK-01"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_NE(Text(folder / "zwei.inp").find("*MATERIAL, NAME=ALK-01"), std::string::npos);
  const ProgramRun missing =
      Exchange({"export", "inp", kShipped, folder / "x.inp", "--ident", "NIX-99"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("NIX-99 nicht gefunden"), std::string::npos) << missing.err;
  EXPECT_FALSE(fs::exists(folder / "x.inp"));
}

// The import adds every material or none: at every call of the file system where a full
// disk or an I/O error can strike, the run either ends with every material in the tables,
// or with 2 and the live rows of every table as they were.
TEST(ExchangeToolTest, AnImportUnderEveryFaultAddsAllOrNothing) {
  TempFolder folder;
  const std::string xml = folder / "zwei.xml";
  ASSERT_EQ(Exchange({"export", "matml", kShipped, xml, "--ident", "VER-09", "ALK-01"}).exitCode,
            0);
  const char* tables[] = {"vrk1base", "vrk1dyn", "vrk1ch", "vrk1comp", "vrk1src"};
  std::vector<std::vector<std::string>> before;
  for (const char* table : tables)
    before.push_back(LiveIdentCodes(kShipped + "/" + table + ".dbf"));
  for (const char* kind : {"nospace", "eio"}) {
    for (int at = 1;; ++at) {
      ASSERT_LT(at, 2000) << "the import never finishes";
      const TempFolder run;
      const std::string catalogue = CopyOfCatalogue(run, "katalog");
      const std::string where = std::string(kind) + ":" + std::to_string(at);
      const ProgramRun imported = Exchange({"import", xml, catalogue}, where);
      const std::vector<std::string> base = LiveIdentCodes(catalogue + "/vrk1base.dbf");
      const bool added = std::find(base.begin(), base.end(), "IMP-0002") != base.end();
      if (imported.exitCode == 0) {
        EXPECT_TRUE(added) << where;
        EXPECT_NE(imported.out.find("2 Werkstoffe importiert"), std::string::npos) << where;
        break;
      }
      EXPECT_EQ(imported.exitCode, 2) << where << imported.err;
      for (size_t i = 0; i < std::size(tables); ++i) {
        EXPECT_EQ(LiveIdentCodes(catalogue + "/" + tables[i] + ".dbf"), before[i])
            << where << " " << tables[i] << "\n"
            << imported.err;
      }
    }
  }
}

TEST(ExchangeToolTest, WrongCallsAreRefusedWithTheUsage) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"export", "inp"}, {"import"}, {"export", "x", "y", "z", "--bad"}}) {
    const ProgramRun run = Exchange(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("usage: vrk1-exchange"), std::string::npos);
  }
  EXPECT_EQ(Exchange({"--help"}).exitCode, 0);
}

}  // namespace
}  // namespace vrk1
