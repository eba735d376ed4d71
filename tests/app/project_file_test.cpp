#include "app/project_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/strings.h"

namespace vrk1 {
namespace {

ProjectData Welle() {
  ProjectData p;
  p.textLines = {"Antriebswelle", "", "Zeichnung 4711"};
  p.identCode = "STA045";
  p.meanStress = 150;
  p.amplitude = 0;
  p.thickness = 0.5;
  p.loadCase = 2;
  return p;
}

TEST(ProjectFile, LinesInFileOrder) {
  const std::string rule(65, '-');
  const std::string expected = rule + "\r\nVRK1  -  Werkstoffdatenbank\r\nVersion 8.2\r\n" + rule +
                               "\r\nAntriebswelle\r\n\r\nZeichnung 4711\r\nIdent-Code\r\nSTA045\r\n"
                               "Sigma-m\r\n150.0000000\r\nSigma-a\r\n0\r\nd\r\n0.5000000\r\n2\r\n";
  EXPECT_EQ(FormatProject(NumberSettings{}, Welle()), expected);
}

TEST(ProjectFile, NumbersFollowTheDecimalMarkAndReadBack) {
  NumberSettings comma;
  comma.DecimalMark = 2;
  comma.DecimalPlaces = 3;
  ProjectData p = Welle();
  p.meanStress = 123.4567891;
  p.amplitude = -40;
  const std::string text = FormatProject(comma, p);
  EXPECT_NE(text.find("\r\n123,4567891\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n-40\r\n"), std::string::npos);  // whole and below 1
  const auto read = ReadProjectText(text).project;
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->meanStress, 123.4567891);
  EXPECT_EQ(read->amplitude, -40);
  EXPECT_EQ(read->thickness, 0.5);
  EXPECT_EQ(read->textLines, p.textLines);
  EXPECT_EQ(read->identCode, "STA045");
  EXPECT_EQ(read->loadCase, 2);
}

TEST(ProjectFile, ForeignOrShortTextsAreNoProject) {
  const std::string good = FormatProject(NumberSettings{}, Welle());
  std::string relabelled = good;
  relabelled.replace(relabelled.find("Ident-Code"), 10, "Ident-Nr.x");
  EXPECT_FALSE(ReadProjectText("").project.has_value());
  EXPECT_FALSE(ReadProjectText(good.substr(0, good.size() / 2)).project.has_value());
  EXPECT_FALSE(ReadProjectText(relabelled).project.has_value());
  std::string lf;
  for (char c : good) {
    if (c != '\r') lf += c;
  }
  EXPECT_TRUE(ReadProjectText(lf).project.has_value());
}

TEST(ProjectFile, OutOfRangeLoadCaseReadsAsNone) {
  std::string text = FormatProject(NumberSettings{}, Welle());
  text.replace(text.rfind("2\r\n"), 1, "7");
  EXPECT_EQ(ReadProjectText(text).project->loadCase, 0);
}

// Every numeric line (σm, σa, d, load case) with each kind of text that is not a complete,
// finite decimal number: the project is refused, and the problem names the line.
TEST(ProjectFile, ValuesThatAreNoNumbersRefuseTheProjectNamingTheLine) {
  const std::string good = FormatProject(NumberSettings{}, Welle());
  const std::vector<std::string> lines = SplitLines(good);
  for (const size_t lineNumber : {11u, 13u, 15u, 16u}) {
    for (const char* bad : {"NaN", "inf", "-inf", "1e999", "150abc", "0x10", "", "1,5,0", "--3"}) {
      std::string text;
      for (size_t i = 0; i < lines.size(); ++i) {
        text += (i + 1 == lineNumber ? std::string(bad) : lines[i]) + "\r\n";
      }
      const ProjectReading reading = ReadProjectText(text);
      EXPECT_FALSE(reading.project.has_value()) << lineNumber << " " << bad;
      EXPECT_EQ(reading.problem,
                "Zeile " + std::to_string(lineNumber) + ": \"" + bad + "\" ist keine Zahl")
          << lineNumber << " " << bad;
    }
  }
  EXPECT_TRUE(ReadProjectText(good).project.has_value());
  EXPECT_TRUE(ReadProjectText(good).problem.empty());
}

TEST(ProjectFile, AFractionalLoadCaseIsRefused) {
  std::string text = FormatProject(NumberSettings{}, Welle());
  text.replace(text.rfind("2\r\n"), 1, "2.5");
  EXPECT_EQ(ReadProjectText(text).problem, "Zeile 16: \"2.5\" ist keine Zahl");
}

// The shaft check follows the sixteen lines: a file without it reads as before, and one
// with it gives it back; a damaged block or a value out of range refuses the project.
TEST(ProjectFile, TheShaftCheckIsAppendedAfterTheSixteenLines) {
  ProjectData p = Welle();
  const std::string plain = FormatProject(NumberSettings{}, p);
  EXPECT_FALSE(ReadProjectText(plain).project->shaft.has_value());
  ShaftInput shaft;
  shaft.notch = NotchKind::Groove;
  shaft.d = 40;
  shaft.t = 2;
  shaft.r = 1;
  shaft.loads[0] = {60, 20};
  p.shaft = shaft;
  const std::string text = FormatProject(NumberSettings{}, p);
  EXPECT_EQ(text.substr(0, plain.size()), plain);  // older readers stop before the block
  EXPECT_EQ(text.substr(plain.size(), 26), "Wellennachweis\r\nKerbform\r\n");
  const auto read = ReadProjectText(text).project;
  ASSERT_TRUE(read.has_value());
  ASSERT_TRUE(read->shaft.has_value());
  EXPECT_EQ(read->shaft->notch, NotchKind::Groove);
  EXPECT_EQ(read->shaft->t, 2);
  EXPECT_EQ(read->shaft->loads[0].amplitude, 20);
  EXPECT_FALSE(ProjectValueProblem(*read));

  std::string damaged = text;
  damaged.replace(damaged.find("Umlaufkerbe"), 11, "Rille");
  EXPECT_EQ(ReadProjectText(damaged).problem, "Zeile 19: \"Rille\" ist keine Kerbform");
  p.shaft->r = 0;
  EXPECT_EQ(*ProjectValueProblem(*ReadProjectText(FormatProject(NumberSettings{}, p)).project),
            "Wellennachweis: Kerbradius r: G\x81ltiger Wertebereich: 0 .. 500 (gr\x94\xE1"
            "er als 0) !");
}

}  // namespace
}  // namespace vrk1
