#include "help/help_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/plot_model.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/prompt_state.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

using A = ScriptedAnswer;

class HelpSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(folder / "korvane.hlp") << "1970:abc\nErste Zeile\nZweite Zeile\n"
                                             "1975\nOhne Bild\n1980:../geheim\nText\n";
    std::ofstream(folder / "abc.plt") << "PD40,0;";
    prompts.SetHelpHandler(help.Handler());
  }

  // The records after the sheet's window and line style.
  std::vector<std::string> Drawn() const {
    std::vector<std::string> records;
    for (const std::string& r : plot.List().Lines()) {
      if (r.rfind("10;", 0) != 0 && r.rfind("11;", 0) != 0) records.push_back(r);
    }
    return records;
  }

  testing::TempFolder folder;
  ScriptedPromptBackend backend;
  PromptState flags;
  Settings settings;
  Prompts prompts{backend, flags, settings.numbers};
  PlotModel plot;
  HelpSystem help{[this] { return folder.String(); }, prompts, flags, plot, settings.numbers};
};

TEST_F(HelpSystemTest, ModesShowTextPictureOrBoth) {
  const struct {
    int number;
    int mode;
    std::vector<std::string> messages;
    std::vector<std::string> drawn;
  } kCases[] = {
      {1970, 1, {"Erste Zeile Zweite Zeile "}, {}},
      {1970, 2, {}, {"8;12", "4;0;0;1;0"}},
      {1970, 0, {"Erste Zeile Zweite Zeile "}, {"8;12", "4;0;0;1;0"}},
      // No colon: no picture, an empty sheet.
      {1975, 2, {}, {}},
      // No entry: the picture "null" is looked for like any other.
      {1990,
       0,
       {"Datei " + folder / "null.plt" + " nicht gefunden !",
        "Hilfetext Nr 1990: keine Hilfe vorhanden."},
       {}},
      // A picture name never leaves the help folder.
      {1980, 2, {"Ungültiger Name eines Hilfebildes: ../geheim"}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.number) + " mode " + std::to_string(c.mode));
    ScriptedPromptBackend fresh;
    backend = fresh;
    plot.Clear();
    help.ShowHelp(c.number, c.mode);
    std::vector<std::string> messages;
    for (const std::string& m : backend.Messages()) messages.push_back(Cp1252ToUtf8(m));
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(Drawn(), c.drawn);
  }
}

// The help folder is an OEM name like every other: a file missing from a folder with
// umlauts is named with them, not with question marks.
TEST_F(HelpSystemTest, AMissingFileIsNamedWithTheUmlautsOfItsFolder) {
  std::filesystem::create_directory(folder.Path() / u8"Hilfe-Maß");
  const std::string umlauts = folder.String() + "/" + Oem("Hilfe-Maß");
  HelpSystem inUmlauts{[&] { return umlauts; }, prompts, flags, plot, settings.numbers};
  const std::string expected = "Datei " + folder.String() + "/Hilfe-Maß/";
  EXPECT_EQ(Cp850ToUtf8(inUmlauts.HelpText(4000)), expected + "vrk1.hlp nicht gefunden !");
  inUmlauts.ShowHelp(1990, 2);
  ASSERT_FALSE(backend.Messages().empty());
  EXPECT_EQ(Cp1252ToUtf8(backend.Messages().back()), expected + "null.plt nicht gefunden !");
}

TEST_F(HelpSystemTest, TextBoxCaptionAndCurrentHelpNumber) {
  flags.CurrentHelpNumber = 1970;
  help.ShowHelp(0, 1);
  ASSERT_EQ(backend.Events().size(), 1u);
  EXPECT_EQ(backend.Events()[0].caption, "HILFETEXT Nr.1970");
  EXPECT_EQ(help.HelpText(1975), "Ohne Bild ");
}

// A prompt's help buttons show the help of CurrentHelpNumber and ask again.
TEST_F(HelpSystemTest, PromptHelpButtonsShowHelpAndAskAgain) {
  flags.CurrentHelpNumber = 1970;
  backend.Queue(A::Help(PromptOutcome::HelpText));
  backend.Queue(A::Help(PromptOutcome::HelpPicture));
  backend.Queue(A::Text("fertig"));
  std::string value;
  EXPECT_TRUE(prompts.AskText("Frage", 10, value));
  EXPECT_EQ(value, "fertig");
  EXPECT_EQ(backend.Messages(), std::vector<std::string>{"Erste Zeile Zweite Zeile "});
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"8;12", "4;0;0;1;0"}));
  EXPECT_TRUE(backend.Events().front().helpAvailable);
}

}  // namespace
}  // namespace vrk1
