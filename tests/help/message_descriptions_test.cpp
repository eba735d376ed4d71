/*
 * Tests MessageDescriptions on vrk1.err files: the kFile layout is a header line followed by
 * groups of message, cause and remedy. A message is matched against the stored messages on its
 * first 14 characters, and the first match wins. Save rewrites the cause and remedy of that match
 * through a temporary file and reports failures through Prompts. A disk-full case is forced with a
 * file-size limit, and afterwards the file must be byte for byte unchanged. Further tests cover
 * HelpFolder, ReportRemarks walking the remarks with scripted answers, and whether the delivered
 * file describes every remark.
 */
#include "help/message_descriptions.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "help/remark_report.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/prompts.h"
#include "util/remarks_list.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using A = ScriptedAnswer;

// Binary mode keeps the \r\n line ends, so files compare byte for byte with kFile.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Binary mode writes the DOS line ends exactly as given.
void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Each test gets root/help for the description file and root/temp for temporary files.
class MessageDescriptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root / "help");
    fs::create_directories(root / "temp");
  }

  // A new object is built each time, so it reads the file as it stands at that moment.
  MessageDescriptions Descriptions() const {
    return MessageDescriptions((root / "help").string(), (root / "temp").string());
  }

  vrk1::testing::TempFolder folder;
  // root is declared after folder, so folder already exists when root is initialised; prompts
  // likewise comes after backend, flags and numbers.
  fs::path root = folder.Path();
  ScriptedPromptBackend backend;
  PromptState flags;
  NumberSettings numbers;
  Prompts prompts{backend, flags, numbers};
};

// Two descriptions agree in their first 14 characters ("Werkstoffgrupp"); the file uses
// DOS line ends.
const char* kFile =
    "Kopfzeile der Datei\r\n"
    "Sigma w = 0 !\r\n"
    "Wechselfestigkeit fehlt\r\n"
    "Werte im Datenblatt ergaenzen\r\n"
    "Werkstoffgruppe fehlt\r\n"
    "Gruppe fehlt in der Gruppentabelle\r\n"
    "Gruppe anlegen\r\n"
    "Werkstoffgruppe 12 nicht gefunden !\r\n"
    "andere Ursache\r\n"
    "andere Abhilfe\r\n"
    "Re = 0 !\r\n"
    "Streckgrenze fehlt\r\n"
    "Re eintragen\r\n";

// "Werkstoffgruppe 12 nicht gefunden !" shares its first 14 characters with "Werkstoffgruppe
// fehlt", so it gets that earlier group's cause and not its own.
TEST_F(MessageDescriptionsTest, CauseAndRemedyOfTheFirstMatchingDescription) {
  WriteAll(root / "help" / "vrk1.err", kFile);
  const MessageDescriptions d = Descriptions();
  EXPECT_EQ(d.Cause("Sigma w = 0 !"), "Wechselfestigkeit fehlt");
  EXPECT_EQ(d.Remedy("Sigma w = 0 !"), "Werte im Datenblatt ergaenzen");
  EXPECT_EQ(d.Cause("Re = 0 !"), "Streckgrenze fehlt");
  EXPECT_EQ(d.Cause("Werkstoffgruppe 12 nicht gefunden !"), "Gruppe fehlt in der Gruppentabelle");
  // With no match, the cause is the kNoDescription note and the remedy is empty.
  EXPECT_EQ(d.Cause("tau w = 0 !"), kNoDescription);
  EXPECT_EQ(d.Remedy("tau w = 0 !"), "");
}

// A missing file is reported as NoFile, not as a missing match.
TEST_F(MessageDescriptionsTest, MissingFileGivesEmptyTexts) {
  const MessageDescriptions d = Descriptions();
  EXPECT_EQ(d.Find("Re = 0 !").status, MessageDescriptions::Status::NoFile);
  EXPECT_EQ(d.Cause("Re = 0 !"), "");
  EXPECT_EQ(d.Remedy("Re = 0 !"), "");
}

TEST_F(MessageDescriptionsTest, FileIsFoundWhateverTheCaseOfItsName) {
  WriteAll(root / "help" / "VRK1.ERR", kFile);
  EXPECT_EQ(Descriptions().Cause("Re = 0 !"), "Streckgrenze fehlt");
}

TEST_F(MessageDescriptionsTest, SaveReplacesCauseAndRemedyAndKeepsTheRest) {
  WriteAll(root / "help" / "vrk1.err", kFile);
  const MessageDescriptions d = Descriptions();
  // The first description agreeing in 14 characters is the one edited.
  EXPECT_TRUE(
      d.Save({"Werkstoffgruppe 12 nicht gefunden !", "neue\nUrsache", "neue Abhilfe"}, prompts));
  std::string expected = kFile;
  const std::string oldCause = "Gruppe fehlt in der Gruppentabelle";
  expected.replace(expected.find(oldCause), oldCause.size(), "neue Ursache");
  // 14 is the length of "Gruppe anlegen".
  expected.replace(expected.find("Gruppe anlegen"), 14, "neue Abhilfe");
  EXPECT_EQ(ReadAll(root / "help" / "vrk1.err"), expected);
  // The temporary file is gone after a successful save, and no prompt was shown.
  EXPECT_FALSE(fs::exists(root / "help" / "vrk1.err.tmp"));
  EXPECT_TRUE(backend.Events().empty());
}

TEST_F(MessageDescriptionsTest, SaveWritesTheRemedyWithTheCause) {
  WriteAll(root / "help" / "vrk1.err", kFile);
  EXPECT_TRUE(Descriptions().Save({"Re = 0 !", "neue Ursache", "neue Abhilfe"}, prompts));
  const RemarkDescription saved = Descriptions().Find("Re = 0 !").description;
  EXPECT_EQ(saved.cause, "neue Ursache");
  EXPECT_EQ(saved.remedy, "neue Abhilfe");
}

// Lets files of this process grow to the given size only; a write beyond it fails
// (EFBIG) instead of ending the process.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored first, so going over the limit makes the write fail instead of ending the
  // test process; the old handler is kept for the destructor.
  explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // The size limit and then the signal handler are restored, the reverse of setting them up.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  // Not copyable, so the limit is restored only once.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  void (*oldHandler_)(int);
  rlimit old_{};
};

TEST_F(MessageDescriptionsTest, SaveFailingInTheCauseLeavesTheFileAsItWas) {
  WriteAll(root / "help" / "vrk1.err", kFile);
  Outcome saved;
  {
    // The disk fills up halfway through the new cause.
    const FileSizeLimit limit(std::string(kFile).find("Gruppe fehlt in der") + 5);
    saved = Descriptions().Save(
        {"Werkstoffgruppe 12 nicht gefunden !", "neue Ursache", "neue Abhilfe"}, prompts);
  }
  EXPECT_TRUE(saved.IsFailed());
  EXPECT_EQ(backend.Messages(), (std::vector<std::string>{"Diskette/Platte voll"}));
  EXPECT_EQ(ReadAll(root / "help" / "vrk1.err"), kFile);
  // Only vrk1.err is left in the help folder; no temporary file remains.
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "help"), fs::directory_iterator()), 1);
}

TEST_F(MessageDescriptionsTest, SaveWithoutMatchSaysNotFound) {
  WriteAll(root / "help" / "vrk1.err", kFile);
  EXPECT_FALSE(Descriptions().Save({"tau w = 0 !", "x", "y"}, prompts));
  // The file is not rewritten when no message matches.
  EXPECT_EQ(backend.Messages(), (std::vector<std::string>{"tau w = 0 ! not found."}));
  EXPECT_EQ(ReadAll(root / "help" / "vrk1.err"), kFile);
}

TEST_F(MessageDescriptionsTest, SaveIntoTheTemporaryFolderItselfIsRefused) {
  WriteAll(root / "help" / "vrk1.err", kFile);
  // Help folder and temporary folder are the same here, and Save refuses this with a "nicht
  // gespeichert: " message.
  const MessageDescriptions same((root / "help").string(), (root / "help").string());
  EXPECT_FALSE(same.Save({"Re = 0 !", "x", "y"}, prompts));
  ASSERT_EQ(backend.Messages().size(), 1u);
  EXPECT_NE(backend.Messages()[0].find("nicht gespeichert: "), std::string::npos);
  EXPECT_EQ(ReadAll(root / "help" / "vrk1.err"), kFile);
}

TEST_F(MessageDescriptionsTest, SaveOfAMissingFileReportsIt) {
  EXPECT_TRUE(Descriptions().Save({"Re = 0 !", "x", "y"}, prompts).IsFailed());
  ASSERT_EQ(backend.Messages().size(), 1u);
  EXPECT_NE(backend.Messages()[0].find("nicht gefunden oder kein Zugriffsrecht"),
            std::string::npos);
}

// With no makerFolder, the help folder is the program folder plus "/help"; otherwise it is the
// maker folder as given.
TEST(HelpFolderTest, MakerFolderOrProgramHelpFolder) {
  Settings s;
  EXPECT_EQ(HelpFolder(s, "/opt/vrk1"), "/opt/vrk1/help");
  s.makerFolder = "/opt/korvane";
  EXPECT_EQ(HelpFolder(s, "/opt/vrk1"), "/opt/korvane");
}

class ReportRemarksTest : public MessageDescriptionsTest {
 protected:
  // The callback records each description the dialog would show, in place of a real dialog.
  void Report(int helpLevel, bool noGui = false) {
    const MessageDescriptions d = Descriptions();
    ReportRemarks(remarks, d, prompts, flags, helpLevel, noGui,
                  [this](const RemarkDescription& shown) { dialogs.push_back(shown); });
  }
  RemarksList remarks;
  std::vector<RemarkDescription> dialogs;
};

TEST_F(ReportRemarksTest, NoRemarksSaysSo) {
  Report(1);
  EXPECT_EQ(backend.Messages(),
            (std::vector<std::string>{"Berechnung erfolgreich ohne Fehlermeldungen"}));
}

TEST_F(ReportRemarksTest, NoGuiShowsNothing) {
  remarks.Add("Re = 0 !");
  Report(1, true);
  EXPECT_TRUE(backend.Events().empty());
}

TEST_F(ReportRemarksTest, WalksThroughTheRemarksFromTheChosenOne) {
  WriteAll(root / "help" / "vrk1.err", kFile);
  remarks.Add("Sigma w = 0 !");
  remarks.Add("Re = 0 !");
  backend.Queue(A::Choice(1));
  // After remark 1 is shown, the next choice preselects remark 2.
  backend.Queue(A::Choice(2));  // the preselection moved on to the second remark
  Report(2);
  ASSERT_EQ(backend.Events().size(), 2u);
  const ScriptedEvent& first = backend.Events()[0];
  EXPECT_EQ(first.text,
            "Berechnungsmodul meldet Warnungen oder Fehler, siehe Ursache und Abhilfe.");
  EXPECT_EQ(first.options, (std::vector<std::string>{"Sigma w = 0 !", "Re = 0 !",
                                                     Utf8ToCp1252("Weiter/zurück...")}));
  EXPECT_EQ(first.preset, "1");
  EXPECT_EQ(backend.Events()[1].preset, "2");
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0].message, "Sigma w = 0 !");
  EXPECT_EQ(dialogs[0].cause, "Wechselfestigkeit fehlt");
  EXPECT_EQ(dialogs[1].remedy, "Re eintragen");
  EXPECT_EQ(flags.CurrentHelpNumber, kHelpRemarkChoice);
}

TEST_F(ReportRemarksTest, LowHelpLevelPreselectsWeiterAndItEndsTheReport) {
  WriteAll(root / "help" / "vrk1.err", kFile);
  remarks.Add("Re = 0 !");
  backend.Queue(A::Choice(2));
  Report(1);
  // With one remark, option 2 is "Weiter/zurück...". Help level 1 preselects it, and choosing it
  // ends the report without a dialog.
  EXPECT_EQ(backend.Events()[0].preset, "2");
  EXPECT_TRUE(dialogs.empty());
  EXPECT_TRUE(backend.AllAnswered());
}

TEST_F(ReportRemarksTest, RemarkWithoutDescriptionShowsTheNoteInstead) {
  WriteAll(root / "help" / "vrk1.err", kFile);
  remarks.Add("tau w = 0 !");
  remarks.Add("Re = 0 !");
  backend.Queue(A::Choice(1));
  backend.Queue(A::Cancel());
  Report(2);
  // The events are the choice, a "Meldung" box with the note, and the choice again, which is
  // cancelled.
  ASSERT_EQ(backend.Events().size(), 3u);
  EXPECT_EQ(backend.Events()[1].caption, "Meldung");
  EXPECT_EQ(backend.Events()[1].text, kNoDescription);
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(ReportRemarksTest, UnreadableFileStopsTheReport) {
  remarks.Add("Re = 0 !");
  remarks.Add("E-Modul = 0 !");
  backend.Queue(A::Choice(1));
  Report(2);
  // Without a file, the first choice leads to the file message, and the report ends there.
  EXPECT_EQ(backend.Events().size(), 2u);  // the choice and the file message, no second choice
  EXPECT_TRUE(dialogs.empty());
  EXPECT_TRUE(backend.AllAnswered());
}

}  // namespace
}  // namespace vrk1

namespace vrk1 {
namespace {

// The delivered file explains every remark the calculations add.
TEST(DeliveredDescriptionsTest, EveryRemarkOfTheDiagramsIsDescribed) {
  // Only Find is used, so the temporary folder is never touched and a nonexistent path is enough.
  const MessageDescriptions delivered(std::string(VRK1_SOURCE_DIR) + "/src/help", "/nonexistent");
  for (const char* remark :
       {"Sigma w = 0 !", "Re = 0 !", "Sigma z sch = 0 !", "Sigma bw = 0 !", "Sigma bf = 0 !",
        "Sigma b sch = 0 !", "tau w = 0 !", "tau f = 0 !", "tau sch = 0 !", "E-Modul = 0 !",
        "Rm = 0 !", "Werkstoffgruppe fehlt", "Fatal  : Recno base=0"}) {
    const auto found = delivered.Find(remark);
    ASSERT_EQ(found.status, MessageDescriptions::Status::Found) << remark;
    EXPECT_EQ(found.description.message, remark);
    EXPECT_FALSE(found.description.cause.empty()) << remark;
    EXPECT_FALSE(found.description.remedy.empty()) << remark;
  }
}

}  // namespace
}  // namespace vrk1
