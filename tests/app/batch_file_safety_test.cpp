// Every file a batch run derives (drawings, sheets, the data sheet) is replaced whole: a
// link standing in its place is replaced, never followed, and a run killed at any moment
// of the writing (VRK1_FAULT=kill:N, the fault file system's chosen moment) leaves the
// old file or the new one; the temporary file a kill leaves is swept by the next run.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program_site.h"
#include "support/run_program.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using Site = vrk1::testing::ProgramSite;
using vrk1::testing::ProgramRun;

constexpr int kKilled = 128 + 9;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The batch modes and the file each writes beside welle.vrk.
const struct {
  const char* mode;
  const char* file;
} kOutputs[] = {
    {"/I", "welle.txt"},      {"/CAD1:4", "welle.dxf"}, {"/CAD2:4", "welle.igs"},
    {"/CAD5:4", "welle.txt"}, {"/CAD6:4", "welle.svg"}, {"/CAD7:4", "welle.pdf"},
};

// Each run has a temporary folder of its own: a run that claims the indexes an earlier one
// kept makes fewer calls than one that builds them, and the calls are counted.
ProgramRun BatchWithFault(const Site& site, const std::string& mode, const std::string& fault) {
  const vrk1::testing::TempFolder temporary;
  ::setenv("VRK1_FAULT", fault.c_str(), 1);
  ProgramRun run = site.Batch("welle.vrk", mode, temporary.String());
  ::unsetenv("VRK1_FAULT");
  return run;
}

std::vector<std::string> Leftovers(const Site& site) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(site.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".vrk1-")) names.push_back(name);
  }
  return names;
}

TEST(BatchFileSafety, ALinkWhereAnOutputGoesIsReplacedNeverFollowed) {
  for (const auto& output : kOutputs) {
    Site site;
    const fs::path table = site.Catalogue() / "vrk1base.dbf";
    const std::string catalogue = Slurp(table);
    fs::create_symlink(table, site.Path() / output.file);
    const ProgramRun run = site.Batch("welle.vrk", output.mode);
    EXPECT_EQ(run.exitCode, 0) << output.mode << "\n" << run.err;
    EXPECT_FALSE(fs::is_symlink(site.Path() / output.file)) << output.mode;
    EXPECT_EQ(Slurp(table), catalogue) << output.mode << ": the link's target was written";
    EXPECT_GT(fs::file_size(site.Path() / output.file), 0u) << output.mode;
  }
}

// The run's file operations are counted from its start, and more follow the output (the
// indexes kept, the run folder removed). The call that puts the output in place is the
// last one whose kill still leaves the old file, found by halving. Each run starts from the
// same state: "alt" in the output, and no temporary file of a run killed before (sweeping
// it is one call more, so the call found would be one too far for a run without).
int LastCall(const Site& site, const std::string& mode, const fs::path& output) {
  const auto leavesTheOldFile = [&](int at) {
    std::ofstream(output, std::ios::trunc) << "alt";
    for (const std::string& name : Leftovers(site)) fs::remove(site.Path() / name);
    (void)BatchWithFault(site, mode, "kill:" + std::to_string(at));
    return Slurp(output) == "alt";
  };
  int old = 1;    // a kill here leaves the old file
  int fresh = 1;  // a kill here comes after the new one is in place
  while (leavesTheOldFile(fresh)) {
    old = fresh;
    fresh *= 2;
    if (fresh > (1 << 16)) return 0;
  }
  while (fresh - old > 1) {
    const int middle = (old + fresh) / 2;
    (leavesTheOldFile(middle) ? old : fresh) = middle;
  }
  return old;
}

// An output written by the mode over a file holding "alt": its path, what the run writes,
// and the call that puts it in place (LastCall).
struct Written {
  fs::path file;
  std::string fresh;
  int last = 0;
};
Written WriteOnce(const Site& site, const std::string& mode, const std::string& name) {
  Written written{site.Path() / name, "", 0};
  std::ofstream(written.file) << "alt";
  EXPECT_EQ(site.Batch("welle.vrk", mode).exitCode, 0) << mode;
  written.fresh = Slurp(written.file);
  written.last = LastCall(site, mode, written.file);
  EXPECT_GT(written.last, 0) << mode;
  return written;
}

TEST(BatchFileSafety, AKillWhileAnOutputIsWrittenLeavesTheOldFileOrTheNewOne) {
  for (const auto& output : kOutputs) {
    Site site;
    const auto [file, fresh, last] = WriteOnce(site, output.mode, output.file);
    ASSERT_GT(last, 0) << output.mode;
    for (int at = std::max(1, last - 8); at <= last; ++at) {
      std::ofstream(file, std::ios::trunc) << "alt";
      const ProgramRun run = BatchWithFault(site, output.mode, "kill:" + std::to_string(at));
      EXPECT_EQ(run.exitCode, kKilled) << output.mode << " at " << at;
      const std::string now = Slurp(file);
      EXPECT_TRUE(now == "alt" || now == fresh) << output.mode << " killed at call " << at;
    }
    ASSERT_EQ(site.Batch("welle.vrk", output.mode).exitCode, 0) << output.mode;
    EXPECT_EQ(Leftovers(site), std::vector<std::string>{}) << output.mode;
  }
}

// "/I" with a fault after the sheet was in place ended with 1: the report's copy in the
// run folder failed. The user's sheet is whole; the copy serves nothing after it, so its
// failure is said (naming the cause) and the run ends with 0.
TEST(BatchFileSafety, AFaultAfterTheDataSheetIsInPlaceIsSaidAndNoFailure) {
  Site site;
  const auto [file, fresh, last] = WriteOnce(site, "/I", "welle.txt");
  ASSERT_GT(last, 0);
  bool copyNamed = false;
  for (int at = last + 1; at <= last + 8; ++at) {
    std::ofstream(file, std::ios::trunc) << "alt";
    const ProgramRun run = BatchWithFault(site, "/I", "eio:" + std::to_string(at));
    EXPECT_EQ(run.exitCode, 0) << at << "\n" << run.err;
    EXPECT_EQ(Slurp(file), fresh) << at;
    if (run.err.find("Arbeitskopie") != std::string::npos) {
      copyNamed = true;
      EXPECT_NE(run.err.find("Ein-/Ausgabefehler"), std::string::npos) << run.err;
    }
  }
  EXPECT_TRUE(copyNamed) << "no fault met the copy in the run folder";
}

TEST(BatchFileSafety, AFullDiskOrAnIoErrorWhileAnOutputIsWrittenEndsWithOneAndTheOldFile) {
  for (const char* fault : {"nospace:", "eio:", "short:"}) {
    Site site;
    const auto [file, fresh, last] = WriteOnce(site, "/CAD1:4", "welle.dxf");
    ASSERT_GT(last, 0);
    for (int at = std::max(1, last - 8); at <= last; ++at) {
      std::ofstream(file, std::ios::trunc) << "alt";
      const ProgramRun run = BatchWithFault(site, "/CAD1:4", fault + std::to_string(at));
      const std::string now = Slurp(file);
      if (run.exitCode == 0) {
        EXPECT_EQ(now, fresh) << fault << at << ": success without the drawing";
      } else {
        EXPECT_EQ(run.exitCode, 1) << fault << at << "\n" << run.err;
        EXPECT_EQ(now, "alt") << fault << at;
      }
    }
    EXPECT_EQ(Leftovers(site), std::vector<std::string>{}) << fault;
  }
}

}  // namespace
}  // namespace vrk1
