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

// The run's file operations are counted from its start and the output is written by the
// last few: the last call a kill still stops is found by halving. Each run starts from the
// same state: "alt" in the output, and no temporary file of a run killed before (sweeping
// it is one call more, so the last call found would be one too far for a run without).
int LastCall(const Site& site, const std::string& mode, const fs::path& output) {
  const auto killed = [&](int at) {
    std::ofstream(output, std::ios::trunc) << "alt";
    for (const std::string& name : Leftovers(site)) fs::remove(site.Path() / name);
    return BatchWithFault(site, mode, "kill:" + std::to_string(at)).exitCode == kKilled;
  };
  int struck = 1;    // a kill here ends the run
  int finished = 1;  // a kill here comes too late
  while (killed(finished)) {
    struck = finished;
    finished *= 2;
    if (finished > (1 << 16)) return 0;
  }
  while (finished - struck > 1) {
    const int middle = (struck + finished) / 2;
    (killed(middle) ? struck : finished) = middle;
  }
  return struck;
}

TEST(BatchFileSafety, AKillWhileAnOutputIsWrittenLeavesTheOldFileOrTheNewOne) {
  for (const auto& output : kOutputs) {
    Site site;
    const fs::path file = site.Path() / output.file;
    std::ofstream(file) << "alt";
    ASSERT_EQ(site.Batch("welle.vrk", output.mode).exitCode, 0) << output.mode;
    const std::string fresh = Slurp(file);
    const int last = LastCall(site, output.mode, file);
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

TEST(BatchFileSafety, AFullDiskOrAnIoErrorWhileAnOutputIsWrittenEndsWithOneAndTheOldFile) {
  for (const char* fault : {"nospace:", "eio:", "short:"}) {
    Site site;
    const fs::path file = site.Path() / "welle.dxf";
    std::ofstream(file) << "alt";
    ASSERT_EQ(site.Batch("welle.vrk", "/CAD1:4").exitCode, 0);
    const std::string fresh = Slurp(file);
    const int last = LastCall(site, "/CAD1:4", file);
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
