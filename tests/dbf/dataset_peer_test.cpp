// The dataset layer against other programs: the lock wrappers while a second process
// holds the lock, delimited files read and written by Python's csv module, and tables
// changed through datasets read by python3-dbfread.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "dbf/dataset.h"
#include "dbf/test_support.h"
#include "util/code_pages.h"

namespace vrk1::dbf {
namespace {

using testing::FieldByName;

using testing::RunCommand;

constexpr char kPython[] = "/usr/bin/python3";
// Folder of the helper scripts run with Python, such as peer_dump.py.
const std::string kPeers = std::string(VRK1_DBF_TEST_DIR) + "/peers/";

// A second process that opens the table shared, takes a lock and holds it until released.
class LockHolder {
 public:
  enum class Kind { Record1, Append };
  // A ready pipe runs from child to parent and a release pipe from parent to child. The
  // constructor waits for the child's report, so on return the lock is held or a failure is
  // recorded.
  LockHolder(const std::string& path, Kind kind) {
    int ready[2];
    int release[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(release), 0);
    pid_ = ::fork();
    // Each side closes the pipe ends it does not use. Otherwise the child's read would not end
    // when the parent closes its write end.
    if (pid_ == 0) {
      ::close(release[1]);  // the end of the pipe is the signal to let go
      ::close(ready[0]);
      ErrorReporter errors;
      errors.SetReporting(false);  // a failure shows as the missing lock
      EngineContext engine(errors);
      std::optional<TableFile> table = TableFile::Open(engine, path);
      // Record1 locks record 1; Append takes the append lock.
      const bool locked = table && (kind == Kind::Record1 ? table->RLock(1) : table->ALock());
      const char state = locked ? '1' : '0';
      (void)!::write(ready[1], &state, 1);
      // The read returns once the parent writes or closes its end. _exit then ends the child
      // without the parent's test state.
      char go = 0;
      (void)!::read(release[0], &go, 1);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char state = 0;
    EXPECT_EQ(::read(ready[0], &state, 1), 1);
    EXPECT_EQ(state, '1') << "the second process did not get its lock";
    ::close(ready[0]);
  }
  ~LockHolder() { Release(); }
  // Closing the write end ends the child's wait, and waitpid waits for the child to exit. pid_ is
  // reset, so the destructor after an explicit Release does nothing.
  void Release() {
    if (pid_ <= 0) return;
    ::close(release_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
  int release_ = -1;
};

class DatasetPeerTest : public testing::EngineTest {
 protected:
  DatasetPeerTest() {
    dbf_.DbfFileName = File("parts");
    dbf_.DbfFields = {"NAME,C,12,0", "PRICE,N,8,2", "QTY,N,5,0",
                      "OK,L,1,0",    "DAY,D,8,0",   "NOTE,M,10,0"};
    dbf_.CreateIfNotFound = true;
    dbf_.ShowProgress = false;
  }
  void SetUp() override {
    ASSERT_EQ(::access(kPython, X_OK), 0) << kPython << " missing: run scripts/install-deps.sh";
  }
  // day is dd.mm.yyyy text. name and note are UTF-8 and are converted to the code page in Add.
  struct Row {
    const char* name;  // UTF-8
    double price;
    int64_t qty;
    bool ok;
    const char* day;
    const char* note;
  };
  // Append puts the dataset in insert state; Post writes the record.
  void Add(const Row& row) {
    dbf_.Append();
    FieldByName(dbf_, "NAME").SetAsString(Utf8ToCp1252(row.name));
    FieldByName(dbf_, "PRICE").SetAsFloat(row.price);
    FieldByName(dbf_, "QTY").SetAsInteger(row.qty);
    FieldByName(dbf_, "OK").SetAsBoolean(row.ok);
    FieldByName(dbf_, "DAY").SetAsString(row.day);
    FieldByName(dbf_, "NOTE").SetAsString(Utf8ToCp1252(row.note));
    dbf_.Post();
  }
  // A failing script records a test failure, but its output is returned anyway.
  std::string Python(const std::string& script, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {kPython, "-c", script};
    argv.insert(argv.end(), args.begin(), args.end());
    const testing::ProgramRun result = RunCommand(argv);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
  }

  WorkAreas areas_{engine_};
  TRdDbf dbf_{areas_, "Dbf1"};
};

TEST_F(DatasetPeerTest, LockWrappersWhileAnotherProcessHoldsTheLock) {
  dbf_.Open();
  Add({"Welle", 1, 1, true, "01.01.2025", ""});
  Add({"Nabe", 2, 2, true, "01.01.2025", ""});
  dbf_.First();
  // The holder locks record 1, the record First just moved to.
  LockHolder holder(File("parts.dbf"), LockHolder::Kind::Record1);

  dbf_.Edit();
  FieldByName(dbf_, "QTY").SetAsInteger(42);
  // With no OnRLockFailedOnPost handler set, the refused record lock makes Post throw.
  try {
    dbf_.Post();
    ADD_FAILURE() << "post without the record lock";
  } catch (const EDatasetError& error) {
    EXPECT_STREQ(error.what(), "Sperren fehlgeschlagen [Post]");
  }
  int declined = 0;
  // Setting retry to false makes the delete give up after one ask, leaving the record not deleted.
  dbf_.OnRLockFailedOnDelete = [&](TRdFileDataSet&, bool& retry) {
    ++declined;
    retry = false;
  };
  EXPECT_FALSE(dbf_.s_DeleteWithLock());
  EXPECT_EQ(declined, 1);
  EXPECT_FALSE(areas_.Area(dbf_.WorkAreaNumber()).Deleted());

  int asked = 0;
  // The handler frees the lock before asking for a retry, so the second attempt succeeds. The edit
  // survived the failed Post above, so this Post writes the 42.
  dbf_.OnRLockFailedOnPost = [&](TRdFileDataSet&, bool& retry) {
    ++asked;
    holder.Release();
    retry = true;
  };
  dbf_.Post();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(dbf_.State(), DatasetState::Browse);
  dbf_.Go(1);
  EXPECT_EQ(FieldByName(dbf_, "QTY").AsInteger(), 42);
}

TEST_F(DatasetPeerTest, InsertWaitsForTheAppendLockThroughItsEvent) {
  dbf_.Open();
  LockHolder holder(File("parts.dbf"), LockHolder::Kind::Append);
  dbf_.Append();
  FieldByName(dbf_, "NAME").SetAsString("Kette");
  int asked = 0;
  dbf_.OnALockFailedOnInsert = [&](TRdFileDataSet&, bool& retry) {
    // The first ask returns true. The second releases the holder and returns true. The attempt
    // after it succeeds, so a third ask never comes.
    retry = ++asked < 3;
    if (asked == 2) holder.Release();
  };
  dbf_.Post();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(dbf_.RecordCount(), 1u);
  EXPECT_EQ(FieldByName(dbf_, "NAME").AsString(), "Kette       ");
}

TEST_F(DatasetPeerTest, DelimitedFilesRoundTripThroughPythonCsv) {
  dbf_.Open();
  Add({"Müller", 12.5, 3, true, "29.02.2024", "not exported"});
  // Embedded quotes, a comma and an empty date check the quoting and the empty field.
  Add({"Zoë \"Q\", x", -3.25, -7, false, "  .  .    ", ""});
  const std::string out = File("parts.txt");
  // Returns the number of rows written. The memo field is not exported.
  EXPECT_EQ(dbf_.CopyToDelimited(out), 2);
  const std::string rows = Python(
      "import csv, sys\n"
      "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
      "    for row in csv.reader(f):\n"
      "        print('|'.join(row))\n",
      {out});
  // The export uses a decimal point with two places, T/F for logicals, yyyymmdd dates and an empty
  // field for an empty date. The quotes come back whole, so the csv reader parsed them correctly.
  EXPECT_EQ(rows, "Müller|12.50|3|T|20240229\nZoë \"Q\", x|-3.25|-7|F|\n");

  // A file Python writes in the same shape is read back into a second table.
  const std::string in = File("python.txt");
  // QUOTE_NONNUMERIC quotes the strings and leaves the numbers bare, with CRLF line ends.
  Python(
      "import csv, sys\n"
      "with open(sys.argv[1], 'w', newline='', encoding='cp1252') as f:\n"
      "    w = csv.writer(f, quoting=csv.QUOTE_NONNUMERIC, lineterminator='\\r\\n')\n"
      "    w.writerow(['Kette, lang', 0.5, 12, 'T', '20251231'])\n"
      "    w.writerow(['Stra\\u00dfe \"B\"', -1.25, 0, 'F', ''])\n",
      {in});
  TRdDbf copy(areas_, "Dbf2");
  copy.DbfFileName = File("copy");
  copy.DbfFields = dbf_.DbfFields;
  copy.CreateIfNotFound = true;
  copy.ShowProgress = false;
  copy.Open();
  // The copy reads back both its own export and the file Python wrote.
  EXPECT_EQ(copy.AppendFromDelimited(out), 2);
  EXPECT_EQ(copy.AppendFromDelimited(in), 2);
  std::vector<std::string> seen;
  for (copy.First(); !copy.Eof(); copy.Next()) {
    std::string line;
    // SField gives the padded field text: a decimal comma, Y/N for logicals, dd.mm.yyyy dates, and
    // "  .  .    " for an empty date.
    for (int n = 1; n <= 5; ++n) line += Cp1252ToUtf8(copy.SField(n)) + "|";
    seen.push_back(line);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "Müller      |   12,50|    3|Y|29.02.2024|",
                      "Zoë \"Q\", x  |   -3,25|   -7|N|  .  .    |",
                      "Kette, lang |    0,50|   12|Y|31.12.2025|",
                      "Straße \"B\"  |   -1,25|    0|N|  .  .    |",
                  }));
}

TEST_F(DatasetPeerTest, TablesChangedThroughDatasetsReadByDbfread) {
  ASSERT_EQ(RunCommand({kPython, "-c", "import dbfread"}).exitCode, 0)
      << "python3-dbfread missing: run scripts/install-deps.sh";
  dbf_.Open();
  Add({"Müller", 12.5, 3, true, "29.02.2024", "Grüße"});
  Add({"Zoë", -3.25, -7, false, "  .  .    ", ""});
  Add({"gelöscht", 1, 1, true, "31.12.2000", "weg"});
  // Delete marks the third record. It stays in the file, and peer_dump shows it with a leading
  // '*'.
  dbf_.Delete();
  dbf_.Go(1);
  dbf_.Edit();
  // The price is set as text with a decimal comma and read by dbfread as 13.75.
  FieldByName(dbf_, "PRICE").SetAsString("13,75");
  dbf_.Post();
  TRdDbf other(areas_, "Dbf2");
  other.DbfFileName = File("more");
  other.DbfFields = dbf_.DbfFields;
  other.CreateIfNotFound = true;
  other.ShowProgress = false;
  other.Open();
  // AppendFrom works on the selected area under its append lock. Of parts it copies only the two
  // records not deleted.
  areas_.Select(other.WorkAreaNumber());
  ASSERT_TRUE(areas_.ALock());
  EXPECT_EQ(areas_.AppendFrom(File("parts")), 2);  // the live records, memo texts copied
  ASSERT_TRUE(areas_.Unlock());
  // Both tables are closed so Python reads the finished files.
  dbf_.Close();
  other.Close();
  const std::string expected =
      "\tMüller\t13.75\t3\tT\t20240229\tGrüße\n"
      "\tZoë\t-3.25\t-7\tF\t\t\n";
  const testing::ProgramRun parts =
      RunCommand({kPython, kPeers + "peer_dump.py", "dbfread", File("parts.dbf")});
  EXPECT_EQ(parts.exitCode, 0) << parts.err;
  EXPECT_EQ(parts.out, expected + "*\tgelöscht\t1.00\t1\tT\t20001231\tweg\n");
  const testing::ProgramRun more =
      RunCommand({kPython, kPeers + "peer_dump.py", "dbfread", File("more.dbf")});
  EXPECT_EQ(more.exitCode, 0) << more.err;
  EXPECT_EQ(more.out, expected);
}

}  // namespace
}  // namespace vrk1::dbf
