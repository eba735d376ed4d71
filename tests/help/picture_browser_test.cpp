/*
 * Tests the picture browser against a catalogue file vrk1.dbh in a temporary folder. Prompts are
 * answered from a script queue, and the draw callback records calls instead of rendering. The
 * fixture writes a two-entry catalogue and a plot file neu.plt, and Browser() builds and loads a
 * browser over them. Each test queues answers, runs a command, then checks the rewritten file, the
 * help number left in the shared PromptState and the recorded prompt events. Edits are also
 * checked by loading a second browser, so the file and the in-memory list must agree.
 */
#include "help/picture_browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

using A = ScriptedAnswer;
using Pictures = std::vector<CataloguePicture>;

class PictureBrowserTest : public ::testing::Test {
 protected:
  // Writes both files in binary so the CRLF line ends stay as written; EditsRoundTrip calls it
  // again before each case so every case starts from the same two entries.
  void SetUp() override {
    Write("vrk1.dbh", "\"eins\",\"Erstes Bild\"\r\n\"zwei\",\"Zweites Bild\"\r\n");
    Write("neu.plt", "PD40,0;");
  }

  void Write(const std::string& name, const std::string& text) {
    // Binary mode keeps "\r\n" untouched, and the temporary stream is closed at the end of the
    // statement, so the file is complete before any browser reads it.
    std::ofstream(folder / name, std::ios::binary) << text;
  }

  std::string Catalogue() const {
    return platform::ReadWholeFile(folder / "vrk1.dbh").value_or("<none>");
  }

  // The callback records "folder|name" for each picture drawn and reports success. The browser
  // shares prompts, flags and settings with the fixture, so queued answers and help numbers set
  // through it are visible to the tests.
  PictureBrowser Browser() {
    PictureBrowser browser(folder.String(), prompts, flags, settings,
                           [this](const std::string& f, const std::string& name) {
                             drawn.push_back(f + "|" + name);
                             return true;
                           });
    // EXPECT rather than ASSERT: a failed load is reported, but the browser is still returned and
    // the test goes on.
    EXPECT_TRUE(browser.Load());
    return browser;
  }

  testing::TempFolder folder;
  ScriptedPromptBackend backend;
  PromptState flags;
  Settings settings;
  // Takes backend, flags and settings by reference, so it must stay declared after them; member
  // order sets construction order.
  Prompts prompts{backend, flags, settings.numbers};
  std::vector<std::string> drawn;
};

TEST_F(PictureBrowserTest, ListsPicturesThenTheFiveCommands) {
  PictureBrowser browser = Browser();
  // One line per picture, its name padded to eight columns before " : ", then the five command
  // entries. Labels with umlauts pass through Oem so they match the browser's bytes.
  const std::vector<std::string> expected = {"eins    : Erstes Bild",
                                             "zwei    : Zweites Bild",
                                             "-----  Erweitern  -----",
                                             Oem("-----  Löschen  -----"),
                                             Oem("-----  Ändern  ------"),
                                             Oem("-----  Einfügen ------"),
                                             "-----  HP-GL/2 drucken/plotten  ------"};
  EXPECT_EQ(browser.ListTexts(), expected);
  // Show takes a zero-based list index: 1 is the second entry, drawn once from the fixture folder.
  EXPECT_TRUE(browser.Show(1));
  EXPECT_EQ(drawn, std::vector<std::string>{folder.String() + "|zwei"});
}

// Every edit rewrites the catalogue, which reads back as the browser holds it.
TEST_F(PictureBrowserTest, EditsRoundTrip) {
  // Expected records end in CRLF, the form the browser writes back.
  const std::string eins = "\"eins\",\"Erstes Bild\"\r\n";
  const std::string zwei = "\"zwei\",\"Zweites Bild\"\r\n";
  const std::string neu = "\"neu\",\"Neues Bild\"\r\n";
  // shown is the index of the picture on screen, with -1 for none. The answers are taken in order
  // by the prompts the command raises, and catalogue is the whole file expected afterwards.
  // Choices count from 1: with zwei shown, No then Choice(1) deletes eins, and Insert with
  // Choice(1) puts neu before eins. A double quote in a description is written as a single quote.
  const struct {
    const char* name;
    BrowserCommand command;
    int shown;
    std::vector<A> answers;
    std::string catalogue;
    // The value each command leaves in flags.CurrentHelpNumber; each command kind has its own.
    int helpNumber;
  } kCases[] = {
      {"append",
       BrowserCommand::Append,
       0,
       {A::File(folder / "neu.plt"), A::Text("Neues Bild")},
       eins + zwei + neu,
       2340},
      {"delete the shown one",
       BrowserCommand::Delete,
       1,
       {A::Question(YesNoCancelAnswer::Yes)},
       eins,
       2320},
      {"delete another one",
       BrowserCommand::Delete,
       1,
       {A::Question(YesNoCancelAnswer::No), A::Choice(1)},
       zwei,
       2320},
      {"delete without a shown one", BrowserCommand::Delete, -1, {A::Choice(2)}, eins, 2320},
      {"change",
       BrowserCommand::Change,
       0,
       {A::Text("neu"), A::Text("Neues Bild")},
       neu + zwei,
       2330},
      {"a quote in a description",
       BrowserCommand::Change,
       1,
       {A::Text("zwei"), A::Text("mit \"Zitat\"")},
       eins + "\"zwei\",\"mit 'Zitat'\"\r\n",
       2330},
      {"insert before the shown one",
       BrowserCommand::Insert,
       1,
       {A::File(folder / "neu.plt"), A::Text("Neues Bild")},
       eins + neu + zwei,
       2350},
      {"insert before a chosen one",
       BrowserCommand::Insert,
       -1,
       {A::Choice(1), A::File(folder / "neu.plt"), A::Text("Neues Bild")},
       neu + eins + zwei,
       2350},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Restores the two-entry catalogue that the previous case rewrote; drawn and the backend's
    // event log carry over between cases.
    SetUp();
    PictureBrowser browser = Browser();
    // Queued before Run so each prompt takes the next answer; AllAnswered then shows that no
    // scripted answer was left over.
    for (const A& answer : c.answers) backend.Queue(answer);
    EXPECT_TRUE(browser.Run(c.command, c.shown));
    EXPECT_TRUE(backend.AllAnswered());
    EXPECT_EQ(Catalogue(), c.catalogue);
    EXPECT_EQ(flags.CurrentHelpNumber, c.helpNumber);
    // A second browser loaded from the rewritten file must list the same texts as the edited one,
    // so a difference between what is held and what is written shows up here.
    PictureBrowser reread = Browser();
    EXPECT_EQ(reread.ListTexts(), browser.ListTexts());
  }
}

// Every case must make Run return false and leave the file byte for byte as before. This includes
// names with "..", with a slash or empty, and a file stem longer than eight characters
// ("zulangername" has twelve).
TEST_F(PictureBrowserTest, CancelledOrRefusedEditsKeepTheCatalogue) {
  // Taken once, since no case here may change the file and SetUp is not repeated.
  const std::string before = Catalogue();
  const struct {
    const char* name;
    BrowserCommand command;
    std::vector<A> answers;
  } kCases[] = {
      {"file dialog cancelled", BrowserCommand::Append, {A::Cancel()}},
      {"description cancelled", BrowserCommand::Append, {A::File(folder / "neu.plt"), A::Cancel()}},
      {"question cancelled", BrowserCommand::Delete, {A::Question(YesNoCancelAnswer::Cancel)}},
      {"a name leaving the help folder", BrowserCommand::Change, {A::Text("../x")}},
      {"a name with a slash", BrowserCommand::Change, {A::Text("a/b")}},
      {"an empty name", BrowserCommand::Change, {A::Text("")}},
      {"a file name longer than 8", BrowserCommand::Append, {A::File(folder / "zulangername.plt")}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PictureBrowser browser = Browser();
    for (const A& answer : c.answers) backend.Queue(answer);
    EXPECT_FALSE(browser.Run(c.command, 0));
    EXPECT_TRUE(backend.AllAnswered());
    EXPECT_EQ(Catalogue(), before);
  }
}

// 131 entries with LF ends, but only 130 are listed. ListTexts therefore holds 130 pictures plus 5
// commands, 135 lines, with p130 at index 129 and the first command at index 130.
TEST_F(PictureBrowserTest, The131stPictureIsNotListedButKept) {
  std::string catalogue;
  for (int i = 1; i <= 131; ++i) {
    catalogue += "\"p" + std::to_string(i) + "\",\"Bild " + std::to_string(i) + "\"\n";
  }
  Write("vrk1.dbh", catalogue);
  PictureBrowser browser = Browser();
  EXPECT_EQ(browser.Listed(), 130);
  const std::vector<std::string> texts = browser.ListTexts();
  ASSERT_EQ(texts.size(), 135u);
  EXPECT_EQ(texts[129], "p130    : Bild 130");
  EXPECT_EQ(texts[130], "-----  Erweitern  -----");
  // Deleting a listed picture keeps the one beyond the list in the file.
  backend.Queue(A::Question(YesNoCancelAnswer::Yes));
  // Yes deletes p1, and the file still holds p131, so rewriting keeps entries beyond the listing
  // limit. The search for "\"p1\"," cannot match p10 to p19, whose next character is a digit.
  EXPECT_TRUE(browser.Delete(0));
  EXPECT_NE(Catalogue().find("\"p131\",\"Bild 131\""), std::string::npos);
  EXPECT_EQ(Catalogue().find("\"p1\","), std::string::npos);
}

// rawPrintCommands is zero-based, so index 2 serves port 3. Its shell command copies standard
// input into a file so the sent bytes can be read back. The answers are port "3", then a Yes/No
// question: No sends the plot file as it is, Yes adds the escape sequences shown before and after
// it.
TEST_F(PictureBrowserTest, PrintSendsThePictureToThePortCommand) {
  const std::string out = folder / "port3.out";
  settings.rawPrintCommands[2] = "sh -c \"cat > '" + out + "'\"";
  const struct {
    YesNoCancelAnswer control;
    std::string bytes;
  } kCases[] = {
      {YesNoCancelAnswer::No, "PD40,0;"},
      {YesNoCancelAnswer::Yes,
       "\x1B"
       "E\x1B%0BPD40,0;\x1B%0A\x1B"
       "E"},
  };
  // Print(0) sends eins.plt, named by the first entry, which SetUp does not create.
  Write("eins.plt", "PD40,0;");
  for (const auto& c : kCases) {
    PictureBrowser browser = Browser();
    backend.Queue(A::Text("3"));
    backend.Queue(A::Question(c.control));
    EXPECT_TRUE(browser.Print(0));
    EXPECT_EQ(platform::ReadWholeFile(out), c.bytes);
    EXPECT_EQ(flags.CurrentHelpNumber, 2365);
  }
  // The prompt names 3 ports.
  const auto& asked = backend.Events();
  // Searches all recorded events, so the port prompt checked is the first one, from the first loop
  // pass.
  const auto port = std::find_if(asked.begin(), asked.end(),
                                 [](const ScriptedEvent& e) { return e.kind == "text"; });
  ASSERT_NE(port, asked.end());
  EXPECT_EQ(port->text, "Druckerschnittstelle (max = 3, default=1)");
  EXPECT_EQ(port->preset, "1");
}

// Port 1 runs "false", which exits with failure, and port 2's command path does not exist. Both
// give a failed result and a last message starting with "LPT", the port number and a colon.
TEST_F(PictureBrowserTest, PrintFailuresAreReported) {
  Write("eins.plt", "PD40,0;");
  settings.rawPrintCommands[0] = "false";
  settings.rawPrintCommands[1] = "/nonexistent-folder/lpt2";
  for (const char* port : {"1", "2"}) {
    SCOPED_TRACE(port);
    PictureBrowser browser = Browser();
    backend.Queue(A::Text(port));
    backend.Queue(A::Question(YesNoCancelAnswer::No));
    EXPECT_TRUE(browser.Print(0).IsFailed());
    EXPECT_EQ(backend.Messages().back().substr(0, 5), "LPT" + std::string(port) + ":");
  }
  // A listed picture whose file is missing.
  PictureBrowser browser = Browser();
  backend.Queue(A::Text("1"));
  backend.Queue(A::Question(YesNoCancelAnswer::No));
  // zwei.plt was never written, so Print returns plain false rather than a failed result, and the
  // message names the full path.
  EXPECT_FALSE(browser.Print(1));
  EXPECT_EQ(backend.Messages().back(), "Datei " + folder / "zwei.plt" + " nicht gefunden !");
}

// A folder with umlauts is an OEM name like every other: the message names it as it is.
TEST_F(PictureBrowserTest, AMissingPictureIsNamedWithTheUmlautsOfItsFolder) {
  std::filesystem::create_directory(folder.Path() / u8"Bilder-Maß");
  std::ofstream(folder.Path() / u8"Bilder-Maß" / "vrk1.dbh") << "\"eins\",\"Erstes Bild\"\r\n";
  // The folder is created under its UTF-8 name, while the browser gets the same path with the last
  // part converted by Oem. The message, converted back with Cp1252ToUtf8, must show the UTF-8
  // path.
  const std::string umlauts = folder.String() + "/" + Oem("Bilder-Maß");
  PictureBrowser browser(umlauts, prompts, flags, settings,
                         [](const std::string&, const std::string&) { return true; });
  ASSERT_TRUE(browser.Load());
  backend.Queue(A::Text("1"));
  backend.Queue(A::Question(YesNoCancelAnswer::No));
  EXPECT_FALSE(browser.Print(0));
  EXPECT_EQ(Cp1252ToUtf8(backend.Messages().back()),
            "Datei " + folder.String() + "/Bilder-Maß/eins.plt nicht gefunden !");
}

// The browser's folder does not exist, so Load fails. ChooseLoosePicture then takes the file
// dialog's answer, moves to the folder holding that file, draws the picture by its stem and loads
// that folder's catalogue of one entry.
TEST_F(PictureBrowserTest, WithoutCatalogueAPictureFileChoosesTheFolder) {
  testing::TempFolder other;
  std::ofstream(other / "bild.plt") << "PD40,0;";
  std::ofstream(other / "vrk1.dbh") << "\"bild\",\"Ein Bild\"\n";
  PictureBrowser browser(folder / "missing", prompts, flags, settings,
                         [this](const std::string& f, const std::string& name) {
                           drawn.push_back(f + "|" + name);
                           return true;
                         });
  EXPECT_FALSE(browser.Load());
  backend.Queue(A::File(other / "bild.plt"));
  EXPECT_TRUE(browser.ChooseLoosePicture());
  EXPECT_EQ(browser.Folder(), other.String());
  EXPECT_EQ(drawn, std::vector<std::string>{other.String() + "|bild"});
  EXPECT_EQ(browser.Listed(), 1);
  // The file dialog opened in the configured folder, even though that folder is missing.
  EXPECT_EQ(backend.Events().back().folder, folder / "missing");
}

}  // namespace
}  // namespace vrk1
