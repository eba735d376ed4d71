#include "util/prompts.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "util/code_pages.h"
#include "util/platform/io_result.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

using A = ScriptedAnswer;

class PromptsTest : public ::testing::Test {
 protected:
  ScriptedPromptBackend backend;
  PromptState flags;
  NumberSettings numbers;
  Prompts prompts{backend, flags, numbers};
};

TEST_F(PromptsTest, ErrorMessageHonoursMessagesEnabled) {
  prompts.ErrorMessage("eins");
  flags.MessagesEnabled = false;
  prompts.ErrorMessage("zwei");
  prompts.InfoMessage("drei");
  ASSERT_EQ(backend.Events().size(), 2u);
  EXPECT_EQ(backend.Events()[0].caption, "Fehler : ");
  EXPECT_EQ(backend.Events()[1].caption, "Meldung:");
  EXPECT_EQ(backend.Messages(), (std::vector<std::string>{"eins", "drei"}));
}

TEST_F(PromptsTest, MessageCaptionsByKind) {
  const std::pair<int, const char*> cases[] = {
      {12, "Fehler : "}, {3, "Hilfe"}, {0, "Meldung:"}, {11, "Meldung:"}, {5, "Meldung:"}};
  for (const auto& [kind, caption] : cases) {
    prompts.ShowMessageKind("x", kind);
    EXPECT_EQ(backend.Events().back().caption, caption) << kind;
  }
}

TEST_F(PromptsTest, MessagesAreConvertedFromOemForDisplay) {
  prompts.ErrorMessage(Oem("Größe"));
  EXPECT_EQ(backend.Messages().back(), Utf8ToCp1252("Größe"));
}

TEST_F(PromptsTest, ChoiceStartsAtFirstOptionWhenOutOfRange) {
  for (int i = 1; i <= 5; ++i) prompts.Options().Set(i, "Option " + std::to_string(i));
  int choice = 9;
  backend.Queue(A::Choice(3));
  EXPECT_TRUE(prompts.AskChoice("Welche?", 5, choice));
  EXPECT_EQ(choice, 3);
  const ScriptedEvent& asked = backend.Events().back();
  EXPECT_EQ(asked.preset, "1");
  ASSERT_EQ(asked.options.size(), 5u);
  EXPECT_EQ(asked.options[4].substr(0, 8), "Option 5");
}

TEST_F(PromptsTest, CancelledChoiceKeepsValueAndAnswersCancelled) {
  int choice = 2;
  backend.Queue(A::Cancel());
  EXPECT_TRUE(prompts.AskChoice("Welche?", 4, choice).IsCancelled());
  EXPECT_EQ(choice, 2);
  EXPECT_TRUE(prompts.AskChoice("Keine?", 0, choice).IsCancelled());  // nothing to choose
}

TEST_F(PromptsTest, HelpButtonShowsHelpAndAsksAgain) {
  std::vector<std::pair<int, int>> shown;
  prompts.SetHelpHandler([&](int mode, int topic) { shown.emplace_back(mode, topic); });
  flags.CurrentHelpNumber = 1940;
  std::string text = "alt";
  backend.Queue(A::Help(PromptOutcome::HelpPicture));
  backend.Queue(A::Help(PromptOutcome::HelpText));
  backend.Queue(A::Text("neu"));
  EXPECT_TRUE(prompts.AskText("Name", 10, text));
  EXPECT_EQ(text, "neu");
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{kHelpPicture, 1940}, {kHelpText, 1940}}));
  EXPECT_TRUE(backend.Events().back().helpAvailable);
}

TEST_F(PromptsTest, YesNoPreselectsAndAnswersJOrN) {
  struct Case {
    char before;
    bool answerYes;
    const char* preset;
    char after;
  };
  const Case cases[] = {{'J', false, "J", 'N'}, {'n', true, "N", 'J'}, {'N', false, "N", 'N'}};
  for (const Case& c : cases) {
    char answer = c.before;
    backend.Queue(A::YesNo(c.answerYes));
    EXPECT_TRUE(prompts.AskYesNo("Weiter?", answer));
    EXPECT_EQ(backend.Events().back().preset, c.preset);
    EXPECT_EQ(answer, c.after);
  }
}

TEST_F(PromptsTest, TextIsCutToMaxLengthAndConvertedToOem) {
  std::string value = Oem("Ä");
  backend.Queue(A::Text(Utf8ToCp1252("Übermaßxyz")));
  EXPECT_TRUE(prompts.AskText("Text", 7, value));
  EXPECT_EQ(backend.Events().back().preset, Utf8ToCp1252("Ä"));
  EXPECT_EQ(value, Oem("Übermaß"));
}

TEST_F(PromptsTest, FloatOutOfRangeBeepsReportsAndAsksAgainUntilEscape) {
  double value = 5;
  backend.Queue(A::Text("20"));
  backend.Queue(A::Cancel());
  EXPECT_TRUE(prompts.AskFloat("Wert", value, 1, 10).IsCancelled());
  EXPECT_EQ(value, 5);
  EXPECT_EQ(backend.Beeps(), 1);
  EXPECT_EQ(backend.Messages(),
            std::vector<std::string>{Utf8ToCp1252("Gültiger Wertebereich: 1 .. 10 !")});
  // The second prompt shows the refused value for correction.
  EXPECT_EQ(backend.Events().back().preset, "20");
}

TEST_F(PromptsTest, FloatAcceptsCommaAndUnparsableTextIsZero) {
  double value = 5;
  backend.Queue(A::Text("2,5"));
  EXPECT_TRUE(prompts.AskFloat("Wert", value, 0, 10));
  EXPECT_EQ(value, 2.5);
  backend.Queue(A::Text("abc"));
  EXPECT_TRUE(prompts.AskFloat("Wert", value, 0, 10));
  EXPECT_EQ(value, 0);
}

TEST_F(PromptsTest, UnchangedTextKeepsTheUnroundedValue) {
  double value = 1.23456;
  backend.Queue(A::Text("1.235"));  // FormatSig shows 1.235: left as it is
  EXPECT_TRUE(prompts.AskFloat("Wert", value, 0, 10));
  EXPECT_EQ(value, 1.23456);
}

TEST_F(PromptsTest, LengthInEnglishUnitsAsksInInches) {
  numbers.UnitSystem = 1;
  double mm = 25.4;
  backend.Queue(A::Text("2"));
  EXPECT_TRUE(prompts.AskLength("Dicke", mm, 0, 254));
  EXPECT_EQ(backend.Events().back().text, "Dicke [inch]");
  EXPECT_EQ(backend.Events().back().preset, "1");
  EXPECT_DOUBLE_EQ(mm, 50.8);
}

TEST_F(PromptsTest, IntSwapsReversedBoundsAndReportsIntegerRange) {
  int32_t value = 3;
  backend.Queue(A::Text("99"));
  backend.Queue(A::Text("7"));
  EXPECT_TRUE(prompts.AskInt("Anzahl", value, 10, 1));
  EXPECT_EQ(value, 7);
  EXPECT_EQ(backend.Messages(),
            std::vector<std::string>{Utf8ToCp1252("Gültiger Wertebereich: 1 .. 10 !")});
  int16_t small = 2;
  backend.Queue(A::Text("-4"));
  EXPECT_TRUE(prompts.AskInt("Anzahl", small, -5, 5));
  EXPECT_EQ(small, -4);
}

TEST_F(PromptsTest, YesNoCancelAnswersTheButtonPressed) {
  for (YesNoCancelAnswer answer :
       {YesNoCancelAnswer::Yes, YesNoCancelAnswer::No, YesNoCancelAnswer::Cancel}) {
    backend.Queue(A::Question(answer));
    EXPECT_EQ(prompts.AskYesNoCancel("?"), answer);
  }
  EXPECT_EQ(backend.Events().back().caption, "VRK1");
}

TEST_F(PromptsTest, FileErrorRoutinesReportAndFail) {
  struct Case {
    Outcome (Prompts::*check)(int);
    int code;
    const char* message;
  };
  const Case cases[] = {
      {&Prompts::CheckLineWritten, 100, "Lesefehler"},
      {&Prompts::CheckLineWritten, 101, "Diskette/Platte voll"},
      {&Prompts::CheckLineWritten, 106, "Falsches numerisches Format"},
      {&Prompts::CheckLineWritten, 2, "Fehler bei Zugriff auf Diskette/Platte"},
      {&Prompts::CheckClosed, 101, "Diskette/Platte voll"},
      {&Prompts::CheckClosed, 2, "Fehler beim Schließen einer Datei"},
      {&Prompts::CheckCreated, 101, "Diskette/Platte voll"},
      {&Prompts::CheckCreated, 3, "file write error"},
      // A folder where the file should be, and an I/O error, said as what they are: both
      // were once "Diskette/Platte voll".
      {&Prompts::CheckCreated, IoResultFromErrno(EISDIR, IoDirection::Write),
       "Zugriff verweigert (keine Schreibrechte, oder ein Ordner trägt den Namen der Datei)"},
      {&Prompts::CheckLineWritten, IoResultFromErrno(EIO, IoDirection::Write),
       "Ein-/Ausgabefehler des Datenträgers beim Schreiben"},
      {&Prompts::CheckClosed, IoResultFromErrno(EIO, IoDirection::Write),
       "Ein-/Ausgabefehler des Datenträgers beim Schreiben"},
  };
  for (const Case& c : cases) {
    const Outcome checked = (prompts.*c.check)(c.code);
    EXPECT_TRUE(checked.IsFailed()) << c.message;
    EXPECT_EQ(checked.Code(), c.code) << c.message;
    EXPECT_EQ(checked.Message(), Utf8ToCp850(c.message));
    EXPECT_EQ(backend.Messages().back(), Utf8ToCp1252(c.message));
  }
  const size_t shown = backend.Messages().size();
  EXPECT_TRUE(prompts.CheckLineWritten(0));
  EXPECT_EQ(backend.Messages().size(), shown);
}

TEST_F(PromptsTest, CheckFileReadableNamesTheFile) {
  EXPECT_TRUE(prompts.CheckFileReadable("/nonexistent/x.vrk").IsFailed());
  EXPECT_EQ(backend.Messages().back(),
            "Datei /nonexistent/x.vrk nicht gefunden oder kein Zugriffsrecht !");
}

TEST_F(PromptsTest, CreateWithRetryRepeatsUntilSuccessOrGivingUp) {
  std::vector<int> codes = {150, 152, 5, 0};
  size_t attempt = 0;
  for (int i = 0; i < 3; ++i) backend.Queue(A::Retry(true));
  EXPECT_TRUE(prompts.CreateWithRetry([&] { return codes[attempt++]; }));
  EXPECT_EQ(attempt, 4u);
  std::vector<std::string> asked;
  for (const ScriptedEvent& e : backend.Events()) asked.push_back(e.text);
  EXPECT_EQ(asked, (std::vector<std::string>{"Schreibschutz entfernen !",
                                             "Programmdiskette einlegen !", "I/O-Error 5"}));
  backend.Queue(A::Retry(false));
  const Outcome givenUp = prompts.CreateWithRetry([] { return 101; });
  EXPECT_TRUE(givenUp.IsFailed());
  EXPECT_EQ(givenUp.Code(), 101);
}

// A question the test did not script is the test's own fault: it stops the test at once,
// whatever code around it catches.
TEST(ScriptedPromptsDeathTest, UnexpectedQuestionStopsTheTest) {
  ScriptedPromptBackend backend;
  PromptState flags;
  NumberSettings numbers;
  Prompts prompts(backend, flags, numbers);
  std::string text;
  EXPECT_DEATH(prompts.AskText("?", 5, text), "unexpected text prompt: \\?");
  backend.Queue(A::Choice(1));
  EXPECT_DEATH(prompts.AskText("?", 5, text), "queued answer does not fit the text prompt");
}

}  // namespace
}  // namespace vrk1
