// The program's own temporary subfolder and the bounded reads of the files it is given.
#include "util/run_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/platform/file_system.h"
#include "util/platform/file_system_names.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;

TEST(RunFolder, TwoProgramsGetTheirOwnFolderAndTheOwnerRemovesIt) {
  testing::TempFolder base;
  std::string first;
  {
    RunFolder a;
    RunFolder b;
    ASSERT_FALSE(a.MakeBelow(base.String(), false));
    ASSERT_FALSE(b.MakeBelow(base.String(), false));
    first = a.Path();
    EXPECT_NE(a.Path(), b.Path());
    EXPECT_EQ(fs::path(a.Path()).parent_path(), base.Path());
    struct stat st {};
    ASSERT_EQ(stat(a.Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::ofstream(a.Path() + "/vrk1base.ndx") << "x";
    // The same base again keeps the folder and what is in it.
    ASSERT_FALSE(a.MakeBelow(base.String(), false));
    EXPECT_EQ(a.Path(), first);
    EXPECT_TRUE(fs::exists(first + "/vrk1base.ndx"));
  }
  EXPECT_FALSE(fs::exists(first));
}

TEST(RunFolder, TheKeptFolderOutlivesTheRunAndIsUsedOnlyWhenItIsTheUsersAlone) {
  testing::TempFolder base;
  {
    RunFolder run;
    ASSERT_FALSE(run.MakeBelow(base.String(), false));
    EXPECT_EQ(run.KeptPath(), base.String() + "/indexes");
    struct stat st {};
    ASSERT_EQ(stat(run.KeptPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::ofstream(run.KeptPath() + "/vrk1bas1-kept.ndx") << "x";
  }
  EXPECT_TRUE(fs::exists(base.Path() / "indexes" / "vrk1bas1-kept.ndx"));
  // Opened to others (or made by another user) it is not trusted; nor is a link.
  fs::permissions(base.Path() / "indexes", fs::perms::group_all, fs::perm_options::add);
  RunFolder open;
  ASSERT_FALSE(open.MakeBelow(base.String(), false));
  EXPECT_EQ(open.KeptPath(), "");
  testing::TempFolder other;
  fs::remove_all(other.Path() / "indexes");
  fs::create_directory_symlink(base.Path() / "indexes", other.Path() / "indexes");
  RunFolder linked;
  ASSERT_FALSE(linked.MakeBelow(other.String(), false));
  EXPECT_EQ(linked.KeptPath(), "");
}

// The folder's name is OEM text like every name the program holds: converted once where
// it reaches the file system, so a base folder with umlauts works.
TEST(RunFolder, ABaseWithUmlautsGivesAnOemName) {
  testing::TempFolder scratch;
  fs::create_directory(scratch.Path() / u8"Maß");
  const std::string base = platform::NameFromFileSystem(scratch.String()) + "/" + Oem("Maß");
  std::string path;
  {
    RunFolder folder;
    ASSERT_FALSE(folder.MakeBelow(base, false));
    path = folder.Path();
    EXPECT_TRUE(path.starts_with(base + "/run-")) << path;
    EXPECT_TRUE(fs::is_directory(platform::FileSystemName(path)));
  }
  EXPECT_FALSE(fs::exists(platform::FileSystemName(path)));
  // Only the folder of the indexes kept for the next start stays.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(scratch.Path() / u8"Maß")) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"indexes"});
}

TEST(RunFolder, FoldersOfProgramsThatAreGoneAreSweptOthersStay) {
  testing::TempFolder base;
  // A process that has ended leaves its folder behind, as after kill -9.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const fs::path stale = base.Path() / ("run-" + std::to_string(gone) + "-abcdef");
  const fs::path living = base.Path() / ("run-" + std::to_string(getppid()) + "-abcdef");
  const fs::path foreign = base.Path() / "run-notanumber";
  for (const fs::path& folder : {stale, living, foreign}) fs::create_directories(folder / "sub");
  RunFolder folder;
  ASSERT_FALSE(folder.MakeBelow(base.String(), false));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(living));
  EXPECT_TRUE(fs::exists(foreign));
}

// A program in another PID namespace (a container), or on another host sharing the
// folder, removed a running program's folder because the process id in its name meant
// nothing there. What tells is the lock the owner holds on the folder's ".owner" file.
TEST(RunFolder, AFolderIsSweptWhenNobodyHoldsItsOwnersLockWhateverItsProcessId) {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const struct {
    const char* what;
    pid_t pid;
    bool held;
    bool swept;
  } kCases[] = {
      {"held, its process id unknown here", gone, true, false},
      {"not held, its process id that of a running program", getppid(), false, true},
  };
  for (const auto& c : kCases) {
    testing::TempFolder base;
    const fs::path folder = base.Path() / ("run-" + std::to_string(c.pid) + "-abcdef");
    fs::create_directories(folder);
    std::unique_ptr<platform::File> owner;
    ASSERT_EQ(platform::LocalFiles().Open((folder / kRunFolderOwnerFile).string(),
                                          platform::File::Mode::Create, &owner),
              0);
    if (c.held) {
      ASSERT_TRUE(owner->TryLock(0, 1, platform::File::LockKind::Write).Taken());
    }
    RunFolder mine;
    ASSERT_FALSE(mine.MakeBelow(base.String(), false));
    EXPECT_EQ(fs::exists(folder), !c.swept) << c.what;
  }
}

// Two programs at once: each sees the other's folder held, whatever order they start in.
TEST(RunFolder, ARunningProgramsFolderIsHeldByItsLock) {
  testing::TempFolder base;
  RunFolder first;
  ASSERT_FALSE(first.MakeBelow(base.String(), false));
  EXPECT_TRUE(fs::exists(fs::path(first.Path()) / kRunFolderOwnerFile));
  EXPECT_EQ(SweepStaleRunFolders(base.String()), 0);
  RunFolder second;
  ASSERT_FALSE(second.MakeBelow(base.String(), false));
  EXPECT_TRUE(fs::exists(first.Path()));
}

TEST(RunFolder, AnUnusableBaseIsAnErrorNamingItNeverAnotherFolder) {
  testing::TempFolder scratch;
  const std::string missing = scratch / "fehlt";
  const std::string file = scratch / "datei";
  std::ofstream(file) << "x";
  const std::string open = scratch / "offen";
  fs::create_directory(open);
  fs::permissions(open, fs::perms::all);
  const std::string link = scratch / "link";
  fs::create_directory_symlink(scratch.Path(), link);
  const struct {
    std::string base;
    bool ownBase;
  } kCases[] = {{missing, false}, {file, false}, {"", false}, {open, true}, {link, true}};
  for (const auto& c : kCases) {
    RunFolder folder;
    const auto problem = folder.MakeBelow(c.base, c.ownBase);
    ASSERT_TRUE(problem) << c.base;
    EXPECT_NE(problem->find(c.base), std::string::npos) << *problem;
    EXPECT_TRUE(folder.Path().empty()) << c.base;
  }
  // A configured folder may be a link and open to others; only the default must be ours.
  RunFolder configured;
  EXPECT_FALSE(configured.MakeBelow(link, false));
}

TEST(ReadWholeFile, OnlyRegularFilesWithinTheLimitAreRead) {
  testing::TempFolder scratch;
  const std::string fifo = scratch / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = scratch / "big";
  std::ofstream(big) << std::string(2000, 'x');
  const std::string small = scratch / "small";
  std::ofstream(small) << "Ident-Code";
  // A FIFO without a writer would block for ever; /dev/zero would grow without end.
  for (const std::string& path :
       {fifo, std::string("/dev/zero"), scratch.String(), big, scratch / "missing"}) {
    EXPECT_FALSE(platform::ReadWholeFile(path, 1000)) << path;
  }
  EXPECT_EQ(platform::ReadWholeFile(small, 1000), "Ident-Code");
  EXPECT_EQ(platform::ReadWholeFile(big, 2000)->size(), 2000u);
}

}  // namespace
}  // namespace vrk1
