// What the empty main window says to do first: the menu's own words for opening a project
// (the demo's folder named), choosing a material and then a diagram, in German or English.
#include "app/start_hint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace vrk1 {
namespace {

TEST(StartHint, NamesTheMenuWordsOfTheLanguageAndTheDemoFolder) {
  MenuCaptions captions;
  LoadCommonCaptions(captions, menu_language::kGerman);
  LoadProgramCaptions(captions, menu_language::kGerman);
  const std::string german = StartHint(captions, menu_language::kGerman, "/usr/share/vrk1/demo");
  for (const char* words :
       {"Datei \xe2\x86\x92 \xc3\x96"
        "ffnen",
        "welle.vrk (/usr/share/vrk1/demo)", "Bearbeiten \xe2\x86\x92 Auswahl Werkstoff+Typ",
        "Bearbeiten \xe2\x86\x92 Spannung", "F1"}) {
    EXPECT_NE(german.find(words), std::string::npos) << words;
  }
  EXPECT_EQ(german.find('&'), std::string::npos);

  LoadCommonCaptions(captions, menu_language::kEnglish);
  LoadProgramCaptions(captions, menu_language::kEnglish);
  const std::string english = StartHint(captions, menu_language::kEnglish, "");
  for (const char* words : {"File \xe2\x86\x92 Open", "Edit \xe2\x86\x92 Select Type and Material",
                            "the demo project welle.vrk\n"}) {
    EXPECT_NE(english.find(words), std::string::npos) << words;
  }
}

TEST(StartHint, TheDemoLiesInTheDataFolderOfACheckout) {
  testing::TempFolder folder;
  EXPECT_EQ(DemoFolder(folder.String(), folder.String()), "");
  std::ofstream(folder / "welle.vrk") << "";
  EXPECT_EQ(DemoFolder(folder.String(), folder.String()), folder.String());
}

}  // namespace
}  // namespace vrk1
