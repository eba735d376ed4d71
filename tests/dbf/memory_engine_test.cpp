// The engine given a file system in memory: tables, memo files, indexes and their
// semaphores, locks and packing all happen there, and nothing reaches the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "dbf/engine_errors.h"
#include "dbf/engine_files.h"
#include "dbf/engine_settings.h"
#include "dbf/table_file.h"
#include "dbf/work_area_index.h"
#include "dbf/work_areas.h"
#include "util/platform/memory_file_system.h"

namespace vrk1::dbf {
namespace {

TEST(MemoryEngine, TablesAndIndexesLiveInTheGivenFileSystem) {
  platform::MemoryFileSystem files;
  files.PutFolder("/db");
  ErrorReporter errors;
  errors.SetRaise(true);
  EngineContext engine(errors, nullptr, &files);
  ASSERT_TRUE(TableFile::Create(engine, "/db/LAGER", {{"NAME", 'C', 8, 0}, {"NOTE", 'M', 10, 0}}));
  WorkAreas areas{engine};
  ASSERT_TRUE(areas.Select(1));
  ASSERT_TRUE(areas.Use("/db/lager"));  // found ignoring case, opened shared
  ASSERT_TRUE(areas.FLock());           // appending to a shared table wants its lock
  for (const char* name : {"Zange", "Bohrer", "Meissel"}) {
    WorkArea& area = areas.CurrentArea();
    ASSERT_TRUE(areas.ClearRecord());
    area.Layout().SetText(area.Block(), 1, name);
    ASSERT_TRUE(areas.Append());
  }
  ASSERT_TRUE(IndexOn(areas, "NAME", "/db/name.ndx"));
  ASSERT_TRUE(areas.GoTop());
  EXPECT_EQ(areas.CurrentArea().Text(1), "Bohrer  ");
  ASSERT_TRUE(Find(areas, "Zan"));
  EXPECT_EQ(areas.CurrentArea().Text(1), "Zange   ");

  std::vector<platform::DirectoryEntry> entries;
  ASSERT_EQ(files.List("/db", &entries), 0);
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"LAGER.dbf", "LAGER.dbt", "name.ndx", "name.ndx.sem"}));
  EXPECT_FALSE(std::filesystem::exists("/db"));

  // A file the engine does not find is reported as on the disk.
  EXPECT_THROW(areas.Use("/db/fehlt"), ERodizError);
  EXPECT_EQ(errors.LastError(), 2);
}

TEST(MemoryEngine, ScratchFilesStayInTheGivenFileSystem) {
  platform::MemoryFileSystem files;
  files.PutFolder("/tmp");
  ErrorReporter errors;
  errors.SetRaise(true);
  EngineContext engine(errors, nullptr, &files);
  engine.settings.indexSortMemory = 0;  // every sorted run goes to the temporary file
  ASSERT_TRUE(TableFile::Create(engine, "/tmp/T", {{"NAME", 'C', 8, 0}}));
  WorkAreas areas{engine};
  ASSERT_TRUE(areas.Select(1));
  ASSERT_TRUE(areas.Use("/tmp/T"));
  ASSERT_TRUE(areas.FLock());
  for (const char* name : {"b", "c", "a"}) {
    ASSERT_TRUE(areas.ClearRecord());
    areas.CurrentArea().Layout().SetText(areas.CurrentArea().Block(), 1, name);
    ASSERT_TRUE(areas.Append());
  }
  ASSERT_TRUE(IndexOn(areas, "NAME", "/tmp/name.ndx"));
  ASSERT_TRUE(areas.GoTop());
  EXPECT_EQ(areas.CurrentArea().Text(1), "a       ");

  const std::optional<std::string> name = UniqueFilename(engine, "/tmp", "$", ".dx$");
  ASSERT_TRUE(name);
  EXPECT_TRUE(files.Exists(*name));
  EXPECT_FALSE(std::filesystem::exists(*name));
  EXPECT_EQ(files.Remove(*name), 0);
  EXPECT_FALSE(files.Exists(*name));
  EXPECT_THROW((void)UniqueFilename(engine, "/nowhere"), ERodizError);
  EXPECT_EQ(errors.LastError(), 2);
}

}  // namespace
}  // namespace vrk1::dbf
