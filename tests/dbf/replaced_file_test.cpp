// Another program puts a new file in the place of a table or an index at the moment this
// one has opened the old file by its name and waits for its lock (a pack, an index
// build). What this program then writes or reads must be the file everyone sees: the
// name is opened again, never the old file written to.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "dbf/ndx_file.h"
#include "dbf/table_field_source.h"
#include "dbf/test_support.h"
#include "util/platform/file_system_wrapper.h"
#include "util/platform/path_names.h"

namespace vrk1::dbf {
namespace {

// Runs a step of another program right after this program opened a file of that name,
// before its next call: the moment a pack or a build finds to replace the file.
class StepAfterOpening final : public platform::FileSystemWrapper {
 public:
  using FileSystemWrapper::FileSystemWrapper;

  void Arrange(std::string fileName, std::function<void()> step) {
    fileName_ = std::move(fileName);
    step_ = std::move(step);
  }

  int Open(const std::string& path, platform::File::Mode mode,
           std::unique_ptr<platform::File>* file) override {
    const int error = Base().Open(path, mode, file);
    if (error == 0 && step_ && platform::FileNameOf(path) == fileName_) std::exchange(step_, {})();
    return error;
  }

 private:
  std::string fileName_;
  std::function<void()> step_;
};

class ReplacedFileTest : public testing::EngineTest {
 protected:
  ReplacedFileTest() : stepping_(engine_.files), mine_(myErrors_, nullptr, &stepping_) {
    myErrors_.SetRaise(true);
  }

  // Names A (deleted), B and C, each with a note in the memo file.
  void SetUp() override {
    ASSERT_TRUE(
        TableFile::Create(engine_, File("t.dbf"), {{"NAME", 'C', 8, 0}, {"NOTE", 'M', 10, 0}}));
    TableFile table = OpenTable("t.dbf", {true});
    for (const std::string name : {"A", "B", "C"}) AppendNamed(table, name);
    ASSERT_TRUE(table.WriteDeletionFlag(1, true));
  }

  // Appends a record named name with the note "note " + name.
  static void AppendNamed(TableFile& table, const std::string& name) {
    const std::optional<int64_t> note = table.AppendMemo("note " + name);
    ASSERT_TRUE(note);
    RecordValues values;
    values.fields.resize(2);
    values.fields[0].text = name;
    values.fields[1].integer = *note;
    table.Pack(values);
    ASSERT_TRUE(table.AppendRecord());
  }

  // The other program's pack, which puts new files in place of table and memo file.
  void PackMeanwhile() {
    stepping_.Arrange("t.dbf", [this] {
      TableFile table = OpenTable("t.dbf", {true});
      ASSERT_TRUE(table.Pack());
    });
  }

  // The names and notes of the live records, in record order.
  std::vector<std::string> Rows() {
    TableFile table = OpenTable("t.dbf");
    std::vector<std::string> rows;
    RecordValues values;
    for (uint32_t n = 1; n <= table.RecordCount(); ++n) {
      EXPECT_TRUE(table.ReadRecord(n));
      if (table.Buffer()[0] == '*') continue;
      table.Unpack(values);
      rows.push_back(std::string(TrimRight(values.fields[0].text)) + ":" +
                     table.ReadMemo(values.fields[1].integer).value_or("?"));
    }
    return rows;
  }

  static std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

  StepAfterOpening stepping_;
  ErrorReporter myErrors_;
  EngineContext mine_;
};

TEST_F(ReplacedFileTest, AnAppendWaitingForAPackLandsInThePackedTable) {
  PackMeanwhile();
  {
    std::optional<TableFile> table = TableFile::Open(mine_, File("t.dbf"));
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->ALock());
    AppendNamed(*table, "D");
    ASSERT_TRUE(table->Unlock());
    ASSERT_TRUE(table->Close());
  }
  EXPECT_EQ(Rows(), (std::vector<std::string>{"B:note B", "C:note C", "D:note D"}));
}

TEST_F(ReplacedFileTest, ADeletionWaitingForAPackMarksTheRecordOfThePackedTable) {
  PackMeanwhile();
  {
    std::optional<TableFile> table = TableFile::Open(mine_, File("t.dbf"));
    ASSERT_TRUE(table);
    ASSERT_TRUE(table->RLock(1));
    ASSERT_TRUE(table->ReadRecord(1));
    ASSERT_TRUE(table->WriteDeletionFlag(1, true));
    ASSERT_TRUE(table->Close());
  }
  EXPECT_EQ(Rows(), (std::vector<std::string>{"C:note C"}));
}

TEST_F(ReplacedFileTest, AReaderWaitingForAPackReadsThePackedTable) {
  PackMeanwhile();
  std::optional<TableFile> table = TableFile::Open(mine_, File("t.dbf"), {false, true});
  ASSERT_TRUE(table);
  EXPECT_EQ(table->RecordCount(), 2u);
  ASSERT_TRUE(table->ReadRecord(1));
  RecordValues values;
  table->Unpack(values);
  EXPECT_EQ(TrimRight(values.fields[0].text), "B");
  EXPECT_EQ(table->ReadMemo(values.fields[1].integer), "note B");
}

// A table made anew over one that is open (which ignores the open marker): a lock on the
// old file is refused, as a write there would be lost.
TEST_F(ReplacedFileTest, ALockOnATableMadeAnewUnderItIsRefused) {
  std::optional<TableFile> table = TableFile::Open(mine_, File("t.dbf"));
  ASSERT_TRUE(table);
  ASSERT_TRUE(
      TableFile::Create(engine_, File("t.dbf"), {{"NAME", 'C', 8, 0}, {"NOTE", 'M', 10, 0}}));
  try {
    (void)table->ALock();
    ADD_FAILURE() << "the lock on the replaced table was taken";
  } catch (const ERodizError& error) {
    EXPECT_EQ(error.Code(), code::kSharingViolation);
    EXPECT_NE(std::string(error.what()).find("ersetzt"), std::string::npos) << error.what();
  }
}

TEST_F(ReplacedFileTest, AnIndexOpenedWhileABuildReplacesItIsTheNewOne) {
  {
    TableFile table = OpenTable("t.dbf");
    ASSERT_TRUE(table.FLock());
    const TableFieldSource fields(table);
    ASSERT_TRUE(NdxFile::Build(engine_, {table, fields}, File("i.ndx"), "NAME"));
  }
  stepping_.Arrange("i.ndx", [this] {
    TableFile table = OpenTable("t.dbf");
    ASSERT_TRUE(table.ALock());
    AppendNamed(table, "D");
    ASSERT_TRUE(table.Unlock());
    ASSERT_TRUE(table.FLock());
    const TableFieldSource fields(table);
    ASSERT_TRUE(NdxFile::Build(engine_, {table, fields}, File("i.ndx"), "NAME"));
  });
  std::optional<TableFile> table = TableFile::Open(mine_, File("t.dbf"), {false, true});
  ASSERT_TRUE(table);
  const TableFieldSource fields(*table);
  std::optional<NdxFile> index = NdxFile::Open(mine_, {*table, fields}, File("i.ndx"));
  ASSERT_TRUE(index);
  size_t compared = 0;
  const std::string key = index->SearchKey("D", false, &compared);
  ASSERT_TRUE(index->Seek(key, compared));
  ASSERT_TRUE(index->Matches(key, compared));
  EXPECT_EQ(index->RecNo(), 4u);
}

}  // namespace
}  // namespace vrk1::dbf
