#pragma once
// The project file <name>.vrk: sixteen CR LF ended lines holding the text lines, the
// material's ident code and the stress input, texts in the OEM set; after them the shaft
// check's block when one is entered (shaft/shaft_project.h).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "shaft/shaft_input.h"
#include "util/number_settings.h"

namespace vrk1 {

struct ProjectData {
  std::array<std::string, 3> textLines;
  std::string identCode;
  double meanStress = 0;            // σm, N/mm²
  double amplitude = 0;             // σa, N/mm²
  double thickness = 0;             // d, mm
  int loadCase = 0;                 // 1 tension/compression, 2 bending, 3 torsion, 0 none
  std::optional<ShaftInput> shaft;  // the shaft check, when one is entered
};

// Numbers with the configured decimal mark, so that they read back exactly.
std::string FormatProject(const NumberSettings& numbers, const ProjectData& project);

// A project file's content, or why it has none: problem is empty when the text is no
// project file at all (too short, or the labels are not where the file has them), and
// names the line when a value there is not a complete, finite decimal number (OEM).
struct ProjectReading {
  std::optional<ProjectData> project;
  std::string problem;
};
// Accepts LF as well as CR LF endings.
ProjectReading ReadProjectText(std::string_view text);

// Why the project's values cannot be used (OEM), or nothing: a thickness outside 0 (the
// default 10 mm) and 0.001 ... 1000 mm, or a stress that is not a finite number within
// ±1e6 N/mm², or a shaft check the dialog would refuse (ShaftInputProblem). Such a file was
// not written by the program and would draw nonsense.
std::optional<std::string> ProjectValueProblem(const ProjectData& project);

}  // namespace vrk1
