#include "help/help_texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace vrk1 {
namespace {

using Lines = std::vector<std::string>;

// A help file of entries with continuation lines, skipped numbers and pictures.
constexpr const char* kFixture =
    "1960\r\n"
    "Text 1960\r\n"
    "1970:abc\r\n"
    "Erste Zeile\r\n"
    "Zweite Zeile\r\n"
    "1975\r\n"
    "Text 1975\r\n"
    "2000\r\n"
    "Zeile 1\r\n"
    "2001\r\n"
    "Zeile 2 mit Nummer\r\n"
    "2003\r\n"
    "falsche Nummer, uebersprungen\r\n"
    "Zeile 4\r\n"
    "2004\r\n"
    "Zeile 5 mit Nummer\r\n"
    "Zeile 6 gehoert nicht mehr dazu\r\n"
    " 120:  bild  \n"
    "1234 Text, der mit Ziffern beginnt\n"
    "3000\n"
    "Text 3000\n"
    "1234\n"
    "Text 1234\n"
    "3005\n";

TEST(HelpEntryTest, EntryRules) {
  const struct {
    int number;
    Lines lines;
    std::string picture;
  } kCases[] = {
      // Two lines, ended by the next number divisible by 5.
      {1970, {"Erste Zeile", "Zweite Zeile"}, "abc"},
      {1975, {"Text 1975"}, kNoPicture},
      // Numbered continuation lines N + i, a wrong number skipped with its text line,
      // and no more than five lines.
      {2000, {"Zeile 1", "Zeile 2 mit Nummer", "Zeile 4", "Zeile 5 mit Nummer"}, kNoPicture},
      // Leading blanks before the number; blanks around the picture name.
      {120, {"1234 Text, der mit Ziffern beginnt"}, "bild"},
      // A text line that begins with digits is not a number line.
      {1234, {"Text 1234"}, kNoPicture},
      // A number line at the end of the file has an empty text line.
      {3005, {""}, kNoPicture},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.number);
    const HelpEntry entry = ParseHelpEntry(kFixture, c.number);
    EXPECT_EQ(entry.status, HelpEntry::Status::Found);
    EXPECT_EQ(entry.lines, c.lines);
    EXPECT_EQ(entry.picture, c.picture);
  }
}

TEST(HelpEntryTest, MissingEntryHasTheNullPicture) {
  const HelpEntry entry = ParseHelpEntry(kFixture, 1980);
  EXPECT_EQ(entry.status, HelpEntry::Status::NoEntry);
  EXPECT_EQ(entry.picture, "null");
  EXPECT_EQ(HelpBody(entry, 1980), "Hilfetext Nr 1980: keine Hilfe vorhanden.");
}

TEST(HelpTextsTest, FilesByNumberAndFallbacks) {
  testing::TempFolder folder;
  std::ofstream(folder / "KORVANE.HLP") << kFixture;  // found whatever its case
  const HelpTexts texts(folder.String());
  EXPECT_EQ(texts.HelpText(1970), "Erste Zeile Zweite Zeile ");
  EXPECT_EQ(texts.HelpText(1990), "Hilfetext Nr 1990: keine Hilfe vorhanden.");
  // Numbers from 4000 on are the program's own file, which is missing here.
  EXPECT_EQ(texts.HelpText(4000), "Datei " + folder / "vrk1.hlp" + " nicht gefunden !");
  std::ofstream(folder / "vrk1.hlp") << "9020:sigma\nSpannungen\n";
  const HelpEntry entry = texts.Find(9020);
  EXPECT_EQ(entry.lines, Lines{"Spannungen"});
  EXPECT_EQ(entry.picture, "sigma");
}

}  // namespace
}  // namespace vrk1
