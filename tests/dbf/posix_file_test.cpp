// Reads through the file mapping: they see other opens' writes at once, follow a file
// that grows, and survive a file another program cut short. (Within the last page of a
// file cut short the mapping shows zeros where pread would stop; only a program that
// ignores the open locks can cut a file this program has open.)
#include "util/platform/posix_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbf/test_support.h"

namespace vrk1::dbf {
namespace {

class MappedReadTest : public testing::EngineTest {
 protected:
  MappedReadTest() {
    EXPECT_EQ(writer_.Open(File("f.bin"), platform::File::Mode::Create), 0);
    EXPECT_EQ(writer_.WriteAt(0, std::string(3 * 4096, 'a').data(), 3 * 4096), 0);
    EXPECT_EQ(reader_.Open(File("f.bin"), platform::File::Mode::ReadOnly), 0);
    reader_.MapForReading();
  }

  // What the reader gets of size bytes at offset.
  std::string Read(uint64_t offset, size_t size) {
    std::string bytes(size, '\0');
    size_t got = 0;
    EXPECT_EQ(reader_.ReadAt(offset, bytes.data(), size, &got), 0);
    bytes.resize(got);
    return bytes;
  }

  platform::PosixFile writer_;  // another open of the file, as another program would have it
  platform::PosixFile reader_;
};

TEST_F(MappedReadTest, ReadsSeeWritesAndGrowthOfAnotherOpen) {
  EXPECT_EQ(Read(4090, 12), std::string(12, 'a'));
  ASSERT_EQ(writer_.WriteAt(4094, "XYZ", 3), 0);
  EXPECT_EQ(Read(4090, 8), "aaaaXYZa");
  // Far beyond the mapping: read from the file, then mapped anew.
  const std::string tail(200000, 't');
  ASSERT_EQ(writer_.WriteAt(3 * 4096, tail.data(), tail.size()), 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Read(3 * 4096 + 199990, 20), std::string(10, 't')) << i;
    EXPECT_EQ(Read(4094, 3), "XYZ") << i;
  }
}

TEST_F(MappedReadTest, AFileCutShortGivesShortReadsNotACrash) {
  ASSERT_EQ(writer_.Truncate(4096), 0);
  EXPECT_EQ(Read(2 * 4096, 100), "");
  EXPECT_EQ(Read(4000, 200), std::string(96, 'a'));
  ASSERT_EQ(writer_.Truncate(0), 0);
  EXPECT_EQ(Read(0, 10), "");
  // Written again, the bytes are back for the reader.
  ASSERT_EQ(writer_.WriteAt(0, std::string(4096, 'n').data(), 4096), 0);
  EXPECT_EQ(Read(4090, 10), std::string(6, 'n'));
}

TEST_F(MappedReadTest, FieldsOfAFileCutShortAreShortNotACrash) {
  ASSERT_EQ(writer_.Truncate(4096), 0);
  // Records of 1024 bytes: the first four are still there, the rest of the mapping is not.
  std::string fields(12, '-');
  size_t got = 0;
  EXPECT_EQ(reader_.ReadField(0, {0, 1024}, {10, 1}, 12, fields.data(), &got), 0);
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(fields.substr(0, 4), "aaaa");
}

TEST_F(MappedReadTest, OwnTruncationKeepsReadsRight) {
  platform::PosixFile own;
  ASSERT_EQ(own.Open(File("f.bin"), platform::File::Mode::ReadWrite), 0);
  own.MapForReading();
  ASSERT_EQ(own.Truncate(100), 0);
  std::string bytes(4096, '\0');
  size_t got = 0;
  ASSERT_EQ(own.ReadAt(0, bytes.data(), bytes.size(), &got), 0);
  EXPECT_EQ(got, 100u);
}

}  // namespace
}  // namespace vrk1::dbf
