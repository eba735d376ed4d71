// The engine's command layer: selecting areas, opening, movement over visible records,
// field texts and the lock rules of changing records.
#include "dbf/work_areas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include "dbf/test_support.h"
#include "util/code_pages.h"

namespace vrk1::dbf {
namespace {

namespace fs = std::filesystem;

class WorkAreasTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TableFile::Create(engine_, File("t"),
                                  {{"NAME", 'C', 10, 0},
                                   {"PRICE", 'N', 8, 2},
                                   {"QTY", 'N', 5, 0},
                                   {"OK", 'L', 1, 0},
                                   {"DAY", 'D', 8, 0}}));
  }
  // Opens t exclusive in area 1 and appends records named after the texts.
  void Fill(std::initializer_list<const char*> names) {
    ASSERT_TRUE(areas_.Select(1));
    ASSERT_TRUE(areas_.Use(File("t") + " EXCLUSIVE"));
    double price = 1.0;
    for (const char* name : names) AppendRow(name, price++);
  }
  void AppendRow(const std::string& name, double price) {
    WorkArea& area = areas_.CurrentArea();
    ASSERT_TRUE(areas_.ClearRecord());
    area.Layout().SetText(area.Block(), 1, name);
    area.Layout().SetReal(area.Block(), 2, price);
    ASSERT_TRUE(areas_.Append());
  }
  std::string Name() { return areas_.CurrentArea().Text(1); }

  WorkAreas areas_{engine_};
};

TEST_F(WorkAreasTest, SelectZeroTakesTheLowestFreeArea) {
  ASSERT_TRUE(areas_.Select(1));
  ASSERT_TRUE(areas_.Use(File("t")));
  ASSERT_TRUE(areas_.Select(2));
  ASSERT_TRUE(areas_.Use(File("t") + " ALIAS SECOND"));
  ASSERT_TRUE(areas_.Select(0));
  EXPECT_EQ(areas_.Current(), 3);
  const std::string text = ExpectError(code::kBadParameter, [&] { areas_.Select(34); });
  EXPECT_NE(text.find(Oem("Ungültiger Arbeitsbereich = [Select(34)]")), std::string::npos);
}

TEST_F(WorkAreasTest, SelectZeroFailsWhenAllAreasAreOpen) {
  for (int n = 1; n <= WorkAreas::kAreaCount; ++n) {
    ASSERT_TRUE(areas_.Select(0));
    EXPECT_EQ(areas_.Current(), n);
    ASSERT_TRUE(areas_.Use(File("t") + " ALIAS A" + std::to_string(n)));
  }
  const std::string text = ExpectError(code::kBadParameter, [&] { areas_.Select(0); });
  EXPECT_NE(text.find("Kein Arbeitsbereich frei [Select(0)]"), std::string::npos);
}

TEST_F(WorkAreasTest, CommandsOnAnEmptyAreaNameTheArea) {
  ASSERT_TRUE(areas_.Select(5));
  const std::string text = ExpectError(215, [&] { areas_.GoTop(); });
  EXPECT_NE(text.find(Oem("Keine Datenbank (bzw.kein Arbeitsbereich) geöffnet. [GoTop]  "
                          "WorkArea = 5")),
            std::string::npos);
}

TEST_F(WorkAreasTest, UseChecksBufferAliasAndBlockSize) {
  uint8_t block[64];
  std::string text = ExpectError(code::kBadParameter, [&] { areas_.Use(File("t"), block, 0); });
  EXPECT_NE(text.find(Oem("Puffer ist NIL oder Größe ist Null beim Öffnen von ")),
            std::string::npos);
  text = ExpectError(266, [&] { areas_.Use(File("t"), block, sizeof block); });
  // 1 + (10 + 1) + 8 + 8 + 1 + 11
  EXPECT_NE(text.find("Record Size=40, Buffer Size=64"), std::string::npos);
  EXPECT_FALSE(areas_.CurrentArea().IsOpen());

  ASSERT_TRUE(areas_.Use(File("t") + " ALIAS Parts", block, 40));
  ASSERT_TRUE(areas_.Select(2));
  text = ExpectError(code::kBadParameter, [&] { areas_.Use(File("t") + " alias PARTS"); });
  EXPECT_NE(text.find("Alias-Name \"PARTS\" bereits benutzt."), std::string::npos);
}

TEST_F(WorkAreasTest, CallerBlockHoldsTheSlots) {
  Fill({"first", "second"});
  ASSERT_TRUE(areas_.CloseArea());
  uint8_t block[40] = {};
  ASSERT_TRUE(areas_.Use(File("t") + " EXCLUSIVE", block, sizeof block));
  ASSERT_TRUE(areas_.Go(2));
  EXPECT_EQ(areas_.FieldAddress(0), block);
  const uint8_t* name = areas_.FieldAddress(1);
  EXPECT_EQ(name, block + 1);
  EXPECT_EQ(name[0], 10);  // length byte: the field's width, blanks kept
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name + 1), 10), "second    ");
  double price = 0;
  std::memcpy(&price, areas_.FieldAddress(2), sizeof price);
  EXPECT_EQ(price, 2.0);
  EXPECT_EQ(areas_.FieldAddress(3), block + 20);
}

TEST_F(WorkAreasTest, SkipPastTheEndsAndBack) {
  Fill({"a", "b", "c"});
  ASSERT_TRUE(areas_.GoBottom());
  ASSERT_TRUE(areas_.Skip(1));
  EXPECT_TRUE(areas_.Eof());
  EXPECT_EQ(areas_.RecNo(), 4u);
  EXPECT_EQ(Name(), std::string(10, ' '));
  EXPECT_EQ(areas_.CurrentArea().Real(2), 0.0);
  std::string text = ExpectError(code::kOutOfRange, [&] { areas_.Skip(1); });
  EXPECT_NE(text.find("Datenbank \"T\" ist hinter EOF. [SKIP]"), std::string::npos);

  ASSERT_TRUE(areas_.Skip(-1));
  EXPECT_EQ(areas_.RecNo(), 3u);
  EXPECT_FALSE(areas_.Eof());
  ASSERT_TRUE(areas_.Skip(-5));
  EXPECT_TRUE(areas_.Bof());
  EXPECT_EQ(areas_.RecNo(), 1u);
  EXPECT_EQ(Name().substr(0, 1), "a");
  ASSERT_TRUE(areas_.Skip(2));
  EXPECT_EQ(areas_.RecNo(), 3u);
}

TEST_F(WorkAreasTest, EmptyTableIsAtBothEnds) {
  ASSERT_TRUE(areas_.Use(File("t")));
  EXPECT_TRUE(areas_.Eof());
  EXPECT_TRUE(areas_.Bof());
  EXPECT_TRUE(areas_.Skip(0));
  const std::string text = ExpectError(code::kOutOfRange, [&] { areas_.Skip(-1); });
  EXPECT_NE(text.find("Datenbank \"T\" ist leer. [SKIP]"), std::string::npos);
  const std::string replace = ExpectError(code::kOutOfRange, [&] { areas_.Replace(); });
  EXPECT_NE(replace.find("Datenbank \"T\" ist leer. [REPLACE]"), std::string::npos);
}

TEST_F(WorkAreasTest, IgnoreDeletedSkipsFlaggedRecordsAtBothEnds) {
  Fill({"a", "b", "c", "d", "e"});
  for (uint32_t n : {1u, 2u, 5u}) {
    ASSERT_TRUE(areas_.Go(n));
    ASSERT_TRUE(areas_.DeleteRec());
  }
  EXPECT_FALSE(areas_.SetIgnoreDel(true));
  ASSERT_TRUE(areas_.GoTop());
  EXPECT_EQ(areas_.RecNo(), 3u);
  ASSERT_TRUE(areas_.GoBottom());
  EXPECT_EQ(areas_.RecNo(), 4u);
  ASSERT_TRUE(areas_.Skip(1));
  EXPECT_TRUE(areas_.Eof());
  ASSERT_TRUE(areas_.Go(1));  // Go reads whatever the rules say
  EXPECT_TRUE(areas_.Deleted());
  EXPECT_TRUE(areas_.SetIgnoreDel(false));
  ASSERT_TRUE(areas_.GoTop());
  EXPECT_EQ(areas_.RecNo(), 1u);
  ASSERT_TRUE(areas_.RecallRec());
  EXPECT_FALSE(areas_.Deleted());
}

TEST_F(WorkAreasTest, FilterHidesRecordsDuringMovement) {
  Fill({"a", "b", "c", "d", "e"});  // prices 1..5
  ASSERT_TRUE(areas_.SetFilter(
      [](const WorkArea& area) { return static_cast<int>(area.Real(2)) % 2 == 0; }));
  std::vector<uint32_t> seen;
  ASSERT_TRUE(areas_.GoTop());
  while (!areas_.Eof()) {
    seen.push_back(areas_.RecNo());
    ASSERT_TRUE(areas_.Skip(1));
  }
  EXPECT_EQ(seen, (std::vector<uint32_t>{2, 4}));
  ASSERT_TRUE(areas_.GoBottom());
  EXPECT_EQ(areas_.RecNo(), 4u);
  ASSERT_TRUE(areas_.Skip(-1));
  EXPECT_EQ(areas_.RecNo(), 2u);
  ASSERT_TRUE(areas_.Skip(-1));
  EXPECT_TRUE(areas_.Bof());
  EXPECT_EQ(areas_.RecNo(), 2u);
  ASSERT_TRUE(areas_.SetFilter([](const WorkArea&) { return false; }));
  ASSERT_TRUE(areas_.GoTop());
  EXPECT_TRUE(areas_.Eof());
  EXPECT_TRUE(areas_.Bof());
}

TEST_F(WorkAreasTest, FieldInformationAndTexts) {
  Fill({"x"});
  WorkArea& area = areas_.CurrentArea();
  area.Layout().SetReal(area.Block(), 2, 3.5);
  area.Layout().SetInteger(area.Block(), 3, -42);
  area.Layout().SetLogical(area.Block(), 4, true);
  area.Layout().SetText(area.Block(), 5, "29.02.2024");
  ASSERT_TRUE(areas_.Replace());
  EXPECT_EQ(areas_.SField(2), "    3,50");
  EXPECT_EQ(areas_.SField(3), "  -42");
  EXPECT_EQ(areas_.SField(4), "Y");
  EXPECT_EQ(areas_.SField(5), "29.02.2024");
  EXPECT_EQ(areas_.FieldNo(" name"), 1);
  EXPECT_EQ(areas_.FieldNo("Qty"), 3);
  EXPECT_EQ(areas_.FieldNo("none"), 0);
  EXPECT_EQ(areas_.FieldCount(), 5);
  EXPECT_EQ(areas_.Field(2), "PRICE");
  EXPECT_EQ(areas_.FieldType(4), 'L');
  EXPECT_EQ(areas_.FieldLen(2), 8);
  EXPECT_EQ(areas_.FieldDec(2), 2);
  EXPECT_EQ(areas_.RecSize(), 33u);
  engine_.settings.decimalSeparator = '.';
  EXPECT_EQ(areas_.SField(2), "    3.50");
}

TEST_F(WorkAreasTest, SharedTablesNeedLocksToChangeRecords) {
  Fill({"a", "b"});
  ASSERT_TRUE(areas_.CloseArea());
  ASSERT_TRUE(areas_.Use(File("t")));
  std::string text = ExpectError(code::kAccessDenied, [&] { areas_.Append(); });
  EXPECT_NE(text.find(Oem("Datei muß gesperrt sein zum Anhängen: ")), std::string::npos);
  EXPECT_NE(text.find("[APPEND]"), std::string::npos);
  text = ExpectError(code::kRecordNotLocked, [&] { areas_.Replace(); });
  EXPECT_NE(text.find("Record #1 in T [REPLACE]"), std::string::npos);
  text = ExpectError(code::kRecordNotLocked, [&] { areas_.DeleteRec(); });
  EXPECT_NE(text.find("T Datensatz nicht gesperrt [DeleteRec]"), std::string::npos);

  ASSERT_TRUE(areas_.RLock());
  EXPECT_TRUE(areas_.IsLocked());
  WorkArea& area = areas_.CurrentArea();
  area.Layout().SetText(area.Block(), 1, "changed");
  EXPECT_TRUE(areas_.Replace());
  EXPECT_TRUE(areas_.Unlock());
  ASSERT_TRUE(areas_.ALock());
  AppendRow("c", 9);
  EXPECT_TRUE(areas_.Unlock());
  EXPECT_EQ(areas_.RecCount(), 3u);
  ASSERT_TRUE(areas_.Go(1));
  EXPECT_EQ(Name(), "changed   ");

  ASSERT_TRUE(areas_.GoBottom());
  ASSERT_TRUE(areas_.Skip(1));
  ASSERT_TRUE(areas_.FLock());
  text = ExpectError(code::kOutOfRange, [&] { areas_.Replace(); });
  EXPECT_NE(text.find("Datenbank \"T\" bei EOF angelangt. [REPLACE]"), std::string::npos);
}

TEST_F(WorkAreasTest, SearchLocateContinueCountSum) {
  Fill({"Mueller", "Maier", "Schmidt", "mueller"});
  EXPECT_TRUE(areas_.Search(1, "Mu"));
  EXPECT_EQ(areas_.RecNo(), 1u);
  EXPECT_TRUE(areas_.Search(1, "mueller", SearchOptions::Parse("NOCASE EXACT")));
  EXPECT_EQ(areas_.RecNo(), 1u);
  EXPECT_TRUE(areas_.Search(1, "mueller", SearchOptions::Parse("EXACT")));
  EXPECT_EQ(areas_.RecNo(), 4u);
  EXPECT_TRUE(areas_.Search(1, "mid", SearchOptions::Parse("CONTAINED")));
  EXPECT_EQ(areas_.RecNo(), 3u);
  EXPECT_FALSE(areas_.Search(1, "Mue", SearchOptions::Parse("EXACT")));
  EXPECT_TRUE(areas_.Eof());
  EXPECT_TRUE(areas_.Search(2, "3,00", SearchOptions::Parse("CONTAINED")));
  EXPECT_EQ(areas_.RecNo(), 3u);

  const RecordFilter cheap = [](const WorkArea& area) { return area.Real(2) < 3.5; };
  ASSERT_TRUE(areas_.Locate(cheap));
  EXPECT_EQ(areas_.RecNo(), 1u);
  ASSERT_TRUE(areas_.Continue());
  EXPECT_EQ(areas_.RecNo(), 2u);
  ASSERT_TRUE(areas_.Continue());
  EXPECT_EQ(areas_.RecNo(), 3u);
  EXPECT_FALSE(areas_.Continue());
  EXPECT_TRUE(areas_.Eof());
  EXPECT_EQ(areas_.Count(cheap), 3u);
  EXPECT_EQ(areas_.Sum(2), 10.0);
}

}  // namespace
}  // namespace vrk1::dbf

namespace vrk1::dbf {
namespace {

// An index in reverse record order that records its upkeep calls.
class ReverseIndex final : public AreaIndex {
 public:
  explicit ReverseIndex(std::vector<std::string>& log) : log_(&log) {}
  uint32_t First(WorkArea& area) override { return area.Table().RecordCount(); }
  uint32_t Last(WorkArea& area) override { return area.Table().RecordCount() > 0 ? 1 : 0; }
  uint32_t Next(WorkArea&, uint32_t record) override { return record - 1; }
  uint32_t Prior(WorkArea& area, uint32_t record) override {
    return record < area.Table().RecordCount() ? record + 1 : 0;
  }
  bool RemoveKey(WorkArea& area, uint32_t record) override {
    log_->push_back("-" + std::to_string(record) + area.Text(1).substr(0, 1));
    return true;
  }
  bool InsertKey(WorkArea& area, uint32_t record) override {
    log_->push_back("+" + std::to_string(record) + area.Text(1).substr(0, 1));
    return true;
  }
  bool Rebuild(WorkArea&) override {
    log_->push_back("rebuild");
    return true;
  }

 private:
  std::vector<std::string>* log_;
};

TEST_F(WorkAreasTest, MovementFollowsTheControllingIndexAndKeepsItsKeys) {
  Fill({"a", "b", "c"});
  WorkArea& area = areas_.CurrentArea();
  std::vector<std::string> log;
  area.Indexes().push_back(std::make_unique<ReverseIndex>(log));
  area.SetControllingIndex(area.Indexes().back().get());
  ASSERT_TRUE(areas_.GoTop());
  EXPECT_EQ(areas_.RecNo(), 3u);
  ASSERT_TRUE(areas_.Skip(1));
  EXPECT_EQ(areas_.RecNo(), 2u);
  ASSERT_TRUE(areas_.GoBottom());
  EXPECT_EQ(areas_.RecNo(), 1u);
  ASSERT_TRUE(areas_.Skip(1));
  EXPECT_TRUE(areas_.Eof());
  ASSERT_TRUE(areas_.Skip(-1));
  EXPECT_EQ(areas_.RecNo(), 1u);

  area.Layout().SetText(area.Block(), 1, "z");
  ASSERT_TRUE(areas_.Replace());  // the stored key leaves, the new one comes in
  AppendRow("d", 4);
  ASSERT_TRUE(areas_.Go(2));
  ASSERT_TRUE(areas_.DeleteRec());
  ASSERT_TRUE(areas_.Pack());
  EXPECT_EQ(log, (std::vector<std::string>{"-1a", "+1z", "+4d", "rebuild"}));
}

class CountingPopups final : public PopupFactory {
 public:
  class Popup final : public MessagePopup {
   public:
    explicit Popup(int& steps) : steps_(&steps) {}
    void SetText(const std::string&) override { ++*steps_; }

   private:
    int* steps_;
  };
  std::unique_ptr<MessagePopup> ShowMessage(const std::string& caption,
                                            const std::string&) override {
    captions.push_back(caption);
    return std::make_unique<Popup>(steps);
  }
  std::vector<std::string> captions;
  int steps = 0;
};

// Appends to a table near dBASE's 2 GB (a sparse file, see FillToTheLimit).
class TableSizeLimitTest : public testing::EngineTest {
 protected:
  WorkAreas areas_{engine_};
};

TEST_F(TableSizeLimitTest, AppendsThatWouldPassTwoGigabytesAreRefusedBeforeAnyWrite) {
  // The source of "Append dbf": three records, one of them deleted, so two are coming.
  ASSERT_TRUE(TableFile::Create(engine_, File("source.dbf"), {{"QUELLE", 'C', 254, 0}}));
  {
    std::optional<TableFile> source = TableFile::Open(engine_, File("source.dbf"), {true});
    ASSERT_TRUE(source);
    for (const char* text : {"DIN EN 10083", "geloescht", "eigene Messung"}) {
      RecordValues values;
      values.fields.resize(1);
      values.fields[0].text = text;
      source->Pack(values);
      ASSERT_TRUE(source->AppendRecord());
    }
    ASSERT_TRUE(source->WriteDeletionFlag(2, true));
    ASSERT_TRUE(source->Close());
  }
  // Three records of "Append Delimited", between blank lines.
  std::ofstream(File("in.txt"), std::ios::binary) << "\"a\"\r\n\r\n\"b\"\r\n\"c\"\r\n\x1A";
  struct Case {
    const char* what;
    uint64_t room;     // records below the limit
    int64_t appended;  // -1: refused
    std::function<int64_t()> append;
  };
  const Case cases[] = {
      {"one record, no room", 0, -1, [&] { return areas_.Append() ? 1 : -1; }},
      {"one record, room for it", 1, 1, [&] { return areas_.Append() ? 1 : -1; }},
      {"a table of two records, room for one", 1, -1,
       [&] { return areas_.AppendFrom(File("source.dbf"), false); }},
      {"a table of two records, room for them", 2, 2,
       [&] { return areas_.AppendFrom(File("source.dbf"), false); }},
      {"three lines, room for two", 2, -1,
       [&] { return areas_.AppendFromDelimited(File("in.txt"), false); }},
      {"three lines, room for them", 3, 3,
       [&] { return areas_.AppendFromDelimited(File("in.txt"), false); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "big" + std::to_string(++n) + ".dbf";
    ASSERT_TRUE(TableFile::Create(engine_, File(name), {{"QUELLE", 'C', 254, 0}}));
    testing::FillToTheLimit(File(name), c.room);
    const auto before = testing::SizeAndCount(File(name));
    ASSERT_TRUE(areas_.Select(1));
    ASSERT_TRUE(areas_.Use(File(name) + " EXCLUSIVE"));
    if (c.appended < 0) {
      const std::string message = ExpectError(212, [&] { (void)c.append(); });
      EXPECT_NE(message.find(File(name)), std::string::npos) << message;
      EXPECT_NE(message.find(Oem("höchstens 2147483647 Bytes")), std::string::npos) << message;
      EXPECT_NE(message.find(Oem("Nichts angefügt")), std::string::npos) << message;
      ASSERT_TRUE(areas_.CloseArea());
      EXPECT_EQ(testing::SizeAndCount(File(name)), before) << "nothing written";
    } else {
      EXPECT_EQ(c.append(), c.appended);
      ASSERT_TRUE(areas_.CloseArea());
      EXPECT_EQ(testing::SizeAndCount(File(name)).second, before.second + c.appended);
      EXPECT_LE(testing::SizeAndCount(File(name)).first, kMaxTableFileBytes);
    }
  }
}

TEST(WorkAreasDelimitedTest, BlankLeadingFieldsKeepTheirCommas) {
  testing::TempFolder dir;
  ErrorReporter errors;
  errors.SetRaise(true);
  EngineContext engine(errors);
  WorkAreas areas(engine);
  ASSERT_TRUE(TableFile::Create(engine, dir / "t",
                                {{"BORN", 'D', 8, 0}, {"QTY", 'N', 5, 0}, {"NAME", 'C', 8, 0}}));
  // A blank date leads the second and third lines; a blank number is read as 0.
  std::ofstream(dir / "in.txt", std::ios::binary) << "20240229,3,\"a\"\r\n,,\"b\"\r\n,7,\"\"\r\n";
  ASSERT_TRUE(areas.Use((dir / "t") + " EXCLUSIVE"));
  EXPECT_EQ(areas.AppendFromDelimited(dir / "in.txt", false), 3);
  EXPECT_EQ(areas.CopyToDelimited(dir / "out.txt", false), 3);
  std::ifstream in(dir / "out.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "20240229,3,\"a\"\r\n,0,\"b\"\r\n,7,\"\"\r\n");
}

TEST(WorkAreasProgressTest, BulkCopiesShowProgressWhenAsked) {
  testing::TempFolder dir;
  ErrorReporter errors;
  errors.SetRaise(true);
  CountingPopups popups;
  EngineContext engine(errors, &popups);
  WorkAreas areas(engine);
  ASSERT_TRUE(TableFile::Create(engine, dir / "t", {{"NAME", 'C', 8, 0}}));
  {
    std::ofstream text(dir / "in.txt");
    text << "\"one\"\r\n\"two\"\r\n\x1A";
  }
  ASSERT_TRUE(areas.Use((dir / "t") + " EXCLUSIVE"));
  EXPECT_EQ(areas.AppendFromDelimited(dir / "in.txt", true), 2);
  EXPECT_EQ(areas.CopyToDelimited(dir / "out.txt", false), 2);
  EXPECT_EQ(popups.captions, std::vector<std::string>{"Appending..."});
  EXPECT_EQ(popups.steps, 2);
  EXPECT_EQ(areas.RecCount(), 2u);
  const std::string recall = [&] {
    try {
      areas.GoBottom();
      areas.Skip(1);
      areas.RecallRec();
    } catch (const ERodizError& error) {
      return std::string(error.what());
    }
    return std::string();
  }();
  EXPECT_NE(recall.find("T at EOF [RecallRec]"), std::string::npos);
}

}  // namespace
}  // namespace vrk1::dbf
