/*
 * Writes a project as sixteen CR LF lines, plus the shaft block when there is one, and reads it
 * back by line position once two label lines are where they belong. FormatProject and
 * ReadProjectText share the line-number constants below, so each item sits on the same line both
 * ways. ProjectValueProblem checks the ranges of values that have already been read; reading
 * itself only checks that they parse.
 */
#include "app/project_file.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <vector>

#include "app/program_identity.h"
#include "shaft/shaft_project.h"
#include "util/code_pages.h"
#include "util/field_checks.h"
#include "util/number_format.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

// Line numbers (1-based) of the file's items.
constexpr size_t kFirstTextLine = 5;
constexpr size_t kIdentLabelLine = 8;
constexpr size_t kIdentLine = 9;
constexpr size_t kMeanLabelLine = 10;
constexpr size_t kMeanLine = 11;
constexpr size_t kAmplitudeLine = 13;
constexpr size_t kThicknessLine = 15;
constexpr size_t kLoadCaseLine = 16;
constexpr size_t kLineCount = 16;

constexpr const char* kIdentLabel = "Ident-Code";
constexpr const char* kMeanLabel = "Sigma-m";

}  // namespace

std::string FormatProject(const NumberSettings& numbers, const ProjectData& p) {
  const std::string rule(65, '-');
  const std::string lines[kLineCount] = {
      rule,
      kLongTitle,
      std::string("Version ") + kVersion,
      rule,
      p.textLines[0],
      p.textLines[1],
      p.textLines[2],
      kIdentLabel,
      p.identCode,
      kMeanLabel,
      FormatExact(numbers, p.meanStress),
      "Sigma-a",
      FormatExact(numbers, p.amplitude),
      "d",
      FormatExact(numbers, p.thickness),
      IntToStr(p.loadCase),
  };
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  if (p.shaft) {
    for (const std::string& line : FormatShaftBlock(numbers, *p.shaft)) text += line + "\r\n";
  }
  return text;
}

namespace {

std::string ShowNumber(double x) {
  char text[32];
  // to_chars without a format gives the shortest text that reads back as the same double, so the
  // message shows the exact offending value.
  const auto result = std::to_chars(text, text + sizeof text, x);
  return std::string(text, result.ptr);
}

}  // namespace

std::optional<std::string> ProjectValueProblem(const ProjectData& project) {
  constexpr double kMinThickness = 0.001;  // mm, the limits of the thickness prompt
  constexpr double kMaxThickness = 1000;
  constexpr double kMaxStress = 1e6;  // N/mm², far beyond any material
  const double d = project.thickness;
  // A thickness of 0 passes as the default. 0.0005 and 1500 are refused, and so are NaN and
  // infinity, because isfinite fails for them.
  if (!std::isfinite(d) || (d != 0 && (d < kMinThickness || d > kMaxThickness))) {
    return Oem("Dicke außerhalb 0.001 ... 1000 mm: ") + ShowNumber(d);
  }
  // The sign is ignored: -2e6 is refused just as 2e6 is.
  for (const double stress : {project.meanStress, project.amplitude}) {
    if (!std::isfinite(stress) || std::fabs(stress) > kMaxStress) {
      return Oem("Spannung ungültig: ") + ShowNumber(stress);
    }
  }
  if (project.shaft) {
    if (auto problem = ShaftInputProblem(*project.shaft)) return "Wellennachweis: " + *problem;
  }
  return std::nullopt;
}

ProjectReading ReadProjectText(std::string_view text) {
  const std::vector<std::string> lines = SplitLines(text);
  // An empty problem here means "not a project file at all", which is kept apart from a file that
  // has a bad value.
  if (lines.size() < kLineCount) return {};
  const auto line = [&lines](size_t number) -> const std::string& { return lines[number - 1]; };
  if (Trim(line(kIdentLabelLine)) != kIdentLabel || Trim(line(kMeanLabelLine)) != kMeanLabel) {
    return {};
  }
  ProjectData p;
  for (size_t i = 0; i < p.textLines.size(); ++i) {
    // Text lines are cut to 65 characters, the width of the rule lines.
    p.textLines[i] = line(kFirstTextLine + i).substr(0, 65);
  }
  p.identCode = Trim(line(kIdentLine)).substr(0, 9);
  // A value that is not a number would read as 0 and draw a diagram nobody asked for.
  double* const targets[] = {&p.meanStress, &p.amplitude, &p.thickness};
  const size_t numberLines[] = {kMeanLine, kAmplitudeLine, kThicknessLine};
  for (size_t i = 0; i < std::size(targets); ++i) {
    const std::optional<double> value = TryParseFloat(line(numberLines[i]));
    if (!value) return {std::nullopt, LineNotANumber(numberLines[i], line(numberLines[i]))};
    *targets[i] = *value;
  }
  const std::optional<double> loadCase = TryParseFloat(line(kLoadCaseLine));
  // The load case must be a whole number, so 2.5 is refused. A whole number outside 0..3, such as
  // 7, becomes 0 below.
  if (!loadCase || *loadCase != std::trunc(*loadCase)) {
    return {std::nullopt, LineNotANumber(kLoadCaseLine, line(kLoadCaseLine))};
  }
  p.loadCase = (*loadCase >= 0 && *loadCase <= 3) ? static_cast<int>(*loadCase) : 0;
  const std::vector<std::string> rest(lines.begin() + kLineCount, lines.end());
  ShaftBlockReading shaft = ReadShaftBlock(rest, kLineCount + 1);
  if (!shaft.problem.empty()) return {std::nullopt, shaft.problem};
  p.shaft = std::move(shaft.input);
  return {p, ""};
}

}  // namespace vrk1
