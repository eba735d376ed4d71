// The dataset layer: opening through the dataset, field objects, navigation with its
// results at both ends, the record commands, leaving invisible records and the errors.
#include "dbf/dataset.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dbf/test_support.h"
#include "util/code_pages.h"

namespace vrk1::dbf {
namespace {

using testing::FieldByName;

class DatasetTest : public testing::EngineTest {
 protected:
  // Six fields, one of each type the dataset maps to a field class.
  DatasetTest() {
    dbf_.DbfFileName = File("parts");
    dbf_.DbfFields = {"NAME,C,12,0", "PRICE,N,8,2", "QTY,N,5,0",
                      "OK,L,1,0",    "DAY,D,8,0",   "NOTE,M,10,0"};
    dbf_.CreateIfNotFound = true;
    dbf_.ShowProgress = false;
  }
  // Appends rows the way the application does: ALock, field values, AppendRec, UnLock.
  void AddRows(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      ASSERT_TRUE(dbf_.ALock());
      dbf_.ClearRecord();
      FieldByName(dbf_, "NAME").SetAsString(name);
      FieldByName(dbf_, "QTY").SetAsInteger(static_cast<int64_t>(std::strlen(name)));
      ASSERT_TRUE(dbf_.AppendRec());
      ASSERT_TRUE(dbf_.UnLock());
    }
  }
  // Returns NAME padded to its 12-character width.
  std::string Name() { return FieldByName(dbf_, "NAME").AsString(); }

  WorkAreas areas_{engine_};
  TRdDbf dbf_{areas_, "Dbf1"};
};

TEST_F(DatasetTest, CreatesTheTableAndTypesItsFields) {
  dbf_.Open();
  ASSERT_TRUE(dbf_.Active());
  EXPECT_EQ(dbf_.RecordCount(), 0u);
  EXPECT_TRUE(dbf_.Eof());
  EXPECT_TRUE(dbf_.Bof());
  const auto& fields = dbf_.Fields();
  ASSERT_EQ(fields.size(), 6u);
  // C maps to a string field, N with decimals to float, N without to integer, L to boolean, D to
  // date and M to memo.
  EXPECT_NE(dynamic_cast<TRdStringField*>(fields[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<TRdFloatField*>(fields[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<TRdIntegerField*>(fields[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<TRdBooleanField*>(fields[3].get()), nullptr);
  EXPECT_NE(dynamic_cast<TRdDateField*>(fields[4].get()), nullptr);
  EXPECT_NE(dynamic_cast<TRdMemoField*>(fields[5].get()), nullptr);
  EXPECT_EQ(dbf_.FieldProps()[1].name, "PRICE");
  EXPECT_EQ(dbf_.FieldProps()[1].decimals, 2);
  EXPECT_EQ(fields[0]->Size(), 12);
}

TEST_F(DatasetTest, FieldValuesSurviveTheTable) {
  dbf_.Open();
  ASSERT_TRUE(dbf_.ALock());
  dbf_.ClearRecord();
  // The lower-case name is found, so the field lookup ignores case. Values go in through other
  // types: "12,5" with a decimal comma, 7.0 into an integer field, and "j" into a logical.
  FieldByName(dbf_, "name").SetAsString("Welle");
  FieldByName(dbf_, "PRICE").SetAsString("12,5");
  FieldByName(dbf_, "QTY").SetAsFloat(7.0);
  FieldByName(dbf_, "OK").SetAsString("j");
  FieldByName(dbf_, "DAY").SetAsString("29.02.2024");
  FieldByName(dbf_, "NOTE").SetAsString("zweizeilig\r\nNotiz");
  ASSERT_TRUE(dbf_.AppendRec());
  ASSERT_TRUE(dbf_.UnLock());
  // Reopening makes every check below read the values back from the file.
  dbf_.Close();
  dbf_.Open();
  EXPECT_EQ(Name(), "Welle       ");
  EXPECT_EQ(FieldByName(dbf_, "PRICE").AsFloat(), 12.5);
  EXPECT_EQ(FieldByName(dbf_, "PRICE").AsString(), "12,50");
  EXPECT_EQ(FieldByName(dbf_, "QTY").AsInteger(), 7);
  EXPECT_TRUE(FieldByName(dbf_, "OK").AsBoolean());
  // The logical set from "j" reads back as true and as text "Y".
  EXPECT_EQ(FieldByName(dbf_, "OK").AsString(), "Y");
  EXPECT_EQ(FieldByName(dbf_, "DAY").AsString(), "29.02.2024");
  EXPECT_EQ(FieldByName(dbf_, "NOTE").AsString(), "zweizeilig\r\nNotiz");
  // SField is 1-based and gives the padded text, here 8 wide. Field(3) is QTY's name.
  EXPECT_EQ(dbf_.SField(2), "   12,50");
  EXPECT_EQ(dbf_.Field(3), "QTY");
  EXPECT_EQ(dbf_.FieldCount(), 6);
  EXPECT_EQ(dbf_.FieldLen(1), 12);
}

TEST_F(DatasetTest, DateFieldEmptyPatternAndInvalidText) {
  dbf_.Open();
  AddRows({"a"});
  TRdDateField& day = dynamic_cast<TRdDateField&>(FieldByName(dbf_, "DAY"));
  // The record must be locked before its date field can be set.
  ASSERT_TRUE(dbf_.RLock());
  day.SetAsString("01.03.2025");
  EXPECT_FALSE(day.IsEmpty());
  day.SetAsString("  .  .    ");
  EXPECT_TRUE(day.IsEmpty());
  day.SetAsString(" ");
  EXPECT_TRUE(day.IsEmpty());
  // An impossible date throws and leaves the field empty, as the check after ReplaceRec shows.
  EXPECT_THROW(day.SetAsString("31.02.2025"), EDatasetError);
  ASSERT_TRUE(dbf_.ReplaceRec());
  EXPECT_TRUE(day.IsEmpty());
}

TEST_F(DatasetTest, NavigationReportsBothEnds) {
  dbf_.Open();
  AddRows({"a", "b", "c"});
  dbf_.First();
  EXPECT_TRUE(dbf_.Bof());
  EXPECT_EQ(Name()[0], 'a');
  dbf_.Next();
  dbf_.Next();
  EXPECT_EQ(Name()[0], 'c');
  EXPECT_FALSE(dbf_.Eof());
  // Stepping past the last record sets Eof but keeps c current as record 3.
  dbf_.Next();
  EXPECT_TRUE(dbf_.Eof());
  EXPECT_EQ(Name()[0], 'c');  // stays on the last record
  EXPECT_EQ(dbf_.RecNo(), 3u);
  EXPECT_EQ(dbf_.RdiGetNextRecord(), rdi::kEof);
  dbf_.Prior();
  EXPECT_EQ(Name()[0], 'b');
  // From b only one step back is possible. MoveBy returns -1 and sets Bof.
  EXPECT_EQ(dbf_.MoveBy(-5), -1);
  EXPECT_TRUE(dbf_.Bof());
  EXPECT_EQ(dbf_.RdiGetPriorRecord(), rdi::kBof);
  dbf_.Last();
  EXPECT_EQ(Name()[0], 'c');
  const uint32_t mark = dbf_.Bookmark();
  dbf_.First();
  dbf_.GotoBookmark(mark);
  EXPECT_EQ(Name()[0], 'c');
  // Bookmark 99 lies past the last record, giving kEof. The position stays on c, as the Skip below
  // shows.
  EXPECT_EQ(dbf_.RdiSetToBookmark(99), rdi::kEof);
  dbf_.Skip(-1);
  EXPECT_EQ(Name()[0], 'b');
  dbf_.Go(1);
  EXPECT_EQ(Name()[0], 'a');
}

TEST_F(DatasetTest, LocateSearchAndLookupKeepThePositionWhenNothingMatches) {
  dbf_.Open();
  AddRows({"Welle", "Nabe", "Zahnrad"});
  dbf_.Go(2);
  // A failed Locate keeps record 2 and does not set Eof.
  EXPECT_FALSE(dbf_.Locate("NAME", "Kette"));
  EXPECT_EQ(dbf_.RecNo(), 2u);
  EXPECT_FALSE(dbf_.Eof());
  // With NOCASE the lower-case "zahn" matches Zahnrad as a prefix.
  EXPECT_TRUE(dbf_.Search("name", "zahn", SearchOptions::Parse("NOCASE")));
  EXPECT_EQ(dbf_.RecNo(), 3u);
  // Lookup returns the QTY text of Welle, 5 padded to width 5, without moving from record 3.
  EXPECT_EQ(dbf_.Lookup("NAME", "Welle", "QTY"), std::optional<std::string>("    5"));
  EXPECT_EQ(dbf_.RecNo(), 3u);
  EXPECT_EQ(dbf_.Lookup("NAME", "Kette", "QTY"), std::nullopt);
}

TEST_F(DatasetTest, HiddenDeletedRecordIsLeft) {
  dbf_.Open();
  AddRows({"a", "b", "c"});
  dbf_.SetHideDeletedRecs(true);
  dbf_.Go(2);
  ASSERT_TRUE(dbf_.RLock());
  // With hidden deleted records, DeleteRec moves on to the next visible record and leaves no lock
  // behind.
  ASSERT_TRUE(dbf_.DeleteRec());
  EXPECT_EQ(Name()[0], 'c');  // moved on to the next visible record
  EXPECT_EQ(areas_.Area(dbf_.WorkAreaNumber()).Table().Locks(), LockState::None);
  dbf_.Delete();  // the last record: back to the one before
  EXPECT_EQ(Name()[0], 'a');
  EXPECT_FALSE(dbf_.Eof());
  dbf_.First();
  dbf_.Next();
  // Only a is visible now, so one Next reaches Eof.
  EXPECT_TRUE(dbf_.Eof());
  dbf_.SetHideDeletedRecs(false);
  // The count still includes the two deleted records.
  EXPECT_EQ(dbf_.RecordCount(), 3u);
  dbf_.Go(3);
  int before = 0, after = 0;
  dbf_.BeforeRestore = [&](TRdPrimDataset&) { ++before; };
  dbf_.AfterRestore = [&](TRdPrimDataset&) { ++after; };
  // Restore undeletes record 3 and fires each event once.
  dbf_.Restore();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(areas_.Area(dbf_.WorkAreaNumber()).Deleted());
}

TEST_F(DatasetTest, FilterLeavesRecordsThatNoLongerPass) {
  dbf_.Open();
  AddRows({"aa", "bbbb", "cc"});
  // The text is what FilterText reports; the predicate decides. Column 3 is QTY.
  dbf_.SetFilterTo("QTY = 2", [](const WorkArea& area) { return area.Integer(3) == 2; });
  EXPECT_TRUE(dbf_.Filtered());
  EXPECT_EQ(dbf_.FilterText(), "QTY = 2");
  EXPECT_EQ(Name()[0], 'a');
  dbf_.Edit();
  FieldByName(dbf_, "QTY").SetAsInteger(9);
  // QTY 9 makes aa fail the filter, so after Post the dataset moves on to cc and returns to
  // Browse.
  dbf_.Post();
  EXPECT_EQ(Name()[0], 'c');
  EXPECT_EQ(dbf_.State(), DatasetState::Browse);
  dbf_.SetFilterTo("", {});
  EXPECT_FALSE(dbf_.Filtered());
  EXPECT_EQ(Name()[0], 'a');
  EXPECT_EQ(FieldByName(dbf_, "QTY").AsInteger(), 9);
}

TEST_F(DatasetTest, InsertPostAndCancel) {
  dbf_.Open();
  AddRows({"a"});
  // Cancel discards the insert: the position returns to a and the count stays 1.
  dbf_.Append();
  EXPECT_EQ(dbf_.State(), DatasetState::Insert);
  FieldByName(dbf_, "NAME").SetAsString("neu");
  dbf_.Cancel();
  EXPECT_EQ(Name()[0], 'a');
  EXPECT_EQ(dbf_.RecordCount(), 1u);
  dbf_.Append();
  FieldByName(dbf_, "NAME").SetAsString("neu");
  dbf_.Post();
  // Post appends at the end, so the new record is number 2.
  EXPECT_EQ(dbf_.RecordCount(), 2u);
  EXPECT_EQ(Name(), "neu         ");
  EXPECT_EQ(dbf_.RecNo(), 2u);
}

TEST_F(DatasetTest, ReadOnlyDatasetRefusesChanges) {
  dbf_.Open();
  AddRows({"a"});
  dbf_.Close();
  // ReadOnly is set before Open and takes effect on the reopened dataset.
  dbf_.ReadOnly = true;
  dbf_.Open();
  EXPECT_FALSE(dbf_.CanModify());
  EXPECT_THROW(FieldByName(dbf_, "NAME").SetAsString("x"), EDatasetError);
  EXPECT_THROW(dbf_.Edit(), EDatasetError);
  // The lock wrapper reports the refusal as false instead of throwing.
  EXPECT_FALSE(dbf_.s_ReplaceWithLock());
}

TEST_F(DatasetTest, ErrorsOfClosedAndUnnamedDatasets) {
  // ExpectError returns the reported text, which names the dataset and the method.
  const std::string text = ExpectError(code::kBadExecution, [&] { dbf_.Skip(1); });
  EXPECT_NE(text.find("Datenbank ist nicht offen [Dbf1.Skip]"), std::string::npos);
  try {
    (void)dbf_.Fields();
    ADD_FAILURE();
  } catch (const EDatasetError& error) {
    EXPECT_STREQ(error.what(), "Dbf1.DbfFields undefined. Set Active to TRUE");
  }
  TRdDbf unnamed(areas_, "Dbf2");
  try {
    unnamed.Open();
    ADD_FAILURE();
  } catch (const EDatasetError& error) {
    EXPECT_STREQ(error.what(), "Dataset error: Missing DbfFilename property");
  }
  TRdDbf bad(areas_, "Dbf3");
  bad.DbfFileName = File("bad");
  bad.CreateIfNotFound = true;
  // The field spec lacks its decimals entry, and creating the table fails with the path in the
  // message.
  bad.DbfFields = {"NAME,C,10"};
  try {
    bad.Open();
    ADD_FAILURE();
  } catch (const EDatasetError& error) {
    EXPECT_EQ(std::string(error.what()), "Konnte \"" + File("bad") + "\" nicht erzeugen");
  }
}

TEST_F(DatasetTest, EngineFailuresBecomeDatasetErrors) {
  dbf_.Open();
  AddRows({"a"});
  errors_.SetReporting(false);
  try {
    // Record 7 does not exist, and the engine's error number appears in the message.
    dbf_.GotoBookmark(7);
    ADD_FAILURE();
  } catch (const EDatasetError& error) {
    EXPECT_EQ(std::string(error.what()), "Dataset error: 1403");
  }
  areas_.Select(dbf_.WorkAreaNumber());
  ASSERT_TRUE(areas_.CloseArea());  // pulled away under the dataset
  ASSERT_TRUE(areas_.Use(File("parts") + " ALIAS OTHER"));
  ASSERT_TRUE(areas_.GoBottom());
  ASSERT_TRUE(areas_.Skip(1));
  try {
    areas_.Skip(1);
    dbf_.Next();  // the area is at end of file: next reports the end, no error
    EXPECT_TRUE(dbf_.Eof());
  } catch (const EDatasetError& error) {
    ADD_FAILURE() << error.what();
  }
}

TEST_F(DatasetTest, TwoDatasetsKeepTheirOwnAreas) {
  dbf_.Open();
  AddRows({"a", "b"});
  TRdDbf second(areas_, "Dbf2");
  // No DbfFields are given, so the second dataset opens the existing file in an area of its own
  // and keeps its own position.
  second.DbfFileName = File("parts");
  second.ShowProgress = false;
  second.Open();
  second.Last();
  dbf_.First();
  EXPECT_EQ(Name()[0], 'a');
  EXPECT_EQ(FieldByName(second, "NAME").AsString()[0], 'b');
  EXPECT_NE(dbf_.WorkAreaNumber(), second.WorkAreaNumber());
}

TEST_F(DatasetTest, DestroyedDatasetGivesItsAreaBack) {
  int area = 0;
  {
    TRdDbf scoped(areas_, "Scoped");
    scoped.DbfFileName = File("parts");
    scoped.DbfFields = dbf_.DbfFields;
    scoped.CreateIfNotFound = true;
    scoped.Open();
    area = scoped.WorkAreaNumber();
    EXPECT_TRUE(areas_.Area(area).IsOpen());
  }
  // Destroying the dataset closes the area it used.
  EXPECT_FALSE(areas_.Area(area).IsOpen());
}

}  // namespace
}  // namespace vrk1::dbf
