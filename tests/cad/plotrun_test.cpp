#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "cad/plotrun_command.h"
#include "cad/plotrun_link.h"
#include "cad_fixture.h"
#include "util/code_pages.h"
#include "util/platform/program_start.h"

namespace vrk1 {
namespace {

using testing::CadFixture;
using A = ScriptedAnswer;

TEST(PlotrunWindowTest, CommandLineFollowsTheFields) {
  const auto line = [](const std::function<void(PlotrunWindowFields&)>& change) {
    PlotrunWindowFields f;
    f.programPath = "/opt/plotrun/wplotrun";
    f.outputFolder = "/tmp/v";
    change(f);
    return WindowCommandLine(f);
  };
  const std::string base = "/opt/plotrun/wplotrun /tmp/v/plotrun /CHPL";
  EXPECT_EQ(line([](auto&) {}), base);
  EXPECT_EQ(line([](auto& f) { f.interface = kPlotrunSerial, f.com = "2"; }), base + " /D1 /P3");
  EXPECT_EQ(line([](auto& f) { f.interface = kPlotrunSerial, f.lpt = "3"; }), base + " /D1");
  EXPECT_EQ(line([](auto& f) { f.lpt = "2"; }), base + " /P3");
  EXPECT_EQ(line([](auto& f) { f.interface = kPlotrunFile; }), base + " /D3 /F/tmp/v/plotrun");
  EXPECT_EQ(line([](auto& f) { f.interface = kPlotrunFile, f.outputFolder = " "; }),
            "/opt/plotrun/wplotrun  /plotrun /CHPL /D3");
  EXPECT_EQ(line([](auto& f) { f.scale = "0"; }), base + " /M*");
  EXPECT_EQ(line([](auto& f) { f.fit = true; }), base + " /M*");
  EXPECT_EQ(line([](auto& f) { f.scale = "1,0"; }), base);
  EXPECT_EQ(line([](auto& f) { f.scale = "2,5"; }), base + " /M2,5");
  EXPECT_EQ(line([](auto& f) { f.xOffset = "10", f.yOffset = "-5.5", f.textWidth = "0.8"; }),
            base + " /X10 /Y-5.5 /B0.8");
  EXPECT_EQ(line([](auto& f) { f.rotate = true, f.format = 1, f.postScriptFont = "Courier"; }),
            "/opt/plotrun/wplotrun /tmp/v/plotrun /CPS /R /TCourier");
  EXPECT_EQ(line([](auto& f) { f.format = 4; }), "/opt/plotrun/wplotrun /tmp/v/plotrun /CART");
}

// The prompt sequence with a PLOTRUN program in a folder of the test.
class PlotrunPromptTest : public ::testing::Test {
 protected:
  PlotrunPromptTest() {
    fixture.settings.tempFolder = "/t";
    fixture.settings.runFolder = fixture.settings.tempFolder;
    program = fixture.folder / "p";
    std::filesystem::create_directories(program);
    std::ofstream(program + "/plotrun.exe") << "";
  }
  // Answers up to the interface choice: DOS build, folder, format.
  void QueueStart(int format = 1) {
    fixture.backend.Queue(A::Choice(2));
    fixture.backend.Queue(A::Text(program));
    fixture.backend.Queue(A::Choice(format));
  }
  // Scale, rotate, offsets and text width left as they are.
  void QueueDefaults() {
    fixture.backend.Queue(A::Text("1"));
    fixture.backend.Queue(A::YesNo(false));
    fixture.backend.Queue(A::Text("0"));
    fixture.backend.Queue(A::Text("0"));
    fixture.backend.Queue(A::Text("1"));
  }
  Outcome Build(std::string& line, bool askInput = false) {
    return BuildPlotrunCommandLine(line, askInput, fixture.prompts, fixture.flags,
                                   fixture.settings);
  }

  CadFixture fixture;
  std::string program;
};

TEST_F(PlotrunPromptTest, SerialPortAndOptions) {
  QueueStart();
  fixture.backend.Queue(A::Text("*.dxf"));
  fixture.backend.Queue(A::Choice(1));    // serial
  fixture.backend.Queue(A::Text("2"));    // COM2
  fixture.backend.Queue(A::Text("0"));    // fit to the sheet
  fixture.backend.Queue(A::YesNo(true));  // rotate
  fixture.backend.Queue(A::Text("12,5"));
  fixture.backend.Queue(A::Text("-3"));
  fixture.backend.Queue(A::Text("0.8"));
  std::string line = "/old/wplotrun x";
  ASSERT_TRUE(Build(line, true));  // an input file is asked for: no batch file
  EXPECT_TRUE(fixture.backend.AllAnswered());
  EXPECT_EQ(line, program + "/PLOTRUN *.dxf /CHPL /D1 /P2 /M* /X12.5 /R /Y-3 /B0.8");
  // The folder of the current line is proposed; the input question was asked.
  EXPECT_EQ(fixture.backend.Events()[1].preset, "/old");
}

TEST_F(PlotrunPromptTest, PostScriptToAFile) {
  QueueStart(2);
  fixture.backend.Queue(A::Text("in.dxf"));
  fixture.backend.Queue(A::Choice(3));
  fixture.backend.Queue(A::Text("o.ps"));
  QueueDefaults();
  fixture.backend.Queue(A::Text("Times-Roman"));
  std::string line;
  ASSERT_TRUE(Build(line, true));
  EXPECT_EQ(line, program + "/PLOTRUN in.dxf /CPS /D3 /Fo.ps /TTimes-Roman");
}

TEST_F(PlotrunPromptTest, TheFolderIsAskedAgainUntilItHoldsTheProgram) {
  fixture.backend.Queue(A::Choice(1));  // the Windows build is not in the folder
  fixture.backend.Queue(A::Text(program));
  fixture.backend.Queue(A::Cancel());
  std::string line = "kept";
  EXPECT_TRUE(Build(line).IsCancelled());
  EXPECT_EQ(line, "kept");
  EXPECT_EQ(fixture.backend.Events()[2].text, "Programmverzeichnis von wplotrun.exe");
}

TEST_F(PlotrunPromptTest, ANumberOutOfRangeIsAskedAgain) {
  QueueStart();
  fixture.backend.Queue(A::Choice(2));
  fixture.backend.Queue(A::Text("1"));
  fixture.backend.Queue(A::Text("abc"));  // not a number: 0, which is allowed here
  fixture.backend.Queue(A::YesNo(false));
  fixture.backend.Queue(A::Text("0"));
  fixture.backend.Queue(A::Text("0"));
  fixture.backend.Queue(A::Text("20"));  // text width above 10
  fixture.backend.Queue(A::Text("2"));
  std::string line;
  ASSERT_TRUE(Build(line));
  EXPECT_EQ(line, program + "/PLOTRUN /t/plotrun /CHPL /M* /B2");
  EXPECT_EQ(fixture.backend.Beeps(), 1);
  EXPECT_EQ(fixture.backend.Messages(),
            std::vector<std::string>{OemToAnsi(Oem("Gültiger Wertebereich: 0.1 .. 10 !"))});
}

// A line of 60 characters is kept; one of 61 goes into a batch file.
TEST_F(PlotrunPromptTest, LinesLongerThanSixtyCharactersGoIntoABatchFile) {
  struct WorkingFolder {
    std::filesystem::path before = std::filesystem::current_path();
    ~WorkingFolder() { std::filesystem::current_path(before); }
  } restore;
  std::filesystem::current_path(fixture.folder.Path());
  for (std::size_t length : {60u, 61u}) {
    // "<folder>/PLOTRUN /t/plotrun /CHPL" with a folder name that makes the length.
    const std::size_t fixed = fixture.folder.String().size() + 1 + 25;
    const std::string folder = fixture.folder / std::string(length - fixed, 'q');
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/plotrun.exe") << "";
    fixture.backend.Queue(A::Choice(2));
    fixture.backend.Queue(A::Text(folder));
    fixture.backend.Queue(A::Choice(1));
    fixture.backend.Queue(A::Choice(2));
    fixture.backend.Queue(A::Text("1"));
    QueueDefaults();
    // The batch name has room for 20 characters: names relative to the test's folder.
    const std::string batch = "plot";
    if (length == 61) {
      fixture.backend.Queue(A::Text("x.y"));           // a dot: asked again
      fixture.backend.Queue(A::Text("missing/plot"));  // cannot be created
      fixture.backend.Queue(A::Text(batch));
    }
    std::string line;
    ASSERT_TRUE(Build(line)) << length;
    EXPECT_TRUE(fixture.backend.AllAnswered());
    const std::string expected = folder + "/PLOTRUN /t/plotrun /CHPL";
    ASSERT_EQ(expected.size(), length);
    if (length == 60) {
      EXPECT_EQ(line, expected);
      continue;
    }
    EXPECT_EQ(line, batch + ".BAT");
    EXPECT_EQ(fixture.Read(fixture.folder / "plot.BAT"), expected + "\n");
    const std::vector<std::string> messages = fixture.backend.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Kommandozeile zu lang, Es wird eine Batch-Datei erzeugt.");
    EXPECT_EQ(messages[1], "Datei missing/plot.BAT kann nicht angelegt werden");
  }
}

TEST(ProgramStartTest, CommandLinesSplitIntoWords) {
  EXPECT_EQ(platform::SplitCommandLine("  prog  a\tb "),
            (std::vector<std::string>{"prog", "a", "b"}));
  EXPECT_EQ(platform::SplitCommandLine("\"/opt/my plot/run\" \"a b\"c"),
            (std::vector<std::string>{"/opt/my plot/run", "a bc"}));
  EXPECT_EQ(platform::SplitCommandLine("say \"\"\"hi\"\"\" \"\""),
            (std::vector<std::string>{"say", "\"hi\"", ""}));
  EXPECT_EQ(platform::CommandArguments("/opt/plotrun/vrk1.BAT"),
            (std::vector<std::string>{"/bin/sh", "/opt/plotrun/vrk1.BAT"}));
  EXPECT_EQ(platform::CommandArguments("run x.bat"), (std::vector<std::string>{"run", "x.bat"}));
  EXPECT_TRUE(platform::SplitCommandLine("   ").empty());
}

TEST(ProgramStartTest, StartsWithoutWaitingAndReportsAMissingProgram) {
  CadFixture fixture;
  const std::string marker = fixture.folder / "started";
  const std::string batch = fixture.folder / "run.BAT";
  std::ofstream(batch) << "touch '" << marker << "'\n";
  ASSERT_EQ(platform::StartDetached(platform::CommandArguments(batch)), 0);
  for (int i = 0; i < 500 && !std::filesystem::exists(marker); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(std::filesystem::exists(marker));
  EXPECT_EQ(platform::StartDetached({fixture.folder / "no-such-program"}), ENOENT);
  EXPECT_EQ(platform::StartDetached({}), ENOENT);
}

class PlotrunLinkTest : public ::testing::Test {
 protected:
  PlotrunLinkTest() {
    link.SetStarter([this](const std::vector<std::string>& args) {
      started.push_back(args);
      return startResult;
    });
  }
  CadFixture fixture;
  PlotrunLink link{fixture.settings, fixture.prompts, fixture.flags};
  std::vector<std::vector<std::string>> started;
  int startResult = 0;
};

TEST_F(PlotrunLinkTest, TheDeviceChoiceOffersTheSevenDevices) {
  fixture.backend.Queue(A::Choice(2));
  EXPECT_EQ(link.ChooseCadDevice(3), 2);
  const ScriptedEvent& event = fixture.backend.Events()[0];
  EXPECT_EQ(event.text, "CAD-Code");
  EXPECT_EQ(event.options,
            (std::vector<std::string>{"DXF", "IGES", "Kontrollausgabe auf Bildschirm",
                                      "Ausgabe auf Laserprinter/Plotter mit PLOTRUN", "TXT", "SVG",
                                      "PDF"}));
  EXPECT_EQ(event.preset, "3");
  EXPECT_EQ(fixture.flags.CurrentHelpNumber, 2050);
  fixture.backend.Queue(A::Cancel());
  EXPECT_EQ(link.ChooseCadDevice(2), std::nullopt);
}

TEST_F(PlotrunLinkTest, PlotrunChoosesEditsAndConfirmsTheCommandLine) {
  fixture.settings.plotrunCommandLines = {"first", "second", "", "", ""};
  std::vector<std::string> edited;
  link.SetLineEditor([&](const std::string& line) -> std::optional<std::string> {
    edited.push_back(line);
    return line + " /R";
  });
  fixture.backend.Queue(A::Choice(4));
  fixture.backend.Queue(A::Choice(2));
  fixture.backend.Queue(A::Text("second /R /X5"));
  EXPECT_EQ(link.ChooseCadDevice(1), 4);
  EXPECT_EQ(edited, std::vector<std::string>{"second"});
  EXPECT_EQ(fixture.backend.Events()[1].text, "PLOTRUN Command Line");
  EXPECT_EQ(fixture.backend.Events()[2].preset, "second /R");
  EXPECT_EQ(link.SelectedLine(), 2);
  EXPECT_EQ(link.CommandLine(), "second /R /X5");

  EXPECT_TRUE(link.Run());
  EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"second", "/R", "/X5"}}));
}

TEST_F(PlotrunLinkTest, CancelInTheSettingsWindowKeepsTheLine) {
  fixture.settings.plotrunCommandLines[0] = "only";
  link.SetLineEditor([](const std::string&) { return std::nullopt; });
  fixture.backend.Queue(A::Choice(4));  // one line: no line choice
  EXPECT_EQ(link.ChooseCadDevice(1), std::nullopt);
  EXPECT_EQ(link.CommandLine(), "only");
}

TEST_F(PlotrunLinkTest, AnswerZeroBuildsTheLineFromPrompts) {
  fixture.backend.Queue(A::Choice(4));
  fixture.backend.Queue(A::Text("0"));
  fixture.backend.Queue(A::Cancel());  // the first prompt of the sequence
  EXPECT_EQ(link.ChooseCadDevice(1), std::nullopt);
  EXPECT_EQ(fixture.backend.Events()[2].text, "PLOTRUN/WPLOTRUN");
  EXPECT_TRUE(fixture.settings.plotrunCommandLines[0].empty());
}

TEST_F(PlotrunLinkTest, StartErrorsAreReported) {
  fixture.settings.plotrunCommandLines[0] = "wplotrun x";
  struct Case {
    int result;
    const char* message;
  } cases[] = {{ENOENT, "file not found"}, {ENOMEM, "out of memory !"}, {EACCES, "Exec error 13"}};
  for (const Case& c : cases) {
    startResult = c.result;
    EXPECT_TRUE(link.Run().IsFailed());
    EXPECT_EQ(fixture.backend.Messages().back(), c.message);
  }
}

TEST_F(PlotrunLinkTest, ThePlotDeviceStartsPlotrunAfterTheFile) {
  fixture.settings.plotrunCommandLines[0] = "wplotrun /tmp/plotrun";
  fixture.layer.RegisterDevice(
      CadDeviceNumber::kPlotrun,
      std::make_unique<DxfDevice>(fixture.settings, fixture.prompts, [this](const std::string&) {
        EXPECT_TRUE(started.empty());
        return link.Run();
      }));
  ASSERT_TRUE(fixture.layer.CadOpen(4, "probe"));
  CadFixture::TestDrawing(fixture.layer);
  EXPECT_TRUE(fixture.layer.CadClose());
  EXPECT_EQ(fixture.layer.DrawingFileName(), fixture.folder / "plotrun.dxf");
  EXPECT_TRUE(fixture.Read(fixture.folder / "plotrun.dxf").ends_with("EOF\r\n"));
  EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"wplotrun", "/tmp/plotrun"}}));
}

}  // namespace
}  // namespace vrk1
