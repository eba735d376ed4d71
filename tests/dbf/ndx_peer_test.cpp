// Index files the engine builds and keeps current, read by an independent reader: Perl's
// XBase::Index (libdbd-xbase-perl) must see the same keys, order and record numbers.
// A missing reader fails the test: scripts/install-deps.sh installs it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "dbf/ndx_test_support.h"

namespace vrk1::dbf {
namespace {

// The interpreter is run by absolute path, so SetUp and every peer run use the same Perl whatever
// PATH holds.
constexpr char kPerl[] = "/usr/bin/perl";
const std::string kPeer = std::string(VRK1_DBF_TEST_DIR) + "/peers/peer_ndx.pl";
// Enough records that each non-unique build exceeds the 1000 blocks checked below, so the peer
// must follow inner nodes and not just one leaf.
constexpr uint32_t kRecords = 100000;

class NdxPeerTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    // Loading XBase::Index and running an empty program exits with 0 only when the module is
    // installed; the failure message carries Perl's error text.
    const testing::ProgramRun check = testing::RunCommand({kPerl, "-MXBase::Index", "-e", "1"});
    ASSERT_EQ(check.exitCode, 0) << "libdbd-xbase-perl missing: " << check.err;
    testing::MakePeopleTable(engine_, File("p.dbf"), kRecords);
    table_.emplace(OpenTable("p.dbf", {true}));
    fields_.emplace(*table_);
  }

  IndexTable Table() { return {*table_, *fields_, TableLanguage::Oem}; }

  // Our entries in the peer's notation.
  static std::string Render(const std::vector<std::pair<std::string, uint32_t>>& entries,
                            bool numeric) {
    std::string out;
    char number[64];
    for (const auto& [key, record] : entries) {
      if (numeric) {
        // %.17g prints enough significant digits to give back the exact double, so the peer's
        // numbers must match exactly and not just after rounding; character keys are copied as
        // stored, blanks included.
        std::snprintf(number, sizeof number, "%.17g",
                      KeyNumber(reinterpret_cast<const uint8_t*>(key.data())));
        out += number;
      } else {
        out += key;
      }
      // Each entry becomes one line of key, a tab and the record number, the text compared with
      // the peer's output.
      out += "\t" + std::to_string(record) + "\n";
    }
    return out;
  }

  // The peer reads what we read, and that is every record's key in key order.
  void ExpectPeerReads(const std::string& file, bool unique = false) {
    std::optional<NdxFile> index = NdxFile::Open(engine_, Table(), File(file));
    ASSERT_TRUE(index);
    // The walk is checked against the table before the peer runs, so a later mismatch in
    // ExpectPeerAgrees lies between the two readers and not in the index.
    testing::ExpectSameEntries(testing::Walk(*index), testing::Expected(*index, *table_, unique),
                               index->Key().Numeric());
    ExpectPeerAgrees(file);
  }

  // The peer reads what we read.
  void ExpectPeerAgrees(const std::string& file) {
    std::optional<NdxFile> index = NdxFile::Open(engine_, Table(), File(file));
    ASSERT_TRUE(index);
    const bool numeric = index->Key().Numeric();
    const std::vector<std::pair<std::string, uint32_t>> walk = testing::Walk(*index);
    // The peer is compared with the engine's own walk and not with the table, so this also serves
    // indexes whose entries differ from Expected, such as the unique one kept current.
    const std::string expected = Render(walk, numeric);
    const testing::ProgramRun peer =
        testing::RunCommand({kPerl, kPeer, File(file), numeric ? "N" : "C"});
    ASSERT_EQ(peer.exitCode, 0) << peer.err;
    // EXPECT_TRUE on the comparison keeps a failure message to the two line counts instead of
    // printing texts of up to 100000 lines.
    EXPECT_TRUE(peer.out == expected)
        << file << ": the peer read " << std::count(peer.out.begin(), peer.out.end(), '\n')
        << " entries, expected " << std::count(expected.begin(), expected.end(), '\n');
  }

  std::optional<TableFile> table_;
  std::optional<TableFieldSource> fields_;
};

TEST_F(NdxPeerTest, PeerReadsBuiltIndexesOfSeveralLevels) {
  const struct {
    const char* file;
    const char* expression;
    bool unique;
  } kCases[] = {{"name.ndx", "NAME", false},
                {"qty.ndx", "QTY", false},
                {"born.ndx", "BORN", false},
                {"mixed.ndx", "LOWER(NAME)+STR(QTY,6)", false},
                {"uname.ndx UNIQUE", "NAME", true}};
  for (const auto& c : kCases) {
    ASSERT_TRUE(NdxFile::Build(engine_, Table(), File(c.file), c.expression));
    std::istringstream words(c.file);
    std::string file;
    words >> file;
    std::optional<NdxFile> index = NdxFile::Open(engine_, Table(), File(file));
    if (!c.unique) {
      // The unique case is skipped: NameOf takes values modulo 1009, so that index holds at most
      // 1009 entries, too few for 1000 blocks.
      EXPECT_GT(index->Header().blocks, 1000u);  // several levels
    }
    ExpectPeerReads(file, c.unique);
  }
}

TEST_F(NdxPeerTest, PeerReadsIndexesAfterAppendsAndReplacesSplitNodes) {
  for (const char* expression : {"NAME", "QTY", "BORN"}) {
    ASSERT_TRUE(
        NdxFile::Build(engine_, Table(), File(std::string(expression) + ".ndx"), expression));
  }
  ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("u.ndx UNIQUE"), "LEFT(NAME,3)"));
  std::vector<NdxFile> indexes;
  for (const char* file : {"NAME.ndx", "QTY.ndx", "BORN.ndx", "u.ndx"}) {
    std::optional<NdxFile> index = NdxFile::Open(engine_, Table(), File(file));
    ASSERT_TRUE(index);
    indexes.push_back(std::move(*index));
  }
  const uint32_t blocks = indexes[0].Header().blocks;
  std::string key;
  for (uint32_t i = 1; i <= 3000; ++i) {
    // The appended records take field values from sequence positions 100017 to 151000 in steps of
    // 17.
    testing::FillRecord(*table_, kRecords + i * 17);
    ASSERT_TRUE(table_->AppendRecord());
    for (NdxFile& index : indexes) {
      ASSERT_TRUE(index.KeyOf(&key) && index.Insert(key, table_->RecNo()));
    }
  }
  // Every 37th record from 1 is rewritten: 1, 38, 75 and so on, 2703 records in all.
  for (uint32_t n = 1; n <= kRecords; n += 37) {
    ASSERT_TRUE(table_->ReadRecord(n));
    std::vector<std::string> old(indexes.size());
    // Old keys are taken while the buffer still holds the old values; after FillRecord and
    // WriteRecord, KeyOf would give the new key and Remove would miss the entry.
    for (size_t i = 0; i < indexes.size(); ++i) ASSERT_TRUE(indexes[i].KeyOf(&old[i]));
    testing::FillRecord(*table_, n * 3 + 11);
    ASSERT_TRUE(table_->WriteRecord(n));
    for (size_t i = 0; i < indexes.size(); ++i) {
      ASSERT_TRUE(indexes[i].Remove(old[i], n, "[SoftSyncIndex]"));
      ASSERT_TRUE(indexes[i].KeyOf(&key) && indexes[i].Insert(key, n));
    }
  }
  EXPECT_GT(indexes[0].Header().blocks, blocks + 100);  // nodes were split
  // Headers take the new record count, then the handles are dropped before the files are opened
  // again for the checks.
  for (NdxFile& index : indexes) ASSERT_TRUE(index.WriteHeader(table_->RecordCount()));
  indexes.clear();
  ExpectPeerReads("NAME.ndx");
  ExpectPeerReads("QTY.ndx");
  ExpectPeerReads("BORN.ndx");
  // A unique index kept current holds the keys its changes left, one entry each.
  ExpectPeerAgrees("u.ndx");
  std::optional<NdxFile> unique = NdxFile::Open(engine_, Table(), File("u.ndx"));
  const auto entries = testing::Walk(*unique);
  EXPECT_GE(entries.size(), 100u);
  // The walk is in key order, so no two neighbours sharing a key means no key appears twice.
  EXPECT_EQ(std::adjacent_find(entries.begin(), entries.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
            entries.end());
}

}  // namespace
}  // namespace vrk1::dbf
