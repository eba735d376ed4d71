#include "util/platform/file_system_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/directory.h"
#include "util/platform/file_io.h"
#include "util/platform/io_result.h"

namespace vrk1::platform {
namespace {

TEST(FileNamesTest, OemNamesAreUtf8OnDiskAndComeBackAsOem) {
  vrk1::testing::TempFolder folder;
  const std::string oemName = folder / Oem("Maße_Prüfung.vrk");
  ASSERT_EQ(ReplaceFile(oemName, "Inhalt"), kIoOk);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / u8"Maße_Prüfung.vrk"));
  EXPECT_EQ(ReadWholeFile(oemName), "Inhalt");
  EXPECT_EQ(NameFromFileSystem(FileSystemName(oemName)), oemName);
  // A name the program reads from the disk is OEM again: the listing matches it.
  EXPECT_EQ(DeleteMatching(folder.String(), Oem("Maße*.vrk")).deleted, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / u8"Maße_Prüfung.vrk"));
}

TEST(FileNamesTest, CharactersWithoutAnOemCounterpartBecomeQuestionMarks) {
  EXPECT_EQ(NameFromFileSystem("/tmp/\xE2\x82\xAC_\xC3\xA4"), "/tmp/?_" + Oem("ä"));  // "€_ä"
  EXPECT_EQ(FileSystemName("/plain/ascii.dbf"), "/plain/ascii.dbf");
}

}  // namespace
}  // namespace vrk1::platform
