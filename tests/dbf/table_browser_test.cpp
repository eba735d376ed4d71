// The table browser's core: positioning, the lock-and-write commands, Find with its
// second attempt, the three search variants, and the HTML export.
#include "dbf/table_browser.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dbf/table_html.h"
#include "dbf/test_support.h"
#include "util/code_pages.h"

namespace vrk1::dbf {
namespace {

using testing::VisibleRecords;

class TableBrowserTest : public testing::EngineTest {
 protected:
  // A table of keys with a number and a logical field.
  void Make(std::initializer_list<const char*> keys) {
    ASSERT_TRUE(TableFile::Create(engine_, File("keys.dbf"),
                                  {{"KEY", 'C', 10, 0}, {"NUM", 'N', 6, 2}, {"OK", 'L', 1, 0}}));
    browser_.OpenTable(File("keys.dbf"));
    for (const char* key : keys) Append(key);
    browser_.GoTop();
  }
  void Append(const std::string& key) {
    browser_.ClearRecord();
    browser_.SetFieldText(1, key);
    browser_.SetFieldFloat(2, browser_.RecCount() + 1);
    browser_.SetFieldBool(3, true);
    ASSERT_TRUE(browser_.AppendWithLock());
  }
  std::string Key() { return browser_.FieldText(1); }

  WorkAreas areas_{engine_};
  TableBrowser browser_{areas_};
};

TEST(SearchVariants, InsertOrRemoveTheBlankAtTheFirstDigitChange) {
  struct Case {
    const char* text;
    std::optional<std::string> second;
    std::optional<std::string> third;
  };
  const Case cases[] = {
      {"M8", "M 8", std::nullopt},           {"M 8", std::nullopt, "M8"},
      {"12AB", "12 AB", std::nullopt},       {"X5CrNi18-10", "X 5CrNi18-10", std::nullopt},
      {"AB CD", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt}};
  for (const Case& c : cases) {
    const auto variants = SearchVariants(c.text);
    EXPECT_EQ(variants[0], std::string(c.text));
    EXPECT_EQ(variants[1], c.second) << c.text;
    EXPECT_EQ(variants[2], c.third) << c.text;
  }
}

TEST_F(TableBrowserTest, SearchFindsTheOtherSpellingThroughItsVariants) {
  Make({"Schraube", "M8x1", "M10", "M 8"});
  ASSERT_TRUE(browser_.Search(1, "M8"));  // as typed first: "M8x1"
  EXPECT_EQ(browser_.RecNo(), 2u);
  ASSERT_TRUE(browser_.SearchNext(1));  // then "M 8", from the current record on
  EXPECT_EQ(browser_.RecNo(), 4u);
  EXPECT_FALSE(browser_.SearchNext(1));
  EXPECT_EQ(browser_.RecNo(), 4u);  // unchanged when exhausted

  ASSERT_TRUE(browser_.Search(1, "M 10"));  // "M10" through the third variant
  EXPECT_EQ(browser_.RecNo(), 3u);
  browser_.Go(1);
  EXPECT_FALSE(browser_.Search(1, "Mutter"));
  EXPECT_EQ(browser_.RecNo(), 1u);
}

// Searching the column the order is built on seeks in the index; any other order walks
// the records. Both must stop on the same record: from the top and from every record,
// over umlauts, leading blanks, a control character, a deleted and a filtered record.
TEST_F(TableBrowserTest, SearchInTheIndexedColumnFindsWhatTheWalkFinds) {
  Make({});
  for (const char* key : {"Müller", "Mueller", "  Müll", "Maß", "", "Müller", "Zoo", "Müller", " M",
                          "\x01Müll", "Ärger", "M"}) {
    Append(Utf8ToCp1252(key));
  }
  browser_.Go(6);
  ASSERT_TRUE(browser_.DeleteWithLock());
  browser_.Dataset().SetHideDeletedRecs(true);
  ASSERT_TRUE(browser_.BuildIndex("LEFT(KEY,10)", File("walked.ndx")));
  ASSERT_TRUE(browser_.BuildIndex("KEY", File("key.ndx")));
  std::vector<std::string> texts;
  for (const char* text : {"Mü", "Müller", "M", "Ä", "Maß", "Mul", "Zz", "A", "Müllerin",
                           "Müller Hans", " M", "Z", "\x01"}) {
    texts.push_back(Utf8ToCp1252(text));
  }
  // Where every search ends (0: not found, the position unchanged).
  const auto searches = [&](const std::string& index) {
    EXPECT_TRUE(browser_.OpenIndex(File(index)));
    std::vector<uint32_t> order;
    for (browser_.GoTop(); !browser_.Eof(); browser_.Skip(1)) order.push_back(browser_.RecNo());
    std::vector<uint32_t> found;
    for (const std::string& text : texts) {
      browser_.GoTop();
      found.push_back(browser_.SearchField(1, text, true) ? browser_.RecNo() : 0);
      for (const uint32_t record : order) {
        browser_.Go(record);
        const bool hit = browser_.SearchField(1, text, false);
        EXPECT_TRUE(hit || browser_.RecNo() == record);
        found.push_back(hit ? browser_.RecNo() : 0);
      }
    }
    return found;
  };
  for (const char* filter : {"", "NUM <> 8"}) {
    browser_.SetFilter(filter);
    const std::vector<uint32_t> sought = searches("key.ndx");
    EXPECT_EQ(sought, searches("walked.ndx")) << filter;
    // Leading blanks sort first: "Mü" from the top is "  Müll".
    EXPECT_EQ(sought[0], 3u) << filter;
  }
  browser_.SetFilter("");
  ASSERT_TRUE(browser_.OpenIndex(File("key.ndx")));
  ASSERT_TRUE(browser_.Search(1, Utf8ToCp1252("Müller")));
  EXPECT_EQ(browser_.RecNo(), 1u);
  ASSERT_TRUE(browser_.SearchNext(1));
  EXPECT_EQ(browser_.RecNo(), 8u);  // the deleted one between is passed over
  EXPECT_FALSE(browser_.SearchNext(1));
  EXPECT_EQ(browser_.RecNo(), 8u);
}

// The rows of a pick list come from the index's leaves and the deletion marks alone; they
// must be the records a walk through the dataset visits, over several tree levels.
TEST_F(TableBrowserTest, VisibleRecordsAreTheRecordsTheWalkVisits) {
  Make({});
  for (int n = 0; n < 700; ++n) Append(std::to_string((n * 7919) % 1000));
  for (const int64_t deleted : {1, 2, 350, 700}) {
    browser_.Go(deleted);
    ASSERT_TRUE(browser_.DeleteWithLock());
  }
  browser_.Dataset().SetHideDeletedRecs(true);
  const auto walked = [&] {
    std::vector<uint32_t> records;
    for (browser_.GoTop(); !browser_.Eof(); browser_.Skip(1)) records.push_back(browser_.RecNo());
    return records;
  };
  EXPECT_EQ(VisibleRecords(browser_).size(), 696u);  // record order
  EXPECT_EQ(VisibleRecords(browser_), walked());
  ASSERT_TRUE(browser_.BuildIndex("KEY", File("key.ndx")));
  const std::vector<uint32_t> ordered = VisibleRecords(browser_);
  EXPECT_EQ(browser_.RecNo(), ordered.front());  // the first row is current afterwards
  EXPECT_EQ(ordered, walked());
  browser_.SetFilter("NUM > 600");
  EXPECT_EQ(VisibleRecords(browser_), walked());
  browser_.SetFilter("");
  browser_.Dataset().SetHideDeletedRecs(false);
  EXPECT_EQ(VisibleRecords(browser_).size(), 700u);
}

// In record order the deletion marks are read a stretch of 4096 records at a time: marks at
// the ends of the stretches count as the ones between.
TEST_F(TableBrowserTest, VisibleRecordsInRecordOrderSkipTheDeleted) {
  Make({});
  for (int n = 0; n < 9000; ++n) Append(std::to_string(n % 1000));
  for (const int64_t deleted : {1, 4096, 4097, 8192, 8193, 9000}) {
    browser_.Go(deleted);
    ASSERT_TRUE(browser_.DeleteWithLock());
  }
  browser_.Dataset().SetHideDeletedRecs(true);
  std::vector<uint32_t> walked;
  for (browser_.GoTop(); !browser_.Eof(); browser_.Skip(1)) walked.push_back(browser_.RecNo());
  EXPECT_EQ(walked.size(), 8994u);
  EXPECT_EQ(VisibleRecords(browser_), walked);
}

// A window over a large table reads stretches of the order: joined, they are the full
// read, in every order, with deleted and filtered records hidden, from any record on,
// visible or not.
TEST_F(TableBrowserTest, StretchesOfTheOrderAreSlicesOfTheFullRead) {
  Make({});
  for (int n = 0; n < 300; ++n) Append(std::to_string((n * 7919) % 100));  // duplicate keys
  for (const int64_t deleted : {1, 2, 150, 299, 300}) {
    browser_.Go(deleted);
    ASSERT_TRUE(browser_.DeleteWithLock());
  }
  browser_.Dataset().SetHideDeletedRecs(true);
  struct Order {
    const char* index;  // nothing: record order
    const char* filter;
  };
  int built = 0;
  for (const Order& order : {Order{nullptr, ""}, Order{"KEY", ""}, Order{"KEY", "NUM > 100"},
                             Order{"-NUM", "NUM < 250"}}) {
    SCOPED_TRACE(std::string(order.index ? order.index : "record order") + " " + order.filter);
    if (order.index) {
      const std::string file = File("order" + std::to_string(++built) + ".ndx");
      ASSERT_TRUE(browser_.BuildIndex(order.index, file));
    }
    browser_.SetFilter(order.filter);
    const std::vector<uint32_t> full = VisibleRecords(browser_);
    ASSERT_GT(full.size(), 40u);
    // From the top and up to the end, whole and in pieces.
    EXPECT_EQ(browser_.VisibleAfter(0, 1000), full);
    EXPECT_EQ(browser_.VisibleBefore(0, 1000), full);
    std::vector<uint32_t> pieces = browser_.VisibleAfter(0, 7);
    while (pieces.size() < full.size()) {
      const std::vector<uint32_t> next = browser_.VisibleAfter(pieces.back(), 7);
      ASSERT_FALSE(next.empty());
      pieces.insert(pieces.end(), next.begin(), next.end());
    }
    EXPECT_EQ(pieces, full);
    EXPECT_TRUE(browser_.VisibleAfter(full.back(), 5).empty());
    EXPECT_TRUE(browser_.VisibleBefore(full.front(), 5).empty());
    EXPECT_EQ(browser_.VisibleBefore(0, 3), std::vector<uint32_t>(full.end() - 3, full.end()));
    // Around every record, hidden ones included: what comes before and after it.
    for (uint32_t record = 1; record <= browser_.RecCount(); ++record) {
      const auto at = std::find(full.begin(), full.end(), record);
      std::vector<uint32_t> before = browser_.VisibleBefore(record, 1000);
      std::vector<uint32_t> after = browser_.VisibleAfter(record, 1000);
      if (at != full.end()) {
        EXPECT_EQ(before, std::vector<uint32_t>(full.begin(), at)) << record;
        EXPECT_EQ(after, std::vector<uint32_t>(at + 1, full.end())) << record;
      } else {
        // A hidden record has its place too: the stretches meet without a gap.
        before.insert(before.end(), after.begin(), after.end());
        EXPECT_EQ(before, full) << record;
      }
    }
  }
}

TEST_F(TableBrowserTest, FindTriesCommasForPoints) {
  Make({"1,5", "A10", "A1"});
  ASSERT_TRUE(browser_.BuildIndex("key", File("keys.ndx")));
  ASSERT_TRUE(browser_.OpenIndex(File("keys.ndx")));
  EXPECT_TRUE(browser_.Find("1.5"));
  EXPECT_TRUE(browser_.LastFound());
  EXPECT_EQ(Key(), "1,5       ");
  EXPECT_TRUE(browser_.Find("A1        "));
  EXPECT_EQ(browser_.RecNo(), 3u);
  EXPECT_FALSE(browser_.Find("B"));
  EXPECT_FALSE(browser_.LastFound());
  EXPECT_TRUE(browser_.Eof());
}

TEST_F(TableBrowserTest, FilterShowsOnlyTheMatchingRecords) {
  Make({"a", "b", "c"});
  browser_.SetFilter("NUM >= 2");
  std::vector<std::string> keys;
  for (browser_.GoTop(); !browser_.Eof(); browser_.Skip(1)) keys.push_back(Key());
  EXPECT_EQ(keys, (std::vector<std::string>{"b         ", "c         "}));
  browser_.SetFilter("");
  browser_.GoTop();
  EXPECT_EQ(Key(), "a         ");
}

TEST_F(TableBrowserTest, GoOutsideTheTableMeansTheFirstRecord) {
  Make({"a", "b", "c"});
  for (const int64_t n : {0, -3, 4, 99}) {
    browser_.Go(n);
    EXPECT_EQ(browser_.RecNo(), 1u) << n;
  }
  browser_.Go(3);
  EXPECT_EQ(Key(), "c         ");
}

TEST_F(TableBrowserTest, WritesUnderALockHeldElsewhereAreRefused) {
  Make({"a", "b"});
  auto other = TableFile::Open(engine_, File("keys.dbf"));
  ASSERT_TRUE(other);
  ASSERT_TRUE(other->RLock(2));
  browser_.Go(2);
  browser_.SetFieldText(1, "changed");
  EXPECT_FALSE(browser_.ReplaceWithLock());
  EXPECT_FALSE(browser_.DeleteWithLock());
  auto appender = TableFile::Open(engine_, File("keys.dbf"));
  ASSERT_TRUE(appender);
  ASSERT_TRUE(appender->ALock());
  EXPECT_FALSE(browser_.AppendWithLock());
  other.reset();
  appender.reset();
  EXPECT_EQ(browser_.RecCount(), 2u);
  browser_.Go(2);
  EXPECT_EQ(Key(), "b         ");
  EXPECT_FALSE(browser_.Deleted());
}

TEST_F(TableBrowserTest, FieldNamesBeyondTheCountAreEmpty) {
  Make({"a"});
  EXPECT_EQ(browser_.FieldCount(), 3);
  EXPECT_EQ(browser_.FieldName(2), "NUM");
  EXPECT_EQ(browser_.FieldName(4), "");
  EXPECT_EQ(browser_.FieldType(3), 'L');
}

TEST_F(TableBrowserTest, HtmlExportHasAHeaderRowAndOneRowPerRecord) {
  Make({"a<b", "\"c\" & d"});
  browser_.Go(2);
  const std::string page =
      TableAsHtml(browser_, "/out/keys.htm", {"VRK1", "12.12.2026", "18:00:00"});
  const std::string expected =
      "<HTML>\r\n"
      "<head><title>keys.dbf</title></head>\r\n"
      "<BODY BGCOLOR=\"C0C0C0\">\r\n"
      "<P><B>VRK1</B></P>\r\n"
      "<P>/out/keys.htm</P>\r\n"
      "<P>12.12.2026 - 18:00:00</P>\r\n"
      "<HR>\r\n"
      "<TABLE BORDER = \"1\" WIDTH= \"100%\">\r\n"
      "<TR><TD><CENTER>KEY</CENTER></TD><TD><CENTER>NUM</CENTER></TD>"
      "<TD><CENTER>OK</CENTER></TD></TR>\r\n"
      "<TR><TD>a&lt;b       </TD><TD>  1,00</TD><TD>Y</TD></TR>\r\n";
  EXPECT_EQ(page.substr(0, expected.size()), expected);
  EXPECT_NE(page.find("<TD>&quot;c&quot; &amp; d   </TD>"), std::string::npos) << page;
  EXPECT_TRUE(page.ends_with("</TABLE>\r\n</BODY>\r\n</HTML>\r\n"));
  EXPECT_EQ(browser_.RecNo(), 2u);
}

}  // namespace
}  // namespace vrk1::dbf

namespace vrk1::dbf {
namespace {

// A scan shows each field as the browser does on that record, whatever its type, in the
// order of the index, and leaves out what the browser would not show.
class RecordScanTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TableFile::Create(engine_, File("mixed.dbf"),
                                  {{"NAME", 'C', 12, 0},
                                   {"COUNT", 'N', 5, 0},
                                   {"PRICE", 'N', 8, 3},
                                   {"BORN", 'D', 8, 0},
                                   {"OK", 'L', 1, 0},
                                   {"NOTE", 'M', 10, 0}}));
    browser_.OpenTable(File("mixed.dbf"));
    const struct {
      const char* name;
      int64_t count;
      double price;
      const char* born;
      bool ok;
      const char* note;
    } rows[] = {{"Welle", 12, 3.5, "03.10.1990", true, "lang"},
                {"Achse ÄÖÜ", -7, 1234.125, "", false, ""},
                {"", 99999, 0.001, "29.02.2000", true, "x"},
                {"Bolzen", 0, -2.75, "31.12.1999", false, ""}};
    for (const auto& row : rows) {
      browser_.ClearRecord();
      browser_.SetFieldText(1, row.name);
      browser_.SetFieldInt(2, row.count);
      browser_.SetFieldFloat(3, row.price);
      browser_.SetFieldText(4, row.born);
      browser_.SetFieldBool(5, row.ok);
      browser_.SetFieldText(6, row.note);
      ASSERT_TRUE(browser_.AppendWithLock());
    }
  }

  // Record number and field texts of every record the scan visits.
  std::vector<std::pair<uint32_t, std::vector<std::string>>> Scanned() {
    std::vector<std::pair<uint32_t, std::vector<std::string>>> seen;
    browser_.ForEachRecord([&seen](const ScannedRecord& record) {
      std::vector<std::string> texts;
      for (int f = 1; f <= record.FieldCount(); ++f) texts.push_back(record.FieldText(f));
      seen.emplace_back(record.RecNo(), texts);
      return true;
    });
    return seen;
  }
  // The same through the browser's own movement.
  std::vector<std::pair<uint32_t, std::vector<std::string>>> Browsed() {
    std::vector<std::pair<uint32_t, std::vector<std::string>>> seen;
    for (browser_.GoTop(); !browser_.Eof(); browser_.Skip(1)) {
      std::vector<std::string> texts;
      for (int f = 1; f <= browser_.FieldCount(); ++f) texts.push_back(browser_.FieldText(f));
      seen.emplace_back(browser_.RecNo(), texts);
    }
    return seen;
  }

  WorkAreas areas_{engine_};
  TableBrowser browser_{areas_};
};

TEST_F(RecordScanTest, ShowsWhatTheBrowserShowsInEveryOrder) {
  const auto inRecordOrder = Scanned();
  ASSERT_EQ(inRecordOrder.size(), 4u);
  EXPECT_EQ(inRecordOrder, Browsed());
  ASSERT_TRUE(browser_.BuildIndex("NAME", File("name.ndx")));
  const auto byName = Scanned();
  EXPECT_EQ(browser_.RecNo(), 3u);      // the first record is current afterwards
  EXPECT_EQ(byName.front().first, 3u);  // the blank name
  EXPECT_EQ(byName, Browsed());
}

TEST_F(RecordScanTest, LeavesOutWhatTheBrowserHides) {
  browser_.Go(2);
  ASSERT_TRUE(browser_.DeleteWithLock());
  browser_.Dataset().SetHideDeletedRecs(true);
  browser_.SetFilter("COUNT <> 0");
  const auto seen = Scanned();
  EXPECT_EQ(seen, Browsed());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, 1u);
  EXPECT_EQ(seen[1].first, 3u);
}

TEST_F(RecordScanTest, StopsWhenTheVisitSaysSo) {
  std::vector<uint32_t> visited;
  const uint32_t count = browser_.ForEachRecord([&visited](const ScannedRecord& record) {
    visited.push_back(record.RecNo());
    return visited.size() < 2;
  });
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(visited, (std::vector<uint32_t>{1, 2}));
}

}  // namespace
}  // namespace vrk1::dbf
