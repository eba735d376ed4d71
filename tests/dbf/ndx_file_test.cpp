// NDX index files: the header and node layout, reading hand-built and damaged files,
// building, searching, and keeping the tree current through inserts and removals.
#include "dbf/ndx_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "dbf/byte_order.h"
#include "dbf/index_file_builds.h"
#include "dbf/ndx_test_support.h"
#include "util/code_pages.h"
#include "util/platform/fault_file_system.h"

namespace vrk1::dbf {
namespace {

using testing::Expected;
using testing::Walk;

class NdxFileTest : public testing::EngineTest {
 protected:
  // A table of one C(4) field K with the given values.
  void MakeKeyTable(const std::vector<std::string>& keys) {
    ASSERT_TRUE(TableFile::Create(engine_, File("k.dbf"), {{"K", 'C', 4, 0}}));
    table_.emplace(OpenTable("k.dbf", {true}));
    for (const std::string& key : keys) {
      RecordValues values;
      values.fields.resize(1);
      values.fields[0].text = key;
      table_->Pack(values);
      ASSERT_TRUE(table_->AppendRecord());
    }
    fields_.emplace(*table_);
  }

  void OpenPeople(uint32_t count, OpenOptions options = {true}) {
    testing::MakePeopleTable(engine_, File("p.dbf"), count);
    table_.emplace(OpenTable("p.dbf", options));
    fields_.emplace(*table_);
  }

  IndexTable Table() { return {*table_, *fields_, TableLanguage::Oem}; }

  std::optional<NdxFile> Open(const std::string& argument, KeyMaker maker = {}) {
    return NdxFile::Open(engine_, Table(), File(argument), std::move(maker));
  }

  // Finds a text; the record number when found, 0 otherwise.
  uint32_t Find(NdxFile& index, const std::string& text, bool exact = false) {
    size_t compared = 0;
    const std::string key = index.SearchKey(text, exact, &compared);
    EXPECT_TRUE(index.Seek(key, compared));
    return index.Matches(key, compared) ? index.RecNo() : 0;
  }

  std::optional<TableFile> table_;
  std::optional<TableFieldSource> fields_;
};

// A two-level index over K, written entry by entry: leaves {AAAA 3, BBBB 1} in block 1
// and {CCCC 2, DDDD 5} in block 2, root {child 1, BBBB} + last child 2 in block 3.
std::vector<uint8_t> HandBuiltIndex() {
  std::vector<uint8_t> file(4 * ndx::kBlockSize, 0);
  uint8_t* header = file.data();
  PutLe32(header + ndx::kRoot, 3);
  PutLe32(header + ndx::kBlockCount, 4);
  header[ndx::kKeyType] = 'C';
  PutLe16(header + ndx::kKeyLength, 4);
  PutLe16(header + ndx::kKeysPerNode, 42);  // 504 div 12
  PutLe16(header + ndx::kKeyClass, 0);
  PutLe16(header + ndx::kEntrySize, 12);
  std::memcpy(header + ndx::kExpression, "K", 1);
  PutLe32(header + ndx::kCountComplement, ~uint32_t{5});
  PutLe32(header + ndx::kRecordCount, 5);
  std::memcpy(header + ndx::kTableName, "k.dbf", 5);
  auto entry = [&](uint32_t block, int i, uint32_t child, uint32_t record, const char* key) {
    uint8_t* at = file.data() + block * ndx::kBlockSize + ndx::kNodeEntries + i * 12;
    PutLe32(at + ndx::kEntryChild, child);
    PutLe32(at + ndx::kEntryRecord, record);
    std::memcpy(at + ndx::kEntryKey, key, 4);
  };
  PutLe32(file.data() + 1 * ndx::kBlockSize, 2);
  entry(1, 0, 0, 3, "AAAA");
  entry(1, 1, 0, 1, "BBBB");
  PutLe32(file.data() + 2 * ndx::kBlockSize, 2);
  entry(2, 0, 0, 2, "CCCC");
  entry(2, 1, 0, 5, "DDDD");
  PutLe32(file.data() + 3 * ndx::kBlockSize, 1);
  entry(3, 0, 1, 1, "BBBB");
  PutLe32(file.data() + 3 * ndx::kBlockSize + ndx::kNodeEntries + 12 + ndx::kEntryChild, 2);
  return file;
}

TEST_F(NdxFileTest, HandBuiltIndexIsWalkedAndSearched) {
  MakeKeyTable({"BBBB", "CCCC", "AAAA", "XXXX", "DDDD"});
  testing::WriteBytes(File("k.ndx"), HandBuiltIndex());
  std::optional<NdxFile> index = Open("k");  // ".ndx" is added
  ASSERT_TRUE(index);
  EXPECT_EQ(index->Header().expression, "K");
  const std::vector<std::pair<std::string, uint32_t>> order = {
      {"AAAA", 3}, {"BBBB", 1}, {"CCCC", 2}, {"DDDD", 5}};
  EXPECT_EQ(Walk(*index), order);
  ASSERT_TRUE(index->Last());
  EXPECT_EQ(index->RecNo(), 5u);
  ASSERT_TRUE(index->Prev());
  ASSERT_TRUE(index->Prev());
  EXPECT_EQ(index->RecNo(), 1u);
  ASSERT_TRUE(index->Prev() && index->Prev());
  EXPECT_TRUE(index->Bof());

  EXPECT_EQ(Find(*index, "C"), 2u);  // a prefix finds the first key starting with it
  EXPECT_EQ(Find(*index, "CCCC", true), 2u);
  EXPECT_EQ(Find(*index, "CC", true), 0u);  // exact mode pads with blanks
  EXPECT_EQ(Find(*index, "BZ"), 0u);
  EXPECT_EQ(index->RecNo(), 2u);  // left on the next greater key
  EXPECT_EQ(Find(*index, "E"), 0u);
  EXPECT_TRUE(index->Eof());
}

TEST_F(NdxFileTest, DamagedIndexesAreReported) {
  MakeKeyTable({"BBBB", "CCCC", "AAAA", "XXXX", "DDDD"});
  const struct {
    const char* what;
    size_t offset;
    uint8_t value;
    bool atOpen;
  } kCases[] = {
      {"key type", ndx::kKeyType, 'X', true},
      {"key length 0", ndx::kKeyLength, 0, true},
      {"key length 101", ndx::kKeyLength, 101, true},
      {"entry too small", ndx::kEntrySize, 8, true},
      {"root beyond the file", ndx::kRoot, 4, true},
      {"block count beyond the file", ndx::kBlockCount, 9, true},
      {"child beyond the file", 3 * ndx::kBlockSize + ndx::kNodeEntries, 77, false},
      {"last child zero", 3 * ndx::kBlockSize + ndx::kNodeEntries + 12, 0, false},
      {"key count too large", 1 * ndx::kBlockSize, 200, false},
      {"child pointing at its parent", 3 * ndx::kBlockSize + ndx::kNodeEntries, 3, false},
  };
  for (const auto& c : kCases) {
    std::vector<uint8_t> bytes = HandBuiltIndex();
    bytes[c.offset] = c.value;
    testing::WriteBytes(File("bad.ndx"), bytes);
    const std::string message = ExpectError(222, [&] {
      std::optional<NdxFile> index = Open("bad.ndx");
      if (index && !c.atOpen) {
        (void)testing::Walk(*index);
      }
    });
    EXPECT_NE(message.find("bad.ndx"), std::string::npos) << c.what << ": " << message;
  }
  std::vector<uint8_t> shortFile = HandBuiltIndex();
  shortFile.resize(100);
  testing::WriteBytes(File("short.ndx"), shortFile);
  EXPECT_NE(ExpectError(100, [&] { (void)Open("short.ndx"); })
                .find("Fehler beim Lesen der Index-Datei: "),
            std::string::npos);
  std::vector<uint8_t> badExpression = HandBuiltIndex();
  std::memcpy(badExpression.data() + ndx::kExpression, "K+(", 4);
  testing::WriteBytes(File("expr.ndx"), badExpression);
  EXPECT_NE(ExpectError(222, [&] { (void)Open("expr.ndx"); })
                .find(Oem("Ungültiger dBASE-Schlüsselausdruck oder Index-Datei beschädigt")),
            std::string::npos);
}

// A node whose key count was set to 0 once made every walk and search end early: a
// listing of 25 of 274 records, "not found" for keys that are there. Such a page, and a
// walk that ends with fewer keys than the table has records, report a damaged index.
TEST_F(NdxFileTest, NodesThatLostTheirKeysAreDamageNotAShortAnswer) {
  OpenPeople(2000);
  ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("n.ndx"), "NAME"));
  const std::vector<uint8_t> good = testing::ReadBytes(File("n.ndx"));
  const uint32_t root = GetLe32(good.data() + ndx::kRoot);
  ASSERT_GT(root, 1u);  // an interior root over leaves
  const struct {
    const char* what;
    uint32_t block;  // whose key count becomes 0
  } kCases[] = {{"root", root}, {"first leaf", 1}, {"second leaf", 2}};
  for (const auto& c : kCases) {
    std::vector<uint8_t> bytes = good;
    PutLe32(bytes.data() + c.block * ndx::kBlockSize + ndx::kNodeCount, 0);
    testing::WriteBytes(File("bad.ndx"), bytes);
    std::optional<NdxFile> index = Open("bad.ndx");
    ASSERT_TRUE(index) << c.what;
    std::vector<uint32_t> records;
    EXPECT_NE(ExpectError(222, [&] { (void)index->RecordNumbers(&records); }).find("bad.ndx"),
              std::string::npos)
        << c.what;
    ExpectError(222, [&] { (void)testing::Walk(*index); });
  }
  // The root page's count gone: a search must not say "not found".
  std::vector<uint8_t> bytes = good;
  PutLe32(bytes.data() + root * ndx::kBlockSize + ndx::kNodeCount, 0);
  testing::WriteBytes(File("bad.ndx"), bytes);
  std::optional<NdxFile> index = Open("bad.ndx");
  ASSERT_TRUE(index);
  ExpectError(222, [&] { (void)Find(*index, "ZZZZ"); });
}

TEST_F(NdxFileTest, AnEmptyRootLeafOfATableWithRecordsIsDamaged) {
  MakeKeyTable({"BBBB", "CCCC", "AAAA"});
  ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("k.ndx"), "K"));
  std::vector<uint8_t> bytes = testing::ReadBytes(File("k.ndx"));
  const uint32_t root = GetLe32(bytes.data() + ndx::kRoot);
  PutLe32(bytes.data() + root * ndx::kBlockSize + ndx::kNodeCount, 0);
  testing::WriteBytes(File("k.ndx"), bytes);
  std::optional<NdxFile> index = Open("k.ndx");
  ASSERT_TRUE(index);
  std::vector<uint32_t> records;
  ExpectError(222, [&] { (void)index->RecordNumbers(&records); });
}

// An index that other programs did not keep: records appended since, or a pack that moved
// the records, make it out of date (223, naming the index), which is not damage (222).
TEST_F(NdxFileTest, AnIndexOfAnEarlierTableIsOutOfDateNotDamaged) {
  const struct {
    const char* what;
    std::function<void(TableFile&)> change;
  } kCases[] = {
      {"appended",
       [](TableFile& table) {
         table.BlankBuffer();
         ASSERT_TRUE(table.AppendRecord());
       }},
      {"packed",
       [](TableFile& table) {
         ASSERT_TRUE(table.WriteDeletionFlag(1, true));
         ASSERT_TRUE(table.Pack());
       }},
  };
  for (const auto& c : kCases) {
    table_.reset();
    fields_.reset();
    std::filesystem::remove(File("k.dbf"));
    MakeKeyTable({"BBBB", "CCCC", "AAAA"});
    ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("k.ndx"), "K"));
    c.change(*table_);
    std::optional<NdxFile> index = Open("k.ndx");
    ASSERT_TRUE(index) << c.what;
    std::vector<uint32_t> records;
    EXPECT_NE(ExpectError(code::kStaleIndex, [&] { (void)index->RecordNumbers(&records); })
                  .find("Index veraltet: " + File("k.ndx")),
              std::string::npos)
        << c.what;
  }
  // After the pack the entry of CCCC leads to AAAA's record.
  std::optional<NdxFile> index = Open("k.ndx");
  ASSERT_EQ(Find(*index, "CCCC"), 2u);
  ASSERT_TRUE(table_->ReadRecord(2));
  ExpectError(code::kStaleIndex, [&] { (void)index->RecordHasKey(index->CurrentKey(), 2); });
  ASSERT_EQ(Find(*index, "AAAA"), 3u);
  ExpectError(code::kStaleIndex, [&] { (void)index->RecordInTable(3); });
}

TEST_F(NdxFileTest, HeaderFieldsOfNewIndexes) {
  ASSERT_TRUE(TableFile::Create(engine_, File("h.dbf"), {{"NAME", 'C', 20, 0}, {"N", 'N', 5, 0}}));
  table_.emplace(OpenTable("h.dbf", {true}));
  fields_.emplace(*table_);
  const struct {
    const char* expression;
    char type;
    int keyLength, entrySize, keysPerNode, keyClass;
  } kCases[] = {{"NAME", 'C', 20, 28, 18, 0},
                {"N", 'N', 8, 16, 31, 1},
                {"N*2", 'N', 8, 16, 31, 1},
                {"CTOD(\"01.01.2000\")", 'D', 8, 16, 31, 1},
                {"LEFT(NAME,3)", 'C', 3, 12, 42, 0}};
  for (const auto& c : kCases) {
    ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("h.ndx"), c.expression)) << c.expression;
    const std::vector<uint8_t> bytes = testing::ReadBytes(File("h.ndx"));
    ASSERT_EQ(bytes.size(), 2 * ndx::kBlockSize);  // header and one empty leaf
    const uint8_t* h = bytes.data();
    EXPECT_EQ(GetLe32(h + ndx::kRoot), 1u);
    EXPECT_EQ(GetLe32(h + ndx::kBlockCount), 2u);
    EXPECT_EQ(h[ndx::kKeyType], c.type) << c.expression;
    EXPECT_EQ(GetLe16(h + ndx::kKeyLength), static_cast<uint32_t>(c.keyLength)) << c.expression;
    EXPECT_EQ(GetLe16(h + ndx::kEntrySize), static_cast<uint32_t>(c.entrySize));
    EXPECT_EQ(GetLe16(h + ndx::kKeysPerNode), static_cast<uint32_t>(c.keysPerNode));
    EXPECT_EQ(GetLe16(h + ndx::kKeyClass), static_cast<uint32_t>(c.keyClass));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(h + ndx::kExpression)), c.expression);
    EXPECT_EQ(GetLe32(h + ndx::kRecordCount), 0u);
    EXPECT_EQ(GetLe32(h + ndx::kCountComplement), 0xFFFFFFFFu);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(h + ndx::kTableName)), "h.dbf");
    EXPECT_EQ(h[ndx::kUnique], 0);
  }
}

TEST_F(NdxFileTest, BuiltIndexesHoldEveryRecordInKeyOrder) {
  OpenPeople(80000);  // more than one sort pool for the C keys
  // Sorted runs merged from memory, and from a temporary file.
  for (const size_t sortMemory : {engine_.settings.indexSortMemory, size_t{0}}) {
    engine_.settings.indexSortMemory = sortMemory;
    // Keys in the table's order go straight into the leaves; ones that leave it late (the
    // last thousand records) make the build start again with sorting.
    for (const char* expression :
         {"NAME", "QTY", "BORN", "UPPER(NAME)+STR(QTY,5)", "RECNO()", "STR(RECNO(),6)",
          "STR(IIF(RECNO() < 79000, RECNO(), 80000 - RECNO()),6)"}) {
      ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("p.ndx"), expression));
      std::optional<NdxFile> index = Open("p.ndx");
      ASSERT_TRUE(index);
      EXPECT_EQ(index->Header().recordCount, 80000u);
      EXPECT_EQ(Walk(*index), Expected(*index, *table_)) << expression << " " << sortMemory;
    }
  }
}

// Helper threads sort the key pools while the table is read; the file they give is the
// one a build on the reading thread alone writes, byte for byte, for keys that repeat
// thousands of times, numbers and UNIQUE, with the runs in memory and in a file.
TEST_F(NdxFileTest, ABuildWithSortingHelpersWritesTheSameFile) {
  OpenPeople(90000);  // several sort pools for every key
  const auto bytes = [this](const char* name) {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const size_t sortMemory : {engine_.settings.indexSortMemory, size_t{0}}) {
    engine_.settings.indexSortMemory = sortMemory;
    for (const char* expression : {"NAME", "QTY", "DTOS(BORN)+NAME"}) {
      for (const char* unique : {"", " UNIQUE"}) {
        engine_.settings.indexSortHelpers = 0;
        ASSERT_TRUE(
            NdxFile::Build(engine_, Table(), File(std::string("one.ndx") + unique), expression));
        engine_.settings.indexSortHelpers = 2;
        ASSERT_TRUE(
            NdxFile::Build(engine_, Table(), File(std::string("two.ndx") + unique), expression));
        const std::string single = bytes("one.ndx");
        EXPECT_GT(single.size(), 20000u);
        EXPECT_TRUE(single == bytes("two.ndx")) << expression << unique << " memory " << sortMemory;
      }
    }
  }
}

// An index of a user's table is a new file, on the disk before it takes the index's name;
// the program's own index in its run folder (the table browser's) is written over its old
// file, which keeps its pages and disk blocks, and nobody waits for the disk.
TEST_F(NdxFileTest, OnlyThePrivateIndexIsWrittenOverItsOldFile) {
  MakeKeyTable({"BBBB", "AAAA", "CCCC"});
  // No fault: the file system only counts the calls that could change the disk.
  platform::FaultFileSystem counted(platform::LocalFiles(), 0,
                                    platform::FaultFileSystem::Fault::IoError);
  EngineContext engine(errors_, nullptr, &counted);
  const auto inode = [this] {
    struct stat status {};
    EXPECT_EQ(::stat(File("k.ndx").c_str(), &status), 0);
    return status.st_ino;
  };
  struct Build {
    ino_t file;
    int calls;
  };
  const auto build = [&](bool own) {
    engine.settings.privateIndexes = own;
    const int before = counted.Calls();
    EXPECT_TRUE(NdxFile::Build(engine, Table(), File("k.ndx"), "K"));
    std::optional<NdxFile> index = Open("k.ndx");
    EXPECT_TRUE(index && Walk(*index) == Expected(*index, *table_));
    return Build{inode(), counted.Calls() - before};
  };
  EXPECT_FALSE(engine.settings.privateIndexes);  // what IndexOn, MakeIndex and the tool get
  const Build first = build(false);
  const Build replaced = build(false);
  EXPECT_NE(replaced.file, first.file);
  const Build own = build(true);
  EXPECT_EQ(own.file, replaced.file);
  EXPECT_EQ(build(true).file, own.file);
  // Opened, emptied header, nodes, cut to length, header: no new file, sync or rename.
  EXPECT_LT(own.calls, replaced.calls);
}

TEST_F(NdxFileTest, IndexesBuiltSideBySideAreTheOnesBuiltAlone) {
  testing::MakePeopleTable(engine_, File("a.dbf"), 30000);
  testing::MakePeopleTable(engine_, File("b.dbf"), 20000);
  testing::MakePeopleTable(engine_, File("c.dbf"), 25000);
  const auto bytes = [this](const std::string& name) {
    std::ifstream in(File(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Case {
    const char* table;
    const char* expression;
  };
  // a.dbf twice: a build locks its table, so its two builds must take turns.
  const std::vector<Case> cases = {
      {"a.dbf", "NAME"}, {"b.dbf", "QTY"}, {"a.dbf", "DTOS(BORN)+NAME"}, {"c.dbf", "NAME"}};
  std::vector<IndexFileBuild> builds;
  for (size_t i = 0; i < cases.size(); ++i) {
    TableFile table = OpenTable(cases[i].table, {true});
    const TableFieldSource fields(table);
    ASSERT_TRUE(NdxFile::Build(engine_, {table, fields}, File("alone" + std::to_string(i) + ".ndx"),
                               cases[i].expression));
    ASSERT_TRUE(table.Close());
    builds.push_back(
        {File(cases[i].table), cases[i].expression, File("beside" + std::to_string(i) + ".ndx")});
  }
  // Small sort memory: the builds beside each other spill their runs as well.
  engine_.settings.indexSortMemory = 256 * 1024;
  ASSERT_TRUE(BuildIndexFiles(engine_, builds, 2));
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string alone = bytes("alone" + std::to_string(i) + ".ndx");
    EXPECT_GT(alone.size(), 10000u);
    EXPECT_TRUE(alone == bytes("beside" + std::to_string(i) + ".ndx")) << cases[i].expression;
  }
  // A table that is not there fails the call with its own report; the others are built.
  std::filesystem::remove(File("beside0.ndx"));
  builds.insert(builds.begin() + 1, {File("none.dbf"), "NAME", File("none.ndx")});
  EXPECT_THROW((void)BuildIndexFiles(engine_, builds, 2), ERodizError);
  EXPECT_TRUE(bytes("alone0.ndx") == bytes("beside0.ndx"));
  EXPECT_FALSE(std::filesystem::exists(File("none.ndx")));
}

// A build counts the records not deleted on its way through the table, whichever way it
// reads them: one field alone, whole records, record by record for a key maker, and a
// scan begun again with sorting.
TEST_F(NdxFileTest, ABuildCountsTheRecordsNotDeleted) {
  OpenPeople(3000);
  uint32_t deleted = 0;
  for (uint32_t n = 1; n <= 3000; n += 7, ++deleted) {
    ASSERT_TRUE(table_->WriteDeletionFlag(n, true));
  }
  const KeyMaker byRecord = [this] { return std::string(table_->Buffer().substr(1, 6)); };
  struct Case {
    const char* expression;
    KeyMaker maker;
  };
  for (const Case& c :
       {Case{"NAME", {}}, Case{"QTY", {}}, Case{"DTOS(BORN)+NAME", {}},
        Case{"STR(IIF(RECNO() < 2900, RECNO(), 3000 - RECNO()),6)", {}}, Case{"", byRecord}}) {
    uint32_t undeleted = 0;
    ASSERT_TRUE(NdxFile::Build(engine_, {*table_, *fields_, TableLanguage::Oem, &undeleted},
                               File("c.ndx"), c.expression, c.maker));
    EXPECT_EQ(undeleted, 3000 - deleted) << c.expression;
  }
}

TEST_F(NdxFileTest, AOneFieldKeyKeepsTheTableBytes) {
  // OEM letters beyond ASCII, short values padded, in both directions.
  MakeKeyTable({Oem("Öl"), Oem("Äx"), "zz", Oem("ßa"), "A", Oem("äÄ")});
  for (const char* argument : {"k.ndx", "k.ndx DESCENDING"}) {
    ASSERT_TRUE(NdxFile::Build(engine_, Table(), File(argument), "K"));
    std::optional<NdxFile> index = Open(argument);
    ASSERT_TRUE(index);
    EXPECT_EQ(Walk(*index), Expected(*index, *table_)) << argument;
  }
}

// The scan reads a field of numbers or dates alone, without the expression program: the
// keys must be the ones the program reads, whatever the field holds.
TEST_F(NdxFileTest, AOneFieldKeyOfNumbersOrDatesIsTheOneTheProgramReads) {
  struct Case {
    FieldSpec field;
    std::vector<std::string> texts;  // as they stand in the file
  };
  const std::vector<Case> cases = {
      {{"K", 'N', 6, 2},
       {"  1.50", " -3.25", "      ", "    -0", "1e+3  ", " 12x.5", "******", "\x81 2.0", "  +7  ",
        " -0.00", "99.999"}},
      {{"K", 'N', 2, 0}, {" 5", "12", "  ", " 5", "-1", "5 ", "x"}},
      {{"K", 'F', 8, 3}, {"  -1.125", "   0.000", "    2.75", "1.2.3   "}},
      {{"K", 'D', 8, 0}, {"20240229", "        ", "19991231", "2024x101", "00000000"}}};
  for (const Case& c : cases) {
    ASSERT_TRUE(TableFile::Create(engine_, File("n.dbf"), {c.field}));
    table_.emplace(OpenTable("n.dbf", {true}));
    for (size_t i = 0; i < c.texts.size(); ++i) ASSERT_TRUE(table_->AppendRecord());
    const uint32_t header = table_->HeaderLength();
    const uint32_t length = table_->RecordLength();
    table_.reset();
    std::vector<uint8_t> bytes = testing::ReadBytes(File("n.dbf"));
    for (size_t i = 0; i < c.texts.size(); ++i) {
      std::string text = c.texts[i];
      text.resize(static_cast<size_t>(c.field.length), ' ');
      std::memcpy(bytes.data() + header + i * length + 1, text.data(), text.size());
    }
    testing::WriteBytes(File("n.dbf"), bytes);
    table_.emplace(OpenTable("n.dbf", {true}));
    fields_.emplace(*table_);
    for (const char* argument : {"n.ndx", "n.ndx DESCENDING"}) {
      ASSERT_TRUE(NdxFile::Build(engine_, Table(), File(argument), "K"));
      std::optional<NdxFile> index = Open(argument);
      ASSERT_TRUE(index);
      EXPECT_EQ(Walk(*index), Expected(*index, *table_)) << c.field.type << " " << argument;
    }
    table_.reset();
    fields_.reset();
  }
}

TEST_F(NdxFileTest, AppendsAndReplacesSplitNodesAndKeepTheOrder) {
  OpenPeople(500);
  ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("n.ndx"), "NAME"));
  ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("q.ndx"), "QTY"));
  std::optional<NdxFile> names = Open("n.ndx");
  std::optional<NdxFile> numbers = Open("q.ndx");
  const uint32_t blocks = names->Header().blocks;
  std::string key;
  for (uint32_t i = 501; i <= 3000; ++i) {
    testing::FillRecord(*table_, i * 13);
    ASSERT_TRUE(table_->AppendRecord());
    for (NdxFile* index : {&*names, &*numbers}) {
      ASSERT_TRUE(index->KeyOf(&key));
      ASSERT_TRUE(index->Insert(key, table_->RecNo()));
    }
  }
  for (uint32_t n = 1; n <= 3000; n += 3) {
    ASSERT_TRUE(table_->ReadRecord(n));
    std::string oldName, oldQty;
    ASSERT_TRUE(names->KeyOf(&oldName) && numbers->KeyOf(&oldQty));
    testing::FillRecord(*table_, n * 101 + 7);
    ASSERT_TRUE(table_->WriteRecord(n));
    ASSERT_TRUE(names->Remove(oldName, n, "[SoftSyncIndex]"));
    ASSERT_TRUE(numbers->Remove(oldQty, n, "[SoftSyncIndex]"));
    ASSERT_TRUE(names->KeyOf(&key) && names->Insert(key, n));
    ASSERT_TRUE(numbers->KeyOf(&key) && numbers->Insert(key, n));
  }
  EXPECT_GT(names->Header().blocks, blocks);
  testing::ExpectSameEntries(Walk(*names), Expected(*names, *table_), false);
  testing::ExpectSameEntries(Walk(*numbers), Expected(*numbers, *table_), true);
  // The tree on disk is the one in memory.
  std::optional<NdxFile> reopened = Open("n.ndx");
  EXPECT_EQ(Walk(*reopened), Walk(*names));

  // A record's key that was never put in: the index is older than the record.
  const std::string message = ExpectError(
      code::kStaleIndex, [&] { (void)names->Remove("ZZZZZZZZZZ", 1, "[SoftSyncIndex]"); });
  EXPECT_NE(message.find(Oem("Datensatz mit Schlüssel: \"ZZZZZZZZZZ\" nicht im Index: ")),
            std::string::npos);
  EXPECT_NE(message.find("n.ndx. [SoftSyncIndex]"), std::string::npos);
}

TEST_F(NdxFileTest, RemovingEveryKeyEmptiesTheTree) {
  OpenPeople(2000);
  ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("n.ndx"), "NAME"));
  std::optional<NdxFile> index = Open("n.ndx");
  std::vector<std::pair<std::string, uint32_t>> entries = Walk(*index);
  for (size_t i = 0; i < entries.size(); ++i) {
    // From both ends towards the middle, so leaves empty on either side of their parent.
    const auto& [key, record] = entries[i % 2 == 0 ? i / 2 : entries.size() - 1 - i / 2];
    ASSERT_TRUE(index->Remove(key, record, "[SyncIndex-1]")) << i;
  }
  EXPECT_TRUE(Walk(*index).empty());
  ASSERT_TRUE(index->Insert("K1        ", 7));
  EXPECT_EQ(Walk(*index), (std::vector<std::pair<std::string, uint32_t>>{{"K1        ", 7}}));
}

TEST_F(NdxFileTest, UniqueKeepsTheFirstRecordOfEachKey) {
  OpenPeople(3000);
  ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("u.ndx") + " unique", "NAME"));
  EXPECT_EQ(testing::ReadBytes(File("u.ndx"))[ndx::kUnique], 1);
  std::optional<NdxFile> index = Open("u.ndx");
  ASSERT_TRUE(index);
  EXPECT_TRUE(index->Header().unique);
  EXPECT_EQ(Walk(*index), Expected(*index, *table_, true));
  EXPECT_EQ(Walk(*index).size(), 1009u);
  // A duplicate is not added; removing a record that was never indexed is no error.
  ASSERT_TRUE(
      index->Insert(testing::NameOf(5) + std::string(10 - testing::NameOf(5).size(), ' '), 9999));
  EXPECT_EQ(Walk(*index).size(), 1009u);
  ASSERT_TRUE(index->Remove(index->CurrentKey(), 9999, "[SoftSyncIndex]"));
}

TEST_F(NdxFileTest, FindConvertsTheKeyToOemAndDescendingReversesTheOrder) {
  MakeKeyTable({Utf8ToCp1252("MÜLL"), "MAUS", Utf8ToCp1252("MÜHE"), "NASE"});
  ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("k.ndx"), "K"));
  std::optional<NdxFile> index = Open("k.ndx");
  EXPECT_EQ(Find(*index, Utf8ToCp1252("MÜ")), 3u);  // MÜHE before MÜLL
  EXPECT_EQ(index->CurrentKey(), Oem("MÜHE"));      // stored as OEM
  EXPECT_EQ(Find(*index, "MX"), 0u);

  ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("d.ndx DESCENDING"), "K"));
  std::optional<NdxFile> descending = Open("d.ndx DESCENDING");
  std::vector<uint32_t> order;
  for (const auto& entry : Walk(*descending)) order.push_back(entry.second);
  EXPECT_EQ(order, (std::vector<uint32_t>{4, 1, 3, 2}));
  EXPECT_EQ(Find(*descending, Utf8ToCp1252("MÜH"), false), 3u);
}

TEST_F(NdxFileTest, KeyMakerIndexesNeedTheirKeyMaker) {
  MakeKeyTable({"b", "a", "c"});
  KeyMaker maker = [this] { return std::string(table_->FieldText(0)) + "!"; };
  ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("m.ndx"), "", maker));
  EXPECT_EQ(testing::ReadBytes(File("m.ndx"))[ndx::kExpression], 0);
  EXPECT_EQ(ExpectError(code::kInternal, [&] { (void)Open("m.ndx"); }).find("KeyMaker") !=
                std::string::npos,
            true);
  std::optional<NdxFile> index = Open("m.ndx", maker);
  ASSERT_TRUE(index);
  EXPECT_EQ(index->Header().keyLength, 5);
  EXPECT_EQ(Walk(*index).front(), (std::pair<std::string, uint32_t>{"a   !", 2}));

  KeyMaker tooLong = [] { return std::string(101, 'x'); };
  EXPECT_NE(
      ExpectError(266, [&] { (void)NdxFile::Build(engine_, Table(), File("x.ndx"), "", tooLong); })
          .find(Oem("Ungültige Schlüssellänge von anwender-definiertem KeyMaker geliefert.")),
      std::string::npos);
}

TEST_F(NdxFileTest, SoundexKeyMakerIndexesFindBySound) {
  MakeKeyTable({"Lee", "Ray", "Rowe", "Lamb"});
  KeyMaker maker = [this] { return std::string(table_->FieldText(0)); };
  ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("s.ndx SOUNDEX"), "", maker));
  std::optional<NdxFile> index = Open("s.ndx SOUNDEX", maker);
  ASSERT_TRUE(index);
  EXPECT_EQ(Walk(*index), (std::vector<std::pair<std::string, uint32_t>>{
                              {"L000", 1}, {"L510", 4}, {"R000", 2}, {"R000", 3}}));
  EXPECT_EQ(Find(*index, "Roe"), 2u);
  EXPECT_EQ(Find(*index, "Limp"), 4u);
  EXPECT_EQ(Find(*index, "Smith"), 0u);
}

TEST_F(NdxFileTest, MakeIndexRefusals) {
  MakeKeyTable({"a"});
  const struct {
    std::string file;
    std::string expression;
    int code;
    const char* text;
  } kCases[] = {
      {"", "K", 220, "Index-Dateiname nicht angegeben [MakeIndex()]"},
      {" UNIQUE", "K", 220, "Index-Dateiname nicht angegeben [MakeIndex()]"},
      {"x.ndx", "", 254, "Weder Ausdruck noch KeyMaker sind definiert"},
      {"x.ndx", "K+\"" + std::string(100, 'y') + "\"", 300, "Index-Ausdruck länger als 100 Bytes"},
      {"x.ndx", "K = \"a\"", 254, "Ungültiger Parser-Return-Typ"},
      {"x.ndx", "K+", 220, "Fehler in dBASE-Ausdruck : K+ [AssignExpr]"},
  };
  for (const auto& c : kCases) {
    const std::string file = c.file.empty() || c.file[0] == ' ' ? c.file : File(c.file);
    const std::string message =
        ExpectError(c.code, [&] { (void)NdxFile::Build(engine_, Table(), file, c.expression); });
    EXPECT_NE(message.find(Oem(c.text)), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(File("x.ndx")));
  }
  // A shared table without the file lock cannot be indexed.
  table_.reset();
  table_.emplace(OpenTable("k.dbf", {false}));
  fields_.emplace(*table_);
  ExpectError(225, [&] { (void)NdxFile::Build(engine_, Table(), File("x.ndx"), "K"); });
  ASSERT_TRUE(table_->FLock());
  EXPECT_TRUE(NdxFile::Build(engine_, Table(), File("x.ndx"), "K"));
}

TEST_F(NdxFileTest, ReindexRebuildsWithTheSameKey) {
  OpenPeople(300);
  ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("n.ndx"), "NAME"));
  std::optional<NdxFile> index = Open("n.ndx");
  for (uint32_t n = 1; n <= 300; ++n) {
    ASSERT_TRUE(table_->ReadRecord(n));
    testing::FillRecord(*table_, n + 5000);
    ASSERT_TRUE(table_->WriteRecord(n));
  }
  ASSERT_TRUE(index->Reindex(Table()));
  EXPECT_EQ(Walk(*index), Expected(*index, *table_));
  EXPECT_EQ(index->Info().substr(0, 4), "NDX\n");
}

TEST_F(NdxFileTest, SharedReadersSeeWhatAnotherWriterChanged) {
  OpenPeople(1000, {false});
  ASSERT_TRUE(table_->FLock());
  ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("n.ndx"), "NAME"));
  ASSERT_TRUE(table_->Unlock());
  std::optional<NdxFile> writer = Open("n.ndx");
  // A second open of the table and the index, as another program would have them.
  TableFile other = OpenTable("p.dbf", {false});
  TableFieldSource otherFields(other);
  std::optional<NdxFile> reader =
      NdxFile::Open(engine_, {other, otherFields, TableLanguage::Oem}, File("n.ndx"));
  ASSERT_TRUE(reader);
  EXPECT_TRUE(std::filesystem::exists(NdxSemaphore::PathFor(File("n.ndx"))));
  EXPECT_EQ(Walk(*reader).size(), 1000u);  // every node now in the reader's cache
  for (uint32_t i = 0; i < 200; ++i) {
    ASSERT_TRUE(writer->Insert("AAA" + std::to_string(1000 + i) + "   ", 1001 + i));
  }
  EXPECT_EQ(Walk(*reader).size(), 1200u);
  EXPECT_EQ(Find(*reader, "AAA1150"), 1151u);
  // Without a node cache every read goes to the file under the lock.
  std::optional<NdxFile> uncached =
      NdxFile::Open(engine_, {other, otherFields, TableLanguage::Oem}, File("n.ndx NOCACHE"));
  ASSERT_TRUE(uncached);
  EXPECT_EQ(Walk(*uncached).size(), 1200u);
  ASSERT_TRUE(writer->Insert("AAA0999   ", 1));
  EXPECT_EQ(Find(*uncached, "AAA0999"), 1u);
  EXPECT_EQ(Walk(*uncached), Walk(*reader));
}

TEST_F(NdxFileTest, AnotherProgramsRebuildReachesSharedReaders) {
  OpenPeople(500, {false});
  ASSERT_TRUE(table_->FLock());
  ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("n.ndx"), "NAME"));
  TableFile other = OpenTable("p.dbf", {false});
  TableFieldSource otherFields(other);
  std::optional<NdxFile> reader =
      NdxFile::Open(engine_, {other, otherFields, TableLanguage::Oem}, File("n.ndx"));
  ASSERT_TRUE(reader);
  EXPECT_EQ(Walk(*reader).size(), 500u);  // every node now in the reader's cache
  // The table changes and the index file is built anew in place.
  for (uint32_t n = 1; n <= 500; ++n) {
    ASSERT_TRUE(table_->ReadRecord(n));
    testing::FillRecord(*table_, n + 7000);
    ASSERT_TRUE(table_->WriteRecord(n));
  }
  ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("n.ndx"), "NAME"));
  ASSERT_TRUE(table_->Unlock());
  EXPECT_EQ(Walk(*reader), Expected(*reader, other));
}

TEST_F(NdxFileTest, SharedReaderWalksOnFromAPartlyCachedPath) {
  OpenPeople(2000, {false});
  ASSERT_TRUE(table_->FLock());
  ASSERT_TRUE(NdxFile::Build(engine_, Table(), File("n.ndx"), "NAME"));
  ASSERT_TRUE(table_->Unlock());
  std::optional<NdxFile> index = Open("n.ndx");
  const auto all = Expected(*index, *table_);
  // Only the path to the middle entry is cached: going on needs leaves from the file, so
  // reads that began from the cache alone go back and take the lock.
  const size_t middle = all.size() / 2;
  ASSERT_TRUE(index->SeekEntry(all[middle].first, all[middle].second));
  ASSERT_FALSE(index->Eof());
  std::vector<std::pair<std::string, uint32_t>> rest{{index->CurrentKey(), index->RecNo()}};
  while (true) {
    ASSERT_TRUE(index->Next());
    if (index->Eof()) break;
    rest.emplace_back(index->CurrentKey(), index->RecNo());
  }
  EXPECT_EQ(rest, decltype(all)(all.begin() + static_cast<std::ptrdiff_t>(middle), all.end()));
  // Backwards from the end, now from the cache alone.
  ASSERT_TRUE(index->Last());
  size_t back = 1;
  while (true) {
    ASSERT_TRUE(index->Prev());
    if (index->Bof()) break;
    ++back;
  }
  EXPECT_EQ(back, all.size());
}

TEST_F(NdxFileTest, AWriterThatDiedMidWriteLeavesReadersToTheLock) {
  std::optional<NdxSemaphore> reader = NdxSemaphore::Login(engine_, File("s.ndx"));
  ASSERT_TRUE(reader);
  bool changed = false;
  ASSERT_TRUE(reader->IncRead(&changed));
  ASSERT_TRUE(reader->DecRead());
  EXPECT_TRUE(reader->Unchanged());
  {
    std::optional<NdxSemaphore> dying = NdxSemaphore::Login(engine_, File("s.ndx"));
    ASSERT_TRUE(dying->Lock(&changed));
    EXPECT_FALSE(reader->Unchanged());  // a writer at work
  }  // ends without Unlock: its lock goes with its file, the count stays odd
  ASSERT_TRUE(reader->IncRead(&changed));
  EXPECT_TRUE(changed);
  ASSERT_TRUE(reader->DecRead());
  EXPECT_FALSE(reader->Unchanged());
  std::optional<NdxSemaphore> writer = NdxSemaphore::Login(engine_, File("s.ndx"));
  ASSERT_TRUE(writer->Lock(&changed));
  EXPECT_FALSE(reader->Unchanged());
  ASSERT_TRUE(writer->Unlock(true));
  ASSERT_TRUE(reader->IncRead(&changed));
  EXPECT_TRUE(changed);
  ASSERT_TRUE(reader->DecRead());
  EXPECT_TRUE(reader->Unchanged());
  // A lock that wrote nothing leaves the readers' caches current.
  ASSERT_TRUE(writer->Lock(&changed));
  ASSERT_TRUE(writer->Unlock(false));
  EXPECT_TRUE(reader->Unchanged());
}

// The semaphore file lives as long as some program uses the index: the last one out
// removes it and marks it retired, so a program that opened it just before opens the
// path again instead of sharing a file nobody else will find.
TEST_F(NdxFileTest, TheLastUserOutRemovesTheSemaphoreFile) {
  const std::string path = NdxSemaphore::PathFor(File("s.ndx"));
  std::optional<NdxSemaphore> first = NdxSemaphore::Login(engine_, File("s.ndx"));
  std::optional<NdxSemaphore> second = NdxSemaphore::Login(engine_, File("s.ndx"));
  ASSERT_TRUE(first && second);
  const std::vector<uint8_t> fresh = testing::ReadBytes(path);
  ASSERT_GE(fresh.size(), 16u);
  EXPECT_EQ(fresh[8], 0);                   // not retired
  std::unique_ptr<platform::File> waiting;  // opened, not yet entered
  ASSERT_EQ(engine_.files.Open(path, platform::File::Mode::ReadOnly, &waiting), 0);
  first.reset();
  EXPECT_TRUE(std::filesystem::exists(path));  // the second program is still in
  second.reset();
  EXPECT_FALSE(std::filesystem::exists(path));
  uint8_t mark = 0;
  size_t got = 0;
  ASSERT_EQ(waiting->ReadAt(8, &mark, 1, &got), 0);
  EXPECT_EQ(mark, 1);
  // The next program creates a new file and works as before.
  std::optional<NdxSemaphore> next = NdxSemaphore::Login(engine_, File("s.ndx"));
  ASSERT_TRUE(next);
  bool changed = true;
  ASSERT_TRUE(next->Lock(&changed));
  ASSERT_TRUE(next->Unlock(true));
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(NdxFileTest, UnbalancedSemaphoreUseIsReported) {
  std::optional<NdxSemaphore> semaphore = NdxSemaphore::Login(engine_, File("s.ndx"));
  ASSERT_TRUE(semaphore);
  EXPECT_NE(ExpectError(228, [&] { (void)semaphore->DecRead(); })
                .find("Unbalanced IncRead/DecRead for semaphore file:"),
            std::string::npos);
  EXPECT_NE(ExpectError(228, [&] { (void)semaphore->Unlock(false); })
                .find("Unbalanced Lock/Unlock for semaphore file:"),
            std::string::npos);
  bool changed = true;
  ASSERT_TRUE(semaphore->IncRead(&changed));
  EXPECT_FALSE(changed);
  ASSERT_TRUE(semaphore->DecRead());
}

TEST(IndexWords, AreRemovedFromTheFileName) {
  const struct {
    const char* argument;
    const char* name;
    IndexOptions options;
  } kCases[] = {
      {"x.ndx UNIQUE", "x.ndx", {true, false, false, false}},
      {" x.ndx  unique  Soundex DESCENDING NOCACHE ", "x.ndx", {true, true, true, true}},
      {"unique", "unique", {}},
      {"xunique", "xunique", {}},
  };
  for (const auto& c : kCases) {
    IndexOptions options;
    EXPECT_EQ(SplitIndexWords(c.argument, &options), c.name) << c.argument;
    EXPECT_EQ(options.unique, c.options.unique) << c.argument;
    EXPECT_EQ(options.soundex, c.options.soundex) << c.argument;
    EXPECT_EQ(options.descending, c.options.descending) << c.argument;
    EXPECT_EQ(options.noCache, c.options.noCache) << c.argument;
  }
}

}  // namespace
}  // namespace vrk1::dbf
