// Every file the program writes through FileWriter (drawings, sheets, reports, exports,
// projects, configuration, change logs) is replaced whole or not at all: a fault at any
// call leaves the old file or the new one, and the error reaches the caller.
#include "util/platform/fault_file_system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <utility>

#include "support/every_fault.h"
#include "util/platform/directory.h"
#include "util/platform/file_writer.h"
#include "util/platform/memory_file_system.h"

namespace vrk1::platform {
namespace {

using Fault = FaultFileSystem::Fault;

std::vector<std::string> Names(FileSystem& files, const std::string& folder) {
  std::vector<DirectoryEntry> entries;
  EXPECT_EQ(files.List(folder, &entries), 0);
  std::vector<std::string> names;
  for (const DirectoryEntry& entry : entries) names.push_back(entry.name);
  return names;
}

TEST(FaultFileSystem, AReplacedFileIsOldOrNewAfterAFaultAtEveryCall) {
  const std::string fresh(200000, 'n');  // more than one buffer: several writes
  for (const bool existed : {true, false}) {
    MemoryFileSystem disk;
    vrk1::testing::ForEveryFault(
        disk, [&](FaultFileSystem& files, Fault fault, const std::string& at) {
          disk = MemoryFileSystem();
          disk.PutFolder("/w");
          if (existed) disk.PutFile("/w/welle.dxf", "alt");
          FileWriter writer;
          int error = writer.Open("/w/welle.dxf", FileWriter::Mode::Replace, files);
          if (error == 0) {
            writer.Write(fresh);
            error = writer.Commit(FileWriter::Sync::Yes);
          }
          const std::string where = at + (existed ? " over a file" : "");
          const std::optional<std::string> now = disk.Content("/w/welle.dxf");
          const std::optional<std::string> old =
              existed ? std::optional<std::string>("alt") : std::nullopt;
          if (!files.Struck()) {
            EXPECT_EQ(error, 0) << where;
            EXPECT_EQ(now, fresh) << where;
            EXPECT_EQ(Names(disk, "/w"), std::vector<std::string>{"welle.dxf"}) << where;
            return;
          }
          EXPECT_TRUE(now == old || now == fresh) << where;
          if (fault == Fault::Crash) return;  // the program never learns of its end
          EXPECT_NE(error, 0) << where;
          EXPECT_EQ(now, old) << where;
          EXPECT_EQ(Names(disk, "/w").size(), existed ? 1u : 0u) << where << ": no file left over";
        });
  }
}

// Every call that changes the disk or a lock goes through the file system, and a fault at
// any of its calls reaches the caller as an error value (none is left in errno to read).
TEST(FaultFileSystem, EveryCallThatChangesTheDiskOrALockAnswersTheFault) {
  using Operation = std::function<int(FileSystem&)>;
  const auto lockThenGiveBack = [](FileSystem& files) {
    std::unique_ptr<File> file;
    if (const int error = files.Open("/w/a", File::Mode::ReadWrite, &file); error != 0) {
      return error;
    }
    for (const LockResult lock :
         {file->TryLock(0, 1, File::LockKind::Write), file->WaitLock(5, 1, File::LockKind::Read)}) {
      if (!lock.Taken()) return lock.Error();
    }
    if (const int error = file->Unlock(5, 1); error != 0) return error;
    return file->Unlock(0, 1);
  };
  const struct {
    const char* what;
    Operation operation;
  } kCases[] = {
      {"rename", [](FileSystem& files) { return files.Rename("/w/a", "/w/b"); }},
      {"remove", [](FileSystem& files) { return files.Remove("/w/a"); }},
      {"make a folder", [](FileSystem& files) { return files.MakeFolder("/w/f"); }},
      {"remove a folder", [](FileSystem& files) { return files.RemoveFolder("/w/empty"); }},
      {"sync a folder", [](FileSystem& files) { return files.SyncFolder("/w"); }},
      {"copy", [](FileSystem& files) { return CopyFile(files, "/w/a", "/w/c", CopySync::Yes); }},
      {"remove a tree", [](FileSystem& files) { return RemoveTree(files, "/w"); }},
      {"make folders", [](FileSystem& files) { return MakeFolders(files, "/w/x/y"); }},
      {"write emptying the file",
       [](FileSystem& files) {
         FileWriter writer;
         if (const int error = writer.Open("/w/a", FileWriter::Mode::Truncate, files); error != 0) {
           return error;
         }
         writer.Write("neu");
         return writer.Commit(FileWriter::Sync::Yes);
       }},
      {"lock and give back", lockThenGiveBack},
  };
  for (const auto& c : kCases) {
    MemoryFileSystem disk;
    vrk1::testing::ForEveryFault(disk,
                                 [&](FaultFileSystem& files, Fault fault, const std::string& at) {
                                   disk = MemoryFileSystem();
                                   disk.PutFolder("/w");
                                   disk.PutFolder("/w/empty");
                                   disk.PutFile("/w/a", "alt");
                                   const int error = c.operation(files);
                                   if (!files.Struck()) {
                                     EXPECT_EQ(error, 0) << c.what << " " << at;
                                   } else if (fault != Fault::Crash) {
                                     EXPECT_NE(error, 0) << c.what << " " << at;
                                   }
                                 });
  }
}

TEST(FaultFileSystem, AShortWriteLeavesHalfTheBytesAndReportsNoSpace) {
  MemoryFileSystem disk;
  disk.PutFolder("/w");
  FaultFileSystem files(disk, 2, Fault::ShortWrite);
  std::unique_ptr<File> file;
  ASSERT_EQ(files.Open("/w/a", File::Mode::Create, &file), 0);  // call 1
  EXPECT_EQ(file->WriteAt(0, "abcd", 4), ENOSPC);               // call 2
  EXPECT_EQ(disk.Content("/w/a"), "ab");
  EXPECT_EQ(file->WriteAt(0, "xy", 2), 0);  // the disk has room again
  EXPECT_EQ(files.Calls(), 3);
}

// VRK1_FAULT with junk after its number ("kill:1x") once took effect as if it had none.
TEST(FaultFileSystem, OnlyTheExactSettingIsUnderstood) {
  using Setting = std::optional<std::pair<Fault, int>>;
  const struct {
    const char* text;
    Setting setting;
  } kCases[] = {
      {"kill:1", std::pair{Fault::Kill, 1}},
      {"eio:20", std::pair{Fault::IoError, 20}},
      {"short:3", std::pair{Fault::ShortWrite, 3}},
      {"nospace:7", std::pair{Fault::NoSpace, 7}},
      {"kill:1x", std::nullopt},
      {"eio:2junk", std::nullopt},
      {"kill:", std::nullopt},
      {"kill:0", std::nullopt},
      {"kill:-1", std::nullopt},
      {"crash:1", std::nullopt},
      {"kill 1", std::nullopt},
      {"kill:+1", std::nullopt},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(FaultFileSystem::ParseSetting(c.text), c.setting) << c.text;
}

TEST(FaultFileSystem, AfterACrashNothingReachesTheDisk) {
  MemoryFileSystem disk;
  disk.PutFolder("/w");
  disk.PutFile("/w/a", "alt");
  FaultFileSystem files(disk, 1, Fault::Crash);
  std::unique_ptr<File> file;
  ASSERT_EQ(files.Open("/w/a", File::Mode::ReadWrite, &file), 0);  // reading passes
  EXPECT_EQ(file->WriteAt(0, "neu", 3), 0);
  EXPECT_EQ(files.Rename("/w/a", "/w/b"), 0);
  EXPECT_EQ(files.Open("/w/c", File::Mode::Create, &file), 0);
  EXPECT_EQ(disk.Content("/w/a"), "alt");
  EXPECT_EQ(Names(disk, "/w"), std::vector<std::string>{"a"});
  EXPECT_TRUE(files.Struck());
}

}  // namespace
}  // namespace vrk1::platform
