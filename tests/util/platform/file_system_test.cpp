// The operating system's file system and the one in memory behave alike where the engine
// can tell: one table of cases runs over both.
#include "util/platform/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/directory.h"
#include "util/platform/memory_file_system.h"
#include "util/platform/posix_file_system.h"

namespace vrk1::platform {
namespace {

using Mode = File::Mode;
using LockKind = File::LockKind;

// A file system with an empty folder to work in.
struct Site {
  std::unique_ptr<FileSystem> files;
  std::string folder;
  std::unique_ptr<testing::TempFolder> disk;  // the POSIX site's folder
};

Site PosixSite() {
  auto disk = std::make_unique<testing::TempFolder>();
  const std::string folder = disk->String();
  return {std::make_unique<PosixFileSystem>(), folder, std::move(disk)};
}

Site MemorySite() {
  auto files = std::make_unique<MemoryFileSystem>();
  files->PutFolder("/work");
  return {std::move(files), "/work", nullptr};
}

class FileSystemTest : public ::testing::TestWithParam<std::function<Site()>> {
 protected:
  FileSystemTest() : site_(GetParam()()), files_(*site_.files) {}

  std::string Path(const std::string& name) const { return JoinPath(site_.folder, name); }
  std::unique_ptr<File> Open(const std::string& name, Mode mode) {
    std::unique_ptr<File> file;
    EXPECT_EQ(files_.Open(Path(name), mode, &file), 0) << name;
    return file;
  }
  std::string Read(const File& file, uint64_t offset, size_t size) {
    std::string bytes(size, '\0');
    size_t got = 0;
    EXPECT_EQ(file.ReadAt(offset, bytes.data(), size, &got), 0);
    bytes.resize(got);
    return bytes;
  }
  std::vector<std::string> Names(const std::string& folder) {
    std::vector<DirectoryEntry> entries;
    EXPECT_EQ(files_.List(folder, &entries), 0);
    std::vector<std::string> names;
    for (const DirectoryEntry& e : entries) names.push_back(e.name + (e.folder ? "/" : ""));
    std::sort(names.begin(), names.end());
    return names;
  }

  Site site_;
  FileSystem& files_;
};

TEST_P(FileSystemTest, MissingFilesAndFoldersAreErrors) {
  std::unique_ptr<File> file;
  EXPECT_EQ(files_.Open(Path("none"), Mode::ReadOnly, &file), ENOENT);
  EXPECT_EQ(files_.Open(Path("none"), Mode::ReadWrite, &file), ENOENT);
  EXPECT_EQ(files_.Open(Path("no/none"), Mode::Create, &file), ENOENT);
  EXPECT_EQ(files_.Open(site_.folder, Mode::ReadOnly, &file), EACCES);  // a folder
  EXPECT_EQ(files_.CreateNew(Path("no/none")), ENOENT);
  EXPECT_EQ(files_.Remove(Path("none")), ENOENT);
  EXPECT_EQ(files_.Rename(Path("none"), Path("other")), ENOENT);
  std::vector<DirectoryEntry> entries;
  EXPECT_EQ(files_.List(Path("no"), &entries), ENOENT);
  EXPECT_FALSE(files_.Exists(Path("none")));
  EXPECT_TRUE(files_.Exists(site_.folder));
}

TEST_P(FileSystemTest, ReadsWritesSizesAndTruncates) {
  std::unique_ptr<File> file = Open("f.bin", Mode::Create);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->WriteAt(4, "abc", 3), 0);  // beyond the end: the gap reads as zeros
  uint64_t size = 0;
  EXPECT_EQ(file->Size(&size), 0);
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(Read(*file, 0, 10), std::string("\0\0\0\0abc", 7));  // short at the end
  EXPECT_EQ(Read(*file, 20, 5), "");
  EXPECT_EQ(file->Truncate(5), 0);
  EXPECT_EQ(Read(*file, 0, 10), std::string("\0\0\0\0a", 5));
  EXPECT_EQ(file->Sync(), 0);
  file->MapForReading();
  EXPECT_EQ(Read(*file, 4, 1), "a");
  // Another open sees the bytes; a read-only one cannot write; Create empties the file.
  std::unique_ptr<File> reader = Open("f.bin", Mode::ReadOnly);
  EXPECT_EQ(Read(*reader, 4, 1), "a");
  EXPECT_EQ(reader->WriteAt(0, "x", 1), EBADF);
  file = Open("f.bin", Mode::Create);
  EXPECT_EQ(Read(*reader, 0, 10), "");
}

TEST_P(FileSystemTest, ReadsOneFieldOfEachRecord) {
  std::unique_ptr<File> file = Open("t.dbf", Mode::Create);
  ASSERT_TRUE(file);
  // A header of three bytes, then four records of five bytes.
  const std::string bytes = "HHH a1xx*b2yy c3zz d4ww";
  ASSERT_EQ(file->WriteAt(0, bytes.data(), bytes.size()), 0);
  const File::Stretch record{0, 5};
  for (const bool mapped : {false, true}) {
    if (mapped) file->MapForReading();
    std::string field(8, '-');
    size_t got = 0;
    EXPECT_EQ(file->ReadField(3, record, {1, 2}, 4, field.data(), &got), 0);
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(field, "a1b2c3d4") << mapped;
    // Beyond the end only the records there are: the marks of the last two.
    EXPECT_EQ(file->ReadField(3 + 2 * 5, record, {0, 1}, 5, field.data(), &got), 0);
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(field.substr(0, 2), "  ") << mapped;
  }
}

TEST_P(FileSystemTest, NamesAreClaimedRenamedListedAndRemoved) {
  EXPECT_EQ(files_.CreateNew(Path("a")), 0);
  EXPECT_EQ(files_.CreateNew(Path("a")), EEXIST);
  std::unique_ptr<File> b = Open("b", Mode::Create);
  ASSERT_EQ(b->WriteAt(0, "bee", 3), 0);
  EXPECT_EQ(files_.Rename(Path("b"), Path("a")), 0);  // over a file there
  EXPECT_FALSE(files_.Exists(Path("b")));
  EXPECT_EQ(Read(*Open("a", Mode::ReadOnly), 0, 3), "bee");
  EXPECT_EQ(Names(site_.folder), std::vector<std::string>{"a"});
  // A removed file stays readable through the opens it has.
  std::unique_ptr<File> open = Open("a", Mode::ReadOnly);
  EXPECT_EQ(files_.Remove(Path("a")), 0);
  EXPECT_FALSE(files_.Exists(Path("a")));
  EXPECT_EQ(Read(*open, 0, 3), "bee");
  EXPECT_TRUE(Names(site_.folder).empty());
}

TEST_P(FileSystemTest, LocksOfTwoOpensExcludeEachOther) {
  std::unique_ptr<File> one = Open("t.dbf", Mode::Create);
  std::unique_ptr<File> two = Open("t.dbf", Mode::ReadWrite);
  const struct {
    uint64_t offset, length;
    LockKind first, second;
    bool secondGets;
  } cases[] = {
      {100, 10, LockKind::Write, LockKind::Write, false},
      {100, 10, LockKind::Write, LockKind::Read, false},
      {100, 10, LockKind::Read, LockKind::Write, false},
      {100, 10, LockKind::Read, LockKind::Read, true},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(one->TryLock(c.offset, c.length, c.first).Taken());
    const LockResult second = two->TryLock(c.offset + 5, c.length, c.second);
    EXPECT_EQ(second.Taken(), c.secondGets);
    // Held elsewhere is busy, never a failure with an error to report.
    EXPECT_EQ(second.Busy(), !c.secondGets);
    EXPECT_FALSE(second.Failed());
    EXPECT_TRUE(two->TryLock(c.offset + c.length, 1, LockKind::Write).Taken());  // next to it
    EXPECT_EQ(one->Unlock(c.offset, c.length), 0);
    EXPECT_EQ(two->Unlock(0, 1000), 0);
  }
  ASSERT_TRUE(one->TryLock(0x40000000, 1, LockKind::Write).Taken());
  EXPECT_TRUE(two->TryLock(0x40000000, 1, LockKind::Read).Busy());
  one.reset();  // closing releases the locks
  EXPECT_TRUE(two->WaitLock(0x40000000, 1, LockKind::Write).Taken());
}

// A file keeps its identity under any name; a file put in its place by a rename is
// another one, and a write moves the times.
TEST_P(FileSystemTest, IdentityTellsTheFileANameLeadsTo) {
  std::unique_ptr<File> old = Open("t.dbf", Mode::Create);
  EXPECT_TRUE(StillNamed(files_, *old, Path("t.dbf")));
  FileIdentity before;
  ASSERT_EQ(old->Identify(&before), 0);
  std::unique_ptr<File> fresh = Open("new.dbf", Mode::Create);
  ASSERT_EQ(fresh->WriteAt(0, "x", 1), 0);
  ASSERT_EQ(files_.Rename(Path("new.dbf"), Path("t.dbf")), 0);
  EXPECT_FALSE(StillNamed(files_, *old, Path("t.dbf")));
  EXPECT_TRUE(StillNamed(files_, *fresh, Path("t.dbf")));
  FileIdentity now;
  ASSERT_EQ(files_.Identify(Path("t.dbf"), &now), 0);
  EXPECT_FALSE(now.SameFile(before));
  EXPECT_EQ(now.size, 1u);
  EXPECT_EQ(files_.Identify(Path("none"), &now), ENOENT);
  ASSERT_EQ(files_.Remove(Path("t.dbf")), 0);
  EXPECT_FALSE(StillNamed(files_, *fresh, Path("t.dbf")));
}

TEST_P(FileSystemTest, FoldersAreMadeSyncedAndRemovedWhenEmpty) {
  EXPECT_EQ(files_.MakeFolder(Path("sub")), 0);
  EXPECT_EQ(files_.MakeFolder(Path("sub")), EEXIST);
  EXPECT_EQ(files_.MakeFolder(Path("no/sub")), ENOENT);
  ASSERT_EQ(files_.CreateNew(Path("sub/a")), 0);
  EXPECT_EQ(files_.SyncFolder(Path("sub")), 0);
  EXPECT_EQ(files_.SyncFolder(Path("none")), ENOENT);
  EXPECT_EQ(files_.RemoveFolder(Path("sub")), ENOTEMPTY);
  ASSERT_EQ(files_.Remove(Path("sub/a")), 0);
  EXPECT_EQ(files_.RemoveFolder(Path("sub")), 0);
  EXPECT_FALSE(files_.Exists(Path("sub")));
  // Trees: made with the folders above, copied file by file, removed whole.
  ASSERT_EQ(MakeFolders(files_, Path("x/y/z")), 0);
  EXPECT_EQ(MakeFolders(files_, Path("x/y/z")), 0);
  std::unique_ptr<File> a = Open("x/y/a", Mode::Create);
  ASSERT_EQ(a->WriteAt(0, "data", 4), 0);
  ASSERT_EQ(CopyFile(files_, Path("x/y/a"), Path("x/y/z/b"), CopySync::Yes), 0);
  EXPECT_EQ(Read(*Open("x/y/z/b", Mode::ReadOnly), 0, 10), "data");
  std::string fresh = Path("x/new-XXXXXX");
  ASSERT_EQ(MakeFreshFolder(files_, fresh), 0);
  EXPECT_EQ(fresh.size(), Path("x/new-XXXXXX").size());
  EXPECT_EQ(Names(Path("x")), (std::vector<std::string>{FileNameOf(fresh) + "/", "y/"}));
  ASSERT_EQ(RemoveTree(files_, Path("x")), 0);
  EXPECT_FALSE(files_.Exists(Path("x")));
  EXPECT_EQ(RemoveTree(files_, Path("x")), 0);  // nothing left to do
}

TEST_P(FileSystemTest, SharedMappingsShowEachOthersWrites) {
  std::unique_ptr<File> one = Open("i.sem", Mode::Create);
  std::unique_ptr<File> two = Open("i.sem", Mode::ReadWrite);
  auto* a = static_cast<char*>(one->MapShared(4096));
  auto* b = static_cast<char*>(two->MapShared(4096));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  uint64_t size = 0;
  EXPECT_EQ(one->Size(&size), 0);
  EXPECT_EQ(size, 4096u);  // grown to the mapping
  std::memcpy(a, "count", 5);
  EXPECT_EQ(std::string(b, 5), "count");
  EXPECT_EQ(Read(*two, 0, 5), "count");
}

TEST_P(FileSystemTest, LookupIgnoringCaseAndDeletingByWildcard) {
  for (const std::string& name : {std::string("MiXed.DBT"), Oem("ÄNDERUNG.DBF"),
                                  std::string("a1.tmp"), std::string("a2.tmp")}) {
    ASSERT_EQ(files_.CreateNew(Path(name)), 0);
  }
  EXPECT_EQ(FindIgnoringCase(files_, Path("mixed.dbt")), Path("MiXed.DBT"));
  EXPECT_EQ(FindIgnoringCase(files_, Path(Oem("änderung.dbf"))), Path(Oem("ÄNDERUNG.DBF")));
  EXPECT_EQ(FindIgnoringCase(files_, Path("none.dbf")), Path("none.dbf"));
  const DeleteResult result = DeleteMatching(files_, site_.folder, "a?.tmp");
  EXPECT_EQ(result.deleted, 2);
  EXPECT_EQ(Names(site_.folder), (std::vector<std::string>{"MiXed.DBT", Oem("ÄNDERUNG.DBF")}));
  EXPECT_EQ(DeleteMatching(files_, Path("no"), "*").error, ENOENT);
}

INSTANTIATE_TEST_SUITE_P(Posix, FileSystemTest, ::testing::Values(PosixSite));
INSTANTIATE_TEST_SUITE_P(Memory, FileSystemTest, ::testing::Values(MemorySite));

}  // namespace
}  // namespace vrk1::platform
