#include "app/recent_files.h"

#include <gtest/gtest.h>

namespace vrk1 {
namespace {

RecentFiles With(std::initializer_list<const char*> newestLast) {
  RecentFiles recent;
  for (const char* path : newestLast) recent.Add(path);
  return recent;
}

TEST(RecentFiles, AddingAnEntryMovesItFirst) {
  RecentFiles recent = With({"/d", "/c", "/b", "/a"});  // entries a b c d
  recent.Add("/C");                                     // equal to entry 3 without case
  EXPECT_EQ(recent.Entries(), (std::array<std::string, 4>{"/C", "/a", "/b", "/d"}));
  recent.Add("/e");
  EXPECT_EQ(recent.Entries(), (std::array<std::string, 4>{"/e", "/C", "/a", "/b"}));
}

TEST(RecentFiles, RemovingClosesTheGap) {
  RecentFiles recent = With({"/d", "/c", "/b", "/a"});
  recent.Remove("/b");
  EXPECT_EQ(recent.Entries(), (std::array<std::string, 4>{"/a", "/c", "/d", ""}));
}

TEST(RecentFiles, FileKeepsEntriesAndEmptyLines) {
  RecentFiles recent = With({"/x/eins.vrk", "/x/zwei.vrk"});
  const std::string text = recent.Format("vrk1", "/daten");
  EXPECT_EQ(text, "vrk1 Session /daten\r\n/x/zwei.vrk\r\n/x/eins.vrk\r\n\r\n\r\n");
  RecentFiles read;
  read.Parse(text);
  EXPECT_EQ(read.Entries(), recent.Entries());
  read.Parse("nur eine Zeile");
  EXPECT_EQ(read.Entries(), (std::array<std::string, 4>{}));
}

TEST(RecentFiles, MenuTextShortensFromFiftyCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"/p/kurz.vrk", "&1 /p/kurz.vrk"},
      {std::string(49 - 8, 'a') + "/abc.vrk", "&1 " + std::string(41, 'a') + "/abc.vrk"},
      {"/" + std::string(40, 'b') + "/cc/dd.vrk", "&1 /.../dd.vrk"},
      {std::string(60, 'x'), "&1 " + std::string(60, 'x')},         // no "/"
      {"/" + std::string(60, 'y'), "&1 /" + std::string(60, 'y')},  // first "/" is the last
  };
  for (const auto& [path, text] : cases) EXPECT_EQ(RecentMenuText(1, path), text) << path;
}

}  // namespace
}  // namespace vrk1
