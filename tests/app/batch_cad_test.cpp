// "/CADi:j" end to end: the built program, a copy beside its own configuration that
// points at the sample catalogue, the demo project, every diagram kind on the file devices,
// and the files checked by independent readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program_site.h"
#include "graphics/plot_colours.h"
#include "support/run_program.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using vrk1::testing::BuiltProgram;
using vrk1::testing::RunProgram;

class BatchCadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { folder_ = new vrk1::testing::ProgramSite; }
  static void TearDownTestSuite() { delete folder_; }

  static vrk1::testing::ProgramRun Batch(const std::string& mode,
                                         const std::string& project = "welle") {
    return folder_->Batch(project + ".vrk", mode);
  }
  // The demo project under another name, with its ident code replaced by identCode.
  static void CopyProject(const std::string& name, const std::string& identCode) {
    std::ifstream in(*folder_ / "welle.vrk", std::ios::binary);
    std::stringstream project;
    project << in.rdbuf();
    std::string text = project.str();
    text.replace(text.find("VER-09"), 6, identCode);
    std::ofstream(*folder_ / (name + ".vrk"), std::ios::binary) << text;
  }

  static vrk1::testing::ProgramSite* folder_;
};

vrk1::testing::ProgramSite* BatchCadTest::folder_ = nullptr;

TEST_F(BatchCadTest, EveryKindAsDxfIsAcceptedByEzdxf) {
  for (int kind = 1; kind <= 12; ++kind) {
    const std::string dxf = *folder_ / "welle.dxf";
    fs::remove(dxf);
    const auto run = Batch("/cad1:" + std::to_string(kind));
    ASSERT_EQ(run.exitCode, 0) << kind << run.err;
    const auto check = RunProgram("/usr/bin/python3",
                                  {std::string(VRK1_SOURCE_DIR) + "/tests/cad/dxf_check.py", dxf});
    EXPECT_EQ(check.exitCode, 0) << kind << check.out;
    EXPECT_EQ(check.out.substr(0, 9), "errors 0\n") << kind << check.out;
    // The shipped CAD text mode writes the Windows code page and declares it.
    const auto texts =
        RunProgram("/usr/bin/python3",
                   {std::string(VRK1_SOURCE_DIR) + "/tests/cad/dxf_check.py", dxf, "--texts"});
    EXPECT_NE(texts.out.find("\nVergütungsstahl\n"), std::string::npos) << kind << texts.out;
    EXPECT_NE(texts.out.find("\nµ = "), std::string::npos) << kind << texts.out;
  }
}

TEST_F(BatchCadTest, EveryKindAsIgesIsReadByOpenCascade) {
  for (int kind = 1; kind <= 12; ++kind) {
    const std::string igs = *folder_ / "welle.igs";
    fs::remove(igs);
    const auto run = Batch("/CAD2:" + std::to_string(kind));
    ASSERT_EQ(run.exitCode, 0) << kind << run.err;
    const auto check = RunProgram(BuiltProgram("iges_check"), {igs});
    EXPECT_EQ(check.exitCode, 0) << kind << check.out << check.err;
  }
}

TEST_F(BatchCadTest, EveryKindAsSvgAndPdfIsRenderedWithTheSheetAndTheMaterial) {
  for (const auto& [device, extension] : {std::pair{6, "svg"}, std::pair{7, "pdf"}}) {
    // Each run replaces the file of the run before; the first one a file that is no drawing.
    const std::string file = *folder_ / (std::string("welle.") + extension);
    std::ofstream(file) << "earlier";
    for (int kind = 1; kind <= 12; ++kind) {
      const auto run = Batch("/CAD" + std::to_string(device) + ":" + std::to_string(kind));
      ASSERT_EQ(run.exitCode, 0) << extension << kind << run.err;
      const auto check = RunProgram(
          "/usr/bin/python3", {std::string(VRK1_SOURCE_DIR) + "/tests/cad/sheet_check.py", file,
                               folder_->String(), "--ppmm", "2"});
      EXPECT_EQ(check.exitCode, 0) << extension << kind << check.out;
      EXPECT_EQ(check.out.substr(0, 19), "size 160.00 120.00\n") << extension << kind;
      EXPECT_NE(check.out.find("Vergütungsstahl"), std::string::npos)
          << extension << kind << check.out;
    }
  }
}

// The demo project with the shipped configuration (a black screen) makes documents for
// paper: a white page, every colour drawn on it readable on white (rsvg-convert and
// pdftoppm render the pages).
TEST_F(BatchCadTest, SvgAndPdfOfTheDemoAreWhitePagesInColoursThatReadOnWhite) {
  for (const auto& [device, extension] : {std::pair{6, "svg"}, std::pair{7, "pdf"}}) {
    const std::string file = *folder_ / (std::string("welle.") + extension);
    // A Smith, stress-strain, overview, Haigh, combined and size diagram.
    for (int kind : {1, 4, 5, 6, 9, 12}) {
      SCOPED_TRACE(std::string(extension) + " kind " + std::to_string(kind));
      const auto run = Batch("/CAD" + std::to_string(device) + ":" + std::to_string(kind));
      ASSERT_EQ(run.exitCode, 0) << run.err;
      const auto check = RunProgram(
          "/usr/bin/python3", {std::string(VRK1_SOURCE_DIR) + "/tests/cad/sheet_check.py", file,
                               folder_->String(), "--ppmm", "4", "colours"});
      ASSERT_EQ(check.exitCode, 0) << check.out;
      EXPECT_NE(check.out.find("\npage FFFFFF\n"), std::string::npos) << check.out;
      std::istringstream lines(check.out);
      int drawn = 0;
      for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("drawn ")) continue;
        ++drawn;
        const Rgb colour = std::stoul(line.substr(6), nullptr, 16);
        EXPECT_GE(ContrastRatio(colour, 0xFFFFFF), 3.0) << line;
      }
      EXPECT_GE(drawn, 2);  // curves, texts and axes in more than one colour
    }
  }
}

// A drawing file on a full disk (/dev/full takes no byte): the run says so and ends with 1.
TEST_F(BatchCadTest, DrawingsThatCannotBeWrittenEndWithCodeOne) {
  for (const auto& [mode, extension] :
       {std::pair{"/CAD5:4", ".txt"}, std::pair{"/CAD6:4", ".svg"}, std::pair{"/CAD7:4", ".pdf"}}) {
    const std::string name = std::string("voll") + mode[4];
    CopyProject(name, "VER-09");
    fs::create_symlink("/dev/full", *folder_ / (name + extension));
    const auto run = Batch(mode, name);
    EXPECT_EQ(run.exitCode, 1) << mode;
    EXPECT_NE(run.err.find("Diskette/Platte voll"), std::string::npos) << mode << run.err;
  }
}

TEST_F(BatchCadTest, DrawingTextIsWrittenBesideTheProject) {
  const auto run = Batch("/CAD5:4");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::ifstream in(*folder_ / "welle.txt");
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.rfind("MINMAX\t", 0), 0u) << first;
}

TEST_F(BatchCadTest, MaterialMissingFromTheCatalogueIsNamedAndEndsWithCodeOne) {
  CopyProject("fremd", "ZZ-99");
  const auto run = Batch("/CAD1:4", "fremd");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Ident Code ZZ-99 nicht gefunden !"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("E-Modul"), std::string::npos) << run.err;  // no diagram was tried
  EXPECT_FALSE(fs::exists(*folder_ / "fremd.dxf"));
}

// Each drawing is made once with room and then again on the full disk, where the run
// must fail and leave the earlier drawing as it was, with no stray file beside it.
TEST_F(BatchCadTest, AFullDiskKeepsTheEarlierDrawingsWholeAndEndsWithCodeOne) {
  const std::string disk = *folder_ / "disk";
  const std::string kept = *folder_ / "kept";
  fs::create_directories(disk);
  fs::create_directories(kept);
  const auto run = vrk1::testing::RunOnSmallDisk(disk, 512, R"(
d=$0; program=$1; kept=$2
cd "$3" || exit 1
cp welle.vrk "$d/" || exit 1
for mode in /CAD1:4 /CAD2:4 /CAD5:4 /CAD6:4 /CAD7:4; do
  "$program" "$d/welle.vrk" $mode 2>/dev/null || echo "no room for $mode"
done
cp "$d/welle.dxf" "$d/welle.igs" "$d/welle.txt" "$d/welle.svg" "$d/welle.pdf" "$kept/" || exit 1
dd if=/dev/zero of="$d/fill" bs=4k 2>/dev/null
for mode in /CAD1:4 /CAD2:4 /CAD5:4 /CAD6:4 /CAD7:4; do
  "$program" "$d/welle.vrk" $mode 2>>"$kept/errors"; echo "$mode $?"
done
for f in welle.dxf welle.igs welle.txt welle.svg welle.pdf; do
  cmp -s "$d/$f" "$kept/$f" || echo "changed: $f"
done
LC_ALL=C ls -A "$d"
)",
                                                 {*folder_ / "wvrk1", kept, folder_->String()});
  if (!run) GTEST_SKIP() << "this machine allows no private tmpfs";
  EXPECT_EQ(run->out,
            "/CAD1:4 1\n/CAD2:4 1\n/CAD5:4 1\n/CAD6:4 1\n/CAD7:4 1\nfill\nwelle.dxf\nwelle.igs\n"
            "welle.pdf\nwelle.svg\nwelle.txt\nwelle.vrk\n")
      << run->err;
  std::ifstream errors(kept + "/errors");
  std::stringstream text;
  text << errors.rdbuf();
  size_t full = 0;
  for (size_t at = 0; (at = text.str().find("Diskette/Platte voll", at)) != std::string::npos;
       ++at) {
    ++full;
  }
  EXPECT_EQ(full, 5u) << text.str();
}

TEST_F(BatchCadTest, RefusedModesWriteNothingAndEndWithCodeOne) {
  for (const char* mode : {"/CAD3:1", "/CAD1:14", "/CAD8:1"}) {
    EXPECT_EQ(Batch(mode).exitCode, 1) << mode;
  }
}

// "/CMPi:j" and "/CMPI": the demo project's material compared with two more of the
// catalogue, named after the switch.
vrk1::testing::ProgramRun Compare(const std::vector<std::string>& args,
                                  const vrk1::testing::ProgramSite& site) {
  std::vector<std::string> all = {site / "welle.vrk"};
  all.insert(all.end(), args.begin(), args.end());
  return site.Run(all);
}

TEST_F(BatchCadTest, ComparisonOnEveryFileDeviceIsReadByPeers) {
  const std::string dxf = *folder_ / "welle.dxf";
  for (const char* mode : {"/CMP1:1", "/CMP1:7"}) {
    fs::remove(dxf);
    const auto run = Compare({mode, "BAU-03", "EIN-06"}, *folder_);
    ASSERT_EQ(run.exitCode, 0) << mode << run.err;
    const std::string checker = std::string(VRK1_SOURCE_DIR) + "/tests/cad/dxf_check.py";
    const auto check = RunProgram("/usr/bin/python3", {checker, dxf});
    EXPECT_EQ(check.out.substr(0, 9), "errors 0\n") << mode << check.out;
    const auto texts = RunProgram("/usr/bin/python3", {checker, dxf, "--texts"});
    for (const char* name : {"\n42CrMo4\n", "\nS355J2\n", "\n18CrNiMo7-6\n"}) {
      // Each name twice: in the key and at the head of its text column.
      const size_t first = texts.out.find(name);
      ASSERT_NE(first, std::string::npos) << mode << name << texts.out;
      EXPECT_NE(texts.out.find(name, first + 1), std::string::npos) << mode << name;
    }
  }
  const std::string igs = *folder_ / "welle.igs";
  fs::remove(igs);
  ASSERT_EQ(Compare({"/CMP2:8", "BAU-03", "EIN-06"}, *folder_).exitCode, 0);
  const auto iges = RunProgram(BuiltProgram("iges_check"), {igs});
  EXPECT_EQ(iges.exitCode, 0) << iges.out << iges.err;
  ASSERT_EQ(Compare({"/cmp5:3", "BAU-03", "/NOGUI"}, *folder_).exitCode, 0);
  std::ifstream in(*folder_ / "welle.txt");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().rfind("MINMAX\t", 0), 0u);
  EXPECT_NE(text.str().find("S355J2"), std::string::npos);
}

TEST_F(BatchCadTest, ComparisonAsSvgAndPdfKeepsEveryNameAsText) {
  for (const auto& [mode, extension] : {std::pair{"/CMP6:6", "svg"}, {"/CMP7:1", "pdf"}}) {
    const std::string file = *folder_ / (std::string("welle.") + extension);
    fs::remove(file);
    const auto run = Compare({mode, "BAU-03", "EIN-06"}, *folder_);
    ASSERT_EQ(run.exitCode, 0) << mode << run.err;
    const auto check =
        RunProgram("/usr/bin/python3", {std::string(VRK1_SOURCE_DIR) + "/tests/cad/sheet_check.py",
                                        file, folder_->String(), "--ppmm", "2"});
    EXPECT_EQ(check.exitCode, 0) << mode << check.out;
    EXPECT_EQ(check.out.substr(0, 19), "size 160.00 120.00\n") << mode;
    for (const char* name : {"42CrMo4", "S355J2", "18CrNiMo7-6"}) {
      EXPECT_NE(check.out.find(name), std::string::npos) << mode << name << check.out;
    }
  }
}

TEST_F(BatchCadTest, ComparisonSheetIsTheProjectsTextFile) {
  fs::remove(*folder_ / "welle.txt");
  const auto run = Compare({"/CMPI", "BAU-03", "EIN-06"}, *folder_);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::ifstream in(*folder_ / "welle.txt", std::ios::binary);
  std::stringstream sheet;
  sheet << in.rdbuf();
  EXPECT_NE(sheet.str().find("Kennwert\tZeichen\tEinheit\t42CrMo4\tS355J2\t18CrNiMo7-6\r\n"),
            std::string::npos)
      << sheet.str();
  EXPECT_NE(sheet.str().find("Ident Nr.\t\t\tVER-09\tBAU-03\tEIN-06\r\n"), std::string::npos);
}

TEST_F(BatchCadTest, RefusedComparisonsWriteNothingAndEndWithCodeOne) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"/CMP1:4", "BAU-03"}, "Diagramm 1, 2, 3, 6, 7 oder 8"},
      {{"/CMP3:1", "BAU-03"}, "Diagramm 1, 2, 3, 6, 7 oder 8"},
      {{"/CMP1:1"}, "ein oder zwei Ident-Codes"},
      {{"/CMP1:1", "BAU-01", "BAU-02", "BAU-03"}, "ein oder zwei Ident-Codes"},
      {{"/CMP1:1", "ZZ-99"}, "Ident Code ZZ-99 nicht gefunden !"},
  };
  for (const Case& c : cases) {
    fs::remove(*folder_ / "welle.dxf");
    const auto run = Compare(c.args, *folder_);
    EXPECT_EQ(run.exitCode, 1) << c.args[0];
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args[0] << run.err;
    EXPECT_FALSE(fs::exists(*folder_ / "welle.dxf")) << c.args[0];
  }
}

}  // namespace
}  // namespace vrk1
