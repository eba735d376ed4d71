// Files replaced whole on the disk: links in the way, what the new file inherits, names
// at the length limit, temporary files left by killed programs.
#include "util/platform/replacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "support/run_program.h"
#include "support/temp_folder.h"
#include "util/platform/file_io.h"
#include "util/platform/file_writer.h"
#include "util/platform/posix_file_system.h"

namespace vrk1::platform {
namespace {

namespace fs = std::filesystem;

std::string Contents(const std::string& path) {
  return ReadWholeFile(path).value_or("<none>");
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

gid_t GroupOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_gid;
}

size_t EntriesIn(const fs::path& folder) {
  return static_cast<size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
}

// Sets the umask for the life of a test.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old_); }

 private:
  mode_t old_;
};

TEST(Replacement, ALinkInTheWayIsReplacedUnlessTheFileWasOpenedThroughIt) {
  const struct {
    FileWriter::Mode mode;
    bool linkStays;
  } kCases[] = {{FileWriter::Mode::Replace, false}, {FileWriter::Mode::ReplaceLinked, true}};
  for (const auto& c : kCases) {
    testing::TempFolder folder;
    const std::string target = folder / "vrk1base.dbf";
    std::ofstream(target) << "Tabelle";
    ::chmod(target.c_str(), 0640);
    fs::create_symlink(target, folder / "welle.txt");
    ASSERT_EQ(ReplaceFile(folder / "welle.txt", "neu", c.mode), 0);
    EXPECT_EQ(fs::is_symlink(folder / "welle.txt"), c.linkStays);
    EXPECT_EQ(Contents(folder / "welle.txt"), "neu");
    EXPECT_EQ(Contents(target), c.linkStays ? "neu" : "Tabelle");
    EXPECT_EQ(ModeOf(target), 0640u);  // a file opened through a link keeps its mode
  }
}

TEST(Replacement, AReplacedFileKeepsGroupAndModeAndANewFileIsMadeAsAnyNewFile) {
  const ScopedUmask mask(002);
  testing::TempFolder folder;
  const std::string kept = folder / "katalog.vrk";
  std::ofstream(kept) << "alt";
  ::chmod(kept.c_str(), 0660);
  const gid_t otherGroup = 100;  // "users"
  const bool groupGiven = ::chown(kept.c_str(), static_cast<uid_t>(-1), otherGroup) == 0;
  ASSERT_EQ(ReplaceFile(kept, "neu"), 0);
  EXPECT_EQ(ModeOf(kept), 0660u);
  if (groupGiven) {
    EXPECT_EQ(GroupOf(kept), otherGroup);
  }

  ASSERT_EQ(ReplaceFile(folder / "neu.dxf", "x"), 0);
  EXPECT_EQ(ModeOf(folder / "neu.dxf"), 0664u);  // 0666 less the umask, never 0600
}

TEST(Replacement, ANewFileTakesTheTeamFoldersGroupAndDefaultAcl) {
  testing::TempFolder folder;
  const std::string team = folder / "team";
  fs::create_directory(team);
  if (::chown(team.c_str(), static_cast<uid_t>(-1), 100) != 0) GTEST_SKIP() << "no chown";
  ASSERT_EQ(::chmod(team.c_str(), 02770), 0);
  const bool acl = testing::RunCommand({"setfacl", "-d", "-m", "g::rw,o::-", team}).exitCode == 0;
  ASSERT_EQ(ReplaceFile(team + "/welle.dxf", "x"), 0);
  EXPECT_EQ(GroupOf(team + "/welle.dxf"), 100u);
  if (acl) {
    EXPECT_EQ(ModeOf(team + "/welle.dxf") & 0070, 0060u);  // the group may write
  }
}

TEST(Replacement, AReplacedFileKeepsItsAcl) {
  testing::TempFolder folder;
  const std::string kept = folder / "welle.vrk";
  std::ofstream(kept) << "alt";
  if (testing::RunCommand({"setfacl", "-m", "u:nobody:rw", kept}).exitCode != 0) {
    GTEST_SKIP() << "no ACLs here";
  }
  ASSERT_EQ(ReplaceFile(kept, "neu", FileWriter::Mode::ReplaceLinked), 0);
  const testing::ProgramRun acl = testing::RunCommand({"getfacl", "-c", kept});
  EXPECT_NE(acl.out.find("user:nobody:rw-"), std::string::npos) << acl.out;
}

TEST(Replacement, TemporaryNamesFitWhereTheFinalNameFits) {
  testing::TempFolder folder;
  for (size_t length : {249, 250, 255}) {
    const std::string name = std::string(length - 4, 'w') + ".dxf";
    ASSERT_EQ(ReplaceFile(folder / name, "neu"), 0) << length;
    EXPECT_EQ(Contents(folder / name), "neu");
  }
  EXPECT_EQ(EntriesIn(folder.Path()), 3u);
  // A name that does not fit says so.
  FileWriter writer;
  ASSERT_EQ(writer.Open(folder / (std::string(256, 'w')), FileWriter::Mode::Replace), 0);
  writer.Write("x");
  EXPECT_EQ(writer.Commit(FileWriter::Sync::No), ENAMETOOLONG);
  EXPECT_EQ(EntriesIn(folder.Path()), 3u);
}

TEST(Replacement, TemporaryFilesOfKilledProgramsAreSweptAndLiveOnesKept) {
  testing::TempFolder folder;
  PosixFileSystem files;
  Replacement live;
  ASSERT_EQ(live.Begin(files, folder / "live.dxf"), 0);
  std::ofstream(folder / ".vrk1-aB3xY9.tmp") << "left by a kill";
  std::ofstream(folder / ".vrk1-other.tmp") << "not ours";
  std::ofstream(folder / "welle.dxf.a1b2c3") << "not ours";
  ASSERT_EQ(ReplaceFile(folder / "welle.dxf", "neu"), 0);
  EXPECT_FALSE(fs::exists(folder / ".vrk1-aB3xY9.tmp"));
  EXPECT_TRUE(fs::exists(live.TemporaryPath()));  // still being written
  EXPECT_TRUE(fs::exists(folder / ".vrk1-other.tmp"));
  EXPECT_TRUE(fs::exists(folder / "welle.dxf.a1b2c3"));
  ASSERT_EQ(live.Commit(Replacement::Sync::No), 0);
  EXPECT_EQ(EntriesIn(folder.Path()), 4u);
}

}  // namespace
}  // namespace vrk1::platform
