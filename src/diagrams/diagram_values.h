#pragma once
// The numbers a fatigue diagram draws, as a CSV table for one's own calculation
// ("Diagrammwerte (CSV)"): the corner points of each load case's Smith or Haigh curve in
// the display units, the operating point, and the safety factors at it.
//
// UTF-8, lines ended by CR LF, a header line, text cells quoted. The separator and the
// decimal mark follow the spreadsheet setting: "," and "." for "English x.xx", ";" and
// "," for "German x,xx". Columns: diagram, load case, point, x, y (x the mean stress; y
// the upper or lower stress of a Smith diagram, the amplitude of a Haigh diagram), value
// (the safety factors).
#include <optional>
#include <string>
#include <vector>

#include "diagrams/diagram_kinds.h"
#include "diagrams/stress_input.h"
#include "util/settings.h"

namespace vrk1 {

struct CurrentMaterial;
struct NumberSettings;

// One row of the table; empty numbers stay empty cells. Texts OEM.
struct DiagramValuesRow {
  std::string diagram, loadCase, point;
  std::optional<double> x, y, value;
};

// The table as the file holds it, for every diagram's values, also those another library
// computes (the shaft check's component Haigh diagram).
class DiagramValuesTable {
 public:
  explicit DiagramValuesTable(const NumberSettings& numbers);
  void Header(const std::string& unit);  // the header line, x and y in unit
  void Add(const DiagramValuesRow& row);
  std::string Take() { return std::move(text_); }

 private:
  // Texts are OEM inside the program and UTF-8 in the file; quotes are doubled.
  static std::string Text(const std::string& oem);
  std::string Number(std::optional<double> value) const;
  void Line(const std::vector<std::string>& cells);

  bool comma_;
  char separator_;
  std::string text_;
};

// Whether the kind draws Smith or Haigh curves (its values can be written).
bool HasDiagramValues(DiagramKind kind);

// The table of the kind for the material; none for a kind without fatigue curves. A load
// case whose values are incomplete has no rows, as it has no curve.
std::optional<std::string> DiagramValuesCsv(DiagramKind kind, const CurrentMaterial& material,
                                            const StressInput& stress, const Settings& settings);

}  // namespace vrk1
