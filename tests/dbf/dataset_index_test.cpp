// The dataset's indexes: IndexList with the four CreateIndex modes and the make-index
// events, Find and expression filters through the dataset.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "dbf/dataset.h"
#include "dbf/test_support.h"

namespace vrk1::dbf {
namespace {

using testing::FieldByName;

class DatasetIndexTest : public testing::EngineTest {
 protected:
  DatasetIndexTest() {
    dbf_.DbfFileName = File("parts");
    dbf_.DbfFields = {"NAME,C,12,0", "QTY,N,5,0"};
    dbf_.CreateIfNotFound = true;
    dbf_.ShowProgress = false;
    dbf_.OnBeforeMakeIndex = [this](TRdFileDataSet&, const std::string& file, bool& canMake) {
      events_ += "before " + std::filesystem::path(file).filename().string() + ";";
      // The handler keeps the dataset's own proposal and can only turn it off.
      canMake = canMake && allowMake_;
    };
    dbf_.OnAfterMakeIndex = [this](TRdFileDataSet&, const std::string& file) {
      events_ += "after " + std::filesystem::path(file).filename().string() + ";";
    };
  }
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
  // Opens with the two indexes and the mode; returns the events and the first name.
  std::string OpenWith(TCreateIndex mode) {
    events_.clear();
    // Each entry reads "number,file,expression". The second file has no extension, so its events
    // name it "q".
    dbf_.IndexList = {"1," + File("n.ndx") + ",NAME", "2," + File("q") + ",STR(QTY,3)+NAME"};
    dbf_.CreateIndex = mode;
    dbf_.Open();
    // The first name shows the order the dataset opened in. NAME is padded to its 12-character
    // width.
    return events_ + " first " + FieldByName(dbf_, "NAME").AsString();
  }

  WorkAreas areas_{engine_};
  TRdDbf dbf_{areas_, "Dbf1"};
  std::string events_;
  bool allowMake_ = true;
};

TEST_F(DatasetIndexTest, CreateIndexModesDecideWhatIsRebuilt) {
  dbf_.Open();
  AddRows({"Zange", "Bolzen", "Mutter"});
  dbf_.Close();
  // Neither file exists yet, so both are built. In NAME order Bolzen comes first.
  EXPECT_EQ(OpenWith(TCreateIndex::ciNotFound),
            "before n.ndx;after n.ndx;before q;after q; first Bolzen      ");
  AddRows({"Anker"});  // the open indexes take the new record
  dbf_.Close();
  // Both files exist, so nothing is built. Anker, appended while they were open, is already first.
  EXPECT_EQ(OpenWith(TCreateIndex::ciNotFound), " first Anker       ");
  dbf_.Close();
  EXPECT_EQ(OpenWith(TCreateIndex::ciVerifyHeader), " first Anker       ");
  dbf_.Close();
  // Records added while the indexes were not open: the stored record count differs.
  dbf_.IndexList.clear();
  dbf_.Open();
  AddRows({"Achse"});
  dbf_.Close();
  EXPECT_EQ(OpenWith(TCreateIndex::ciVerifyHeader),
            "before n.ndx;after n.ndx;before q;after q; first Achse       ");
  dbf_.Close();
  // ciNever builds nothing, yet Achse is first, because the build above already put it in the
  // files.
  EXPECT_EQ(OpenWith(TCreateIndex::ciNever), " first Achse       ");
  dbf_.Close();
  allowMake_ = false;
  // Both builds are vetoed, so no after-events appear, and the existing files still order the
  // dataset.
  EXPECT_EQ(OpenWith(TCreateIndex::ciAlways), "before n.ndx;before q; first Achse       ");
  dbf_.Close();
  allowMake_ = true;
  EXPECT_EQ(OpenWith(TCreateIndex::ciAlways),
            "before n.ndx;after n.ndx;before q;after q; first Achse       ");
}

TEST_F(DatasetIndexTest, FindAndFiltersThroughTheDataset) {
  dbf_.Open();
  AddRows({"Zange", "Bolzen", "Mutter", "Bohrer"});
  // The new index becomes the order, moving the dataset to the first key, Bohrer.
  ASSERT_TRUE(dbf_.IndexOn("UPPER(NAME)", File("u.ndx")));
  EXPECT_EQ(FieldByName(dbf_, "NAME").AsString(), "Bohrer      ");
  // Find matches a key prefix. FindExact needs the whole key, so "BOL" fails while "MUTTER"
  // succeeds.
  EXPECT_TRUE(dbf_.Find("BOL"));
  EXPECT_EQ(FieldByName(dbf_, "NAME").AsString(), "Bolzen      ");
  EXPECT_FALSE(dbf_.FindExact("BOL"));
  EXPECT_TRUE(dbf_.FindExact("MUTTER"));
  // QTY = 6 holds for Bolzen, Mutter and Bohrer. The expected result shows NAME <> "Bo" rejects
  // both names beginning with Bo, leaving Mutter alone.
  dbf_.SetFilterTo(std::string("QTY = 6 .AND. NAME <> \"Bo\""));
  EXPECT_TRUE(dbf_.Filtered());
  EXPECT_EQ(FieldByName(dbf_, "NAME").AsString(), "Mutter      ");
  dbf_.Next();
  EXPECT_TRUE(dbf_.Eof());
  ExpectError(code::kBadParameter, [&] { dbf_.SetFilterTo(std::string("QTY =")); });
  // An empty expression removes the filter.
  dbf_.SetFilterTo(std::string());
  EXPECT_FALSE(dbf_.Filtered());
}

}  // namespace
}  // namespace vrk1::dbf
