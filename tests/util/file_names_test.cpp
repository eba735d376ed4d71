/*
 * Checks that names held in OEM bytes are stored on disk under their UTF-8 form and come back as
 * OEM, and that characters without an OEM counterpart become question marks.
 */
#include "util/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/io_result.h"
#include "util/platform/directory.h"
#include "util/platform/file_io.h"

namespace vrk1 {
namespace {

TEST(FileNamesTest, OemNamesAreUtf8OnDiskAndComeBackAsOem) {
  vrk1::testing::TempFolder folder;
  const std::string oemName = folder / Oem("Maße_Prüfung.vrk");
  ASSERT_EQ(platform::ReplaceFile(oemName, "Inhalt"), kIoOk);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / u8"Maße_Prüfung.vrk"));
  EXPECT_EQ(platform::ReadWholeFile(oemName), "Inhalt");
  // FileSystemName and NameFromFileSystem undo each other for names that convert without loss.
  EXPECT_EQ(NameFromFileSystem(FileSystemName(oemName)), oemName);
  // A name the program reads from the disk is OEM again: the listing matches it.
  EXPECT_EQ(platform::DeleteMatching(folder.String(), Oem("Maße*.vrk")).deleted, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / u8"Maße_Prüfung.vrk"));
}

TEST(FileNamesTest, CharactersWithoutAnOemCounterpartBecomeQuestionMarks) {
  EXPECT_EQ(NameFromFileSystem("/tmp/\xE2\x82\xAC_\xC3\xA4"), "/tmp/?_" + Oem("ä"));  // "€_ä"
  // Pure ASCII passes through both directions unchanged.
  EXPECT_EQ(FileSystemName("/plain/ascii.dbf"), "/plain/ascii.dbf");
}

}  // namespace
}  // namespace vrk1
