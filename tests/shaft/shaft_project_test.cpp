// The shaft check's block in the project file: it reads back exactly, older files without
// it still read, and a damaged block names the line.
#include "shaft/shaft_project.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/code_pages.h"

namespace vrk1 {
namespace {

ShaftInput Sample() {
  ShaftInput in;
  in.notch = NotchKind::Keyway;
  in.d = 45.5;
  in.keys = 2;
  in.rz = 6.3;
  in.deff = 60;
  in.treatment = SurfaceTreatment::CaseHardening;
  in.stressesGiven = true;
  in.loads = {{{-12.5, 0}, {0, 150.25}, {120, 40}}};
  in.overload = OverloadCase::ConstantRatio;
  in.requiredSafety = 1.5;
  return in;
}

bool Same(const ShaftInput& a, const ShaftInput& b) {
  return a.notch == b.notch && a.d == b.d && a.D == b.D && a.r == b.r && a.t == b.t &&
         a.keys == b.keys && a.bore == b.bore && a.betaSigma == b.betaSigma &&
         a.betaTau == b.betaTau && a.deff == b.deff && a.rz == b.rz && a.treatment == b.treatment &&
         a.kvByHand == b.kvByHand && a.stressesGiven == b.stressesGiven &&
         a.overload == b.overload && a.requiredSafety == b.requiredSafety &&
         a.loads[0].mean == b.loads[0].mean && a.loads[1].amplitude == b.loads[1].amplitude &&
         a.loads[2].mean == b.loads[2].mean && a.loads[2].amplitude == b.loads[2].amplitude;
}

TEST(ShaftProjectTest, TheBlockReadsBackExactly) {
  for (const int mark : {1, 2}) {  // "." and ","
    NumberSettings numbers;
    numbers.DecimalMark = mark;
    const std::vector<std::string> lines = FormatShaftBlock(numbers, Sample());
    EXPECT_EQ(lines.front(), "Wellennachweis");
    EXPECT_EQ(lines.size(), 1u + 2 * 22);
    const ShaftBlockReading reading = ReadShaftBlock(lines, 17);
    ASSERT_TRUE(reading.input) << Cp850ToUtf8(reading.problem);
    EXPECT_TRUE(Same(*reading.input, Sample()));
  }
}

TEST(ShaftProjectTest, TheBlockSpellsItsValues) {
  const std::vector<std::string> lines = FormatShaftBlock(NumberSettings{}, Sample());
  const std::vector<std::string> start = {"Wellennachweis", "Kerbform", "Passfedernut", "d",
                                          "45.5000000"};
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), start);
  EXPECT_EQ(Cp850ToUtf8(lines[24]), "Einsatzhärten");
  EXPECT_EQ(lines[28], "Spannungen");
  EXPECT_EQ(Cp850ToUtf8(lines[41]), "Überlastfall");
  EXPECT_EQ(lines[42], "2");
}

TEST(ShaftProjectTest, WithoutTheBlockThereIsNoCheck) {
  EXPECT_FALSE(ReadShaftBlock({}, 17).input);
  EXPECT_TRUE(ReadShaftBlock({}, 17).problem.empty());
  // Lines of later additions that are not the block are left alone.
  EXPECT_FALSE(ReadShaftBlock({"Export", "STEP"}, 17).input);
}

TEST(ShaftProjectTest, ADamagedBlockNamesTheLine) {
  const std::vector<std::string> good = FormatShaftBlock(NumberSettings{}, Sample());
  const struct {
    size_t index;       // of the line changed (in the block; the file's line is 17 + index)
    const char* value;  // UTF-8
    const char* problem;
  } cases[] = {
      {2, "Nut", "Zeile 19: \"Nut\" ist keine Kerbform"},
      {4, "45,5x", "Zeile 21: \"45,5x\" ist keine Zahl"},
      {4, "inf", "Zeile 21: \"inf\" ist keine Zahl"},
      {3, "Durchmesser", "Zeile 20: \"Durchmesser\" statt \"d\""},
      {12, "1.5", "Zeile 29: \"1.5\" ist keine ganze Zahl"},
      {24, "Härten", "Zeile 41: \"Härten\" ist keine Randschichtverfestigung"},
      {28, "Lasten", "Zeile 45: \"Lasten\" ist weder \"Kräfte und Momente\" noch \"Spannungen\""},
      {42, "3", "Zeile 59: \"3\" ist kein Überlastfall"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = good;
    lines[c.index] = Oem(c.value);
    const ShaftBlockReading reading = ReadShaftBlock(lines, 17);
    EXPECT_FALSE(reading.input) << c.problem;
    EXPECT_EQ(Cp850ToUtf8(reading.problem), c.problem);
  }
  const std::vector<std::string> cut(good.begin(), good.end() - 3);
  EXPECT_EQ(Cp850ToUtf8(ReadShaftBlock(cut, 17).problem),
            "Zeile 59: der Wellennachweis endet vor \"Überlastfall\"");
}

}  // namespace
}  // namespace vrk1
