#include "util/remarks_list.h"

#include <gtest/gtest.h>

#include <string>

namespace vrk1 {
namespace {

TEST(RemarksListTest, SameRemarkTwiceIsListedOnce) {
  RemarksList list;
  list.Add("Re = 0 !");
  list.Add("Re = 0 !");
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.At(1), "Re = 0 !");
}

TEST(RemarksListTest, TwelveRemarksKeepTheFirstEleven) {
  RemarksList list;
  for (int i = 1; i <= 12; ++i) list.Add("Meldung " + std::to_string(i));
  EXPECT_EQ(list.Count(), 11);
  EXPECT_EQ(list.At(11), "Meldung 11");
  EXPECT_EQ(list.At(12), "");
  EXPECT_EQ(list.At(0), "");
}

TEST(RemarksListTest, TextsAreCutTo36CharactersAndComparedCut) {
  RemarksList list;
  const std::string long1 = std::string(36, 'x') + "eins";
  const std::string long2 = std::string(36, 'x') + "zwei";
  list.Add(long1);
  list.Add(long2);  // equal in its first 36 characters
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.At(1), std::string(36, 'x'));
}

TEST(RemarksListTest, ClearEmptiesTheList) {
  RemarksList list;
  list.Add("a");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  list.Add("b");
  EXPECT_EQ(list.At(1), "b");
}

}  // namespace
}  // namespace vrk1
