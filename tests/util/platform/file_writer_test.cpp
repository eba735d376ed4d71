// Files written front to back (whole or not at all when replacing) and read line by line.
#include "util/platform/file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/platform/line_reader.h"

namespace vrk1::platform {
namespace {

namespace fs = std::filesystem;

std::string Contents(const std::string& path) {
  return ReadWholeFile(path).value_or("<none>");
}

TEST(FileWriter, ReplacesWholeOrNotAtAll) {
  testing::TempFolder folder;
  const std::string path = folder / Oem("Maße.txt");
  ASSERT_EQ(ReplaceFile(path, "alt"), 0);
  {
    FileWriter dropped;  // an error unwinding past an open file
    ASSERT_EQ(dropped.Open(path, FileWriter::Mode::Replace), 0);
    dropped.Write("halb");
  }
  EXPECT_EQ(Contents(path), "alt");
  FileWriter writer;
  ASSERT_EQ(writer.Open(path, FileWriter::Mode::Replace), 0);
  const std::string big(200000, 'x');  // more than one buffer
  writer.Write(big);
  writer.Write("!");
  EXPECT_EQ(Contents(path), "alt");  // nothing in place before Commit
  EXPECT_EQ(writer.Commit(FileWriter::Sync::Yes), 0);
  EXPECT_EQ(Contents(path), big + "!");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator{}), 1);
  EXPECT_EQ(writer.Commit(FileWriter::Sync::No), 0);  // closed already
}

TEST(FileWriter, ALinkKeepsLeadingToTheReplacedFileOpenedThroughIt) {
  testing::TempFolder folder;
  std::ofstream(folder / "ziel.txt") << "alt";
  fs::create_symlink(folder / "ziel.txt", folder / "link.txt");
  FileWriter writer;
  ASSERT_EQ(writer.Open(folder / "link.txt", FileWriter::Mode::ReplaceLinked), 0);
  writer.Write("neu");
  ASSERT_EQ(writer.Commit(FileWriter::Sync::No), 0);
  EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
  EXPECT_EQ(Contents(folder / "ziel.txt"), "neu");
}

TEST(FileWriter, AFullDeviceFailsAtCommitAndOtherModesWriteInPlace) {
  FileWriter full;
  ASSERT_EQ(full.Open("/dev/full", FileWriter::Mode::Replace), 0);  // written directly
  full.Write("x");
  EXPECT_EQ(full.Commit(FileWriter::Sync::Yes), ENOSPC);

  testing::TempFolder folder;
  EXPECT_EQ(WriteToDevice(folder / "missing", "x"), ENOENT);  // never created
  std::ofstream(folder / "port") << "alt-";
  EXPECT_EQ(WriteToDevice(folder / "port", "neu"), 0);  // neither created nor emptied
  EXPECT_EQ(Contents(folder / "port"), "neu-");
  FileWriter truncated;
  ASSERT_EQ(truncated.Open(folder / "port", FileWriter::Mode::Truncate), 0);
  EXPECT_EQ(Contents(folder / "port"), "");
  truncated.Write("ab");
  EXPECT_EQ(truncated.Commit(FileWriter::Sync::No), 0);
  EXPECT_EQ(Contents(folder / "port"), "ab");
  FileWriter nowhere;
  EXPECT_EQ(nowhere.Open(folder / "no/such.txt", FileWriter::Mode::Replace), ENOENT);
}

TEST(LineReader, ReadsLinesAcrossBufferBorders) {
  testing::TempFolder folder;
  const std::string longLine(70000, 'l');  // longer than one read
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\r\n", {"a\r", "b\r"}},
      {"\n\nc", {"", "", "c"}},
      {longLine + "\n" + longLine, {longLine, longLine}},
      {std::string(65535, 'k') + "\nx\n", {std::string(65535, 'k'), "x"}},
  };
  for (const auto& c : cases) {
    std::ofstream(folder / "in.txt", std::ios::binary | std::ios::trunc) << c.bytes;
    LineReader reader;
    ASSERT_EQ(reader.Open(folder / "in.txt"), 0);
    std::vector<std::string> lines;
    for (std::string line; reader.ReadLine(line);) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.bytes.size();
    EXPECT_EQ(reader.Failure(), 0);
  }
  LineReader missing;
  EXPECT_EQ(missing.Open(folder / "missing.txt"), ENOENT);
  std::string line;
  EXPECT_FALSE(missing.ReadLine(line));
}

}  // namespace
}  // namespace vrk1::platform
