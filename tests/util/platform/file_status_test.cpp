// The questions asked before acting: kinds of names, links, private folders, processes.
#include "util/platform/file_status.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"
#include "util/code_pages.h"

namespace vrk1::platform {
namespace {

namespace fs = std::filesystem;

TEST(FileStatus, AnswersForEachKindOfName) {
  testing::TempFolder folder;
  std::ofstream(folder / "Maße.dbf") << "x";  // on disk in UTF-8, asked for in OEM
  fs::create_directory(folder / "sub");
  fs::create_symlink(folder / "gone", folder / "dangling");
  fs::create_symlink(folder / "sub", folder / "to-sub");
  const struct {
    std::string name;
    bool readableFile, writableFolder, taken;
  } cases[] = {
      {Oem("Maße.dbf"), true, false, true},
      {"Maße.dbf", false, false, false},  // UTF-8 bytes read as OEM name another file
      {"sub", false, true, true},
      {"to-sub", false, true, true},
      {"dangling", false, false, true},
      {"missing", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.String() + "/" + c.name;  // the scratch folder is ASCII
    EXPECT_EQ(IsReadableFile(path), c.readableFile);
    EXPECT_EQ(IsWritableFolder(path), c.writableFolder);
    EXPECT_EQ(NameTaken(path), c.taken);
    EXPECT_EQ(IsWritable(path), c.readableFile || c.writableFolder);
    EXPECT_EQ(IsFolder(path), c.writableFolder);  // every folder here may be written
  }
}

// The read-only attribute is the mode's, also for a user (root) whom the mode does not stop.
TEST(FileStatus, ReadOnlyMeansNoWriteBitForAnyone) {
  testing::TempFolder folder;
  const std::string path = folder / Oem("Maße.dbf");
  std::ofstream(folder / "Maße.dbf") << "x";
  const struct {
    mode_t mode;
    bool readOnly;
  } cases[] = {{0644, false}, {0444, true}, {0464, false}, {0446, false}, {0000, true}};
  for (const auto& c : cases) {
    ASSERT_EQ(chmod((folder / "Maße.dbf").c_str(), c.mode), 0);
    EXPECT_EQ(IsReadOnly(path), c.readOnly) << std::oct << c.mode;
  }
  EXPECT_FALSE(IsReadOnly(folder / "missing"));
}

TEST(FileStatus, ExaminesALinkItselfOnlyWhenAsked) {
  testing::TempFolder folder;
  const std::string sub = folder / "sub";
  ASSERT_EQ(MakePrivateFolder(sub), 0);
  EXPECT_EQ(MakePrivateFolder(sub), EEXIST);
  fs::create_symlink(sub, folder / "link");

  FolderState state = ExamineFolder(sub, Links::Keep);
  EXPECT_EQ(state.error, 0);
  EXPECT_TRUE(state.isFolder);
  EXPECT_TRUE(state.ownedByUserAlone);
  EXPECT_TRUE(ExamineFolder(folder / "link", Links::Follow).isFolder);
  EXPECT_FALSE(ExamineFolder(folder / "link", Links::Keep).isFolder);

  fs::permissions(sub, fs::perms::group_read, fs::perm_options::add);
  EXPECT_FALSE(ExamineFolder(sub, Links::Keep).ownedByUserAlone);
  EXPECT_EQ(ExamineFolder(folder / "missing", Links::Follow).error, ENOENT);
}

TEST(FileStatus, TellsARunningProcessFromAFinishedOne) {
  EXPECT_TRUE(ProcessAlive(OwnProcessId()));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_FALSE(ProcessAlive(child));  // reaped: its id is free
  EXPECT_FALSE(UserName().empty());
}

}  // namespace
}  // namespace vrk1::platform
