// Four processes append 500 records each with `vrk1dbf append` while a fifth rewrites
// records under record locks. Afterwards every appended record must be there once,
// whole, in its writer's order, and the header count and end marker must be right.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

#include "dbf/table_file.h"
#include "dbf/test_support.h"
#include "util/code_pages.h"

namespace vrk1::dbf {
namespace {

// Each appender writes kRecordsPerWriter records. Seed records exist before any process starts so
// the rewriter always has records to choose from. Each of the kRewrites rewrites adds one to
// COUNTER, so the counters must sum to kRewrites.
constexpr int kWriters = 4;
constexpr int kRecordsPerWriter = 500;
constexpr int kSeedRecords = 20;
constexpr int kRewrites = 300;

// A payload that differs per record, with umlauts to go through the code page.
std::string Payload(int writer, int seq) {
  // The text is filled with letters up to 38 characters, and the two code-page bytes make 40, the
  // PAYLOAD width. For writer 1, seq 1, the prefix "w1s1-" has 5 characters, so the first filler
  // is 'a' + (7 + 1 + 5) % 26 = 'n'.
  std::string text = "w" + std::to_string(writer) + "s" + std::to_string(seq) + "-";
  while (text.size() < 38) text += static_cast<char>('a' + (writer * 7 + seq + text.size()) % 26);
  return text + "\xE4\xFC";  // "äü" in Windows-1252
}

int64_t Checksum(const std::string& text) {
  int64_t sum = 0;
  // The result is always below 1000000007, so it fits the 10-digit CHECK field.
  for (unsigned char c : text) sum = (sum * 31 + c) % 1000000007;
  return sum;
}

// The fifth program: rewrites records under record locks, checking each one it reads.
int Rewrite(const std::string& path) {
  // Runs in the forked child. Each failing step returns its own exit code, so the parent's check
  // tells which step failed.
  ErrorReporter errors;
  errors.SetReporting(false);  // failures show in the exit status
  EngineContext engine(errors);
  // 3000 tries at 1 ms let each lock request wait out the appenders instead of failing at once.
  engine.settings.lockAttempts = 3000;
  engine.settings.lockRetryDelayMs = 1;
  std::optional<TableFile> table = TableFile::Open(engine, path);
  if (!table) return 2;
  RecordValues values;
  for (int i = 0; i < kRewrites; ++i) {
    // Rereads the count so that records appended since the last pass can be chosen.
    if (!table->RefreshRecordCount()) return 3;
    // This maps i to 1..count. For example, i = 1 with 20 records gives 7919 % 20 + 1 = 20.
    const uint32_t n = static_cast<uint32_t>(i * 7919) % table->RecordCount() + 1;
    if (!table->RLock(n)) return 4;
    if (!table->ReadRecord(n)) return 5;
    table->Unpack(values);
    // A CHECK that does not match the PAYLOAD means the record was read while only partly written.
    if (Checksum(values.fields[2].text) != values.fields[3].integer) return 6;  // torn
    values.fields[4].integer += 1;
    table->Pack(values);
    if (!table->WriteRecord(n) || !table->Unlock()) return 7;
  }
  return table->Close() ? 0 : 8;
}

class ConcurrentAppendTest : public testing::EngineTest {};

TEST_F(ConcurrentAppendTest, FourAppendersAndARewriterLoseNothing) {
  const std::string path = File("shared.dbf");
  ASSERT_TRUE(TableFile::Create(engine_, path,
                                {{"WRITER", 'N', 2, 0},
                                 {"SEQ", 'N', 6, 0},
                                 {"PAYLOAD", 'C', 40, 0},
                                 {"CHECK", 'N', 10, 0},
                                 {"COUNTER", 'N', 8, 0}}));
  {
    // Seeds are writer 0. The scope closes the table before the other processes start.
    TableFile table = OpenTable("shared", {true});
    RecordValues values;
    values.fields.resize(5);
    for (int seq = 1; seq <= kSeedRecords; ++seq) {
      values.fields[0].integer = 0;
      values.fields[1].integer = seq;
      values.fields[2].text = Payload(0, seq);
      values.fields[3].integer = Checksum(values.fields[2].text);
      table.Pack(values);
      ASSERT_TRUE(table.AppendRecord());
    }
  }
  std::vector<pid_t> appenders;
  for (int writer = 1; writer <= kWriters; ++writer) {
    std::string input;
    for (int seq = 1; seq <= kRecordsPerWriter; ++seq) {
      const std::string payload = Payload(writer, seq);
      // One tab-separated line per record, with the payload in UTF-8 and COUNTER at 0. The program
      // has to convert the payload back to the code page, which the payload comparison afterwards
      // verifies.
      input += std::to_string(writer) + "\t" + std::to_string(seq) + "\t" + Cp1252ToUtf8(payload) +
               "\t" + std::to_string(Checksum(payload)) + "\t0\n";
    }
    const std::string inputFile = File("in" + std::to_string(writer) + ".txt");
    std::FILE* f = std::fopen(inputFile.c_str(), "w");
    std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);
    // All appenders are started before the rewriter is forked, so all five run at the same time.
    appenders.push_back(vrk1::testing::StartProgram({VRK1DBF_PATH, "append", path}, inputFile,
                                                    File("out" + std::to_string(writer) + ".txt")));
  }
  const pid_t rewriter = ::fork();
  // The child leaves through _exit with Rewrite's status, so the forked copy does not run the test
  // framework's teardown or exit handlers.
  if (rewriter == 0) ::_exit(Rewrite(path));
  for (size_t i = 0; i < appenders.size(); ++i) {
    EXPECT_EQ(vrk1::testing::WaitForProgram(appenders[i]), 0)
        << "appender " << i + 1 << ": "
        << testing::ReadBytes(File("out" + std::to_string(i + 1) + ".txt")).size();
  }
  EXPECT_EQ(vrk1::testing::WaitForProgram(rewriter), 0) << "rewriter";

  TableFile table = OpenTable("shared");
  const uint32_t total = kSeedRecords + kWriters * kRecordsPerWriter;
  ASSERT_EQ(table.RecordCount(), total);
  const std::vector<uint8_t> bytes = testing::ReadBytes(path);
  // The expected size is the header, all records and one end byte, which must be 0x1A.
  EXPECT_EQ(bytes.size(), table.HeaderLength() + uint64_t{total} * table.RecordLength() + 1);
  EXPECT_EQ(bytes.back(), 0x1A);
  // A writer not yet seen maps to 0, so each writer's first record must have seq 1, and each
  // following record must be one higher. This holds for the seed writer 0 too.
  std::map<int, int> lastSeq;
  int64_t rewrites = 0;
  RecordValues values;
  for (uint32_t n = 1; n <= total; ++n) {
    ASSERT_TRUE(table.ReadRecord(n, ReadMode::Sequential));
    table.Unpack(values);
    const int writer = static_cast<int>(values.fields[0].integer);
    const int seq = static_cast<int>(values.fields[1].integer);
    ASSERT_EQ(values.fields[2].text, Payload(writer, seq)) << "record " << n;
    ASSERT_EQ(values.fields[3].integer, Checksum(values.fields[2].text)) << "record " << n;
    EXPECT_EQ(seq, lastSeq[writer] + 1) << "writer " << writer << " out of order at " << n;
    lastSeq[writer] = seq;
    // A rewrite that was lost or applied twice shows up as a sum different from kRewrites.
    rewrites += values.fields[4].integer;
  }
  for (int writer = 1; writer <= kWriters; ++writer) EXPECT_EQ(lastSeq[writer], kRecordsPerWriter);
  EXPECT_EQ(rewrites, kRewrites);
}

}  // namespace
}  // namespace vrk1::dbf
