#include "dbf/engine_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "dbf/test_support.h"

namespace vrk1::dbf {
namespace {

class EngineFilesTest : public testing::EngineTest {};

TEST_F(EngineFilesTest, UniqueFilenamesAreFreshAndClaimed) {
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    const std::optional<std::string> name = UniqueFilename(engine_, dir_.String(), "$", ".dx$");
    ASSERT_TRUE(name);
    EXPECT_TRUE(std::filesystem::exists(*name));
    EXPECT_TRUE(names.insert(*name).second);
  }
  const std::string message =
      ExpectError(2, [&] { (void)UniqueFilename(engine_, File("missing/folder")); });
  EXPECT_NE(message.find("Fehler beim Anfordern des Dateinamens [UniqueFilename]"),
            std::string::npos);
}

TEST_F(EngineFilesTest, PathHelpers) {
  EXPECT_EQ(WithDefaultExtension("dir.x/name", ".dbf"), "dir.x/name.dbf");
  EXPECT_EQ(WithDefaultExtension("dir/name.DBF", ".dbf"), "dir/name.DBF");
  EXPECT_EQ(BaseName("dir/stock.dbf"), "stock");
}

}  // namespace
}  // namespace vrk1::dbf
