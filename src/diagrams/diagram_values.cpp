#include "diagrams/diagram_values.h"

#include <charconv>
#include <vector>

#include "diagrams/fatigue_model.h"
#include "diagrams/safety_factors.h"
#include "material/current_material.h"
#include "util/code_pages.h"
#include "util/units.h"

namespace vrk1 {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int kSignificantDigits = 10;

}  // namespace

DiagramValuesTable::DiagramValuesTable(const NumberSettings& numbers)
    : comma_(numbers.SpreadsheetDecimal != 1), separator_(comma_ ? ';' : ',') {}

void DiagramValuesTable::Header(const std::string& unit) {
  Line({Text("Diagramm"), Text("Lastfall"), Text("Punkt"), Text("x [" + unit + "]"),
        Text("y [" + unit + "]"), Text("Wert")});
}

void DiagramValuesTable::Add(const DiagramValuesRow& row) {
  Line({Text(row.diagram), Text(row.loadCase), Text(row.point), Number(row.x), Number(row.y),
        Number(row.value)});
}

std::string DiagramValuesTable::Text(const std::string& oem) {
  std::string cell = "\"";
  for (char c : Cp850ToUtf8(oem)) {
    if (c == '"') cell += '"';
    cell += c;
  }
  return cell + "\"";
}

std::string DiagramValuesTable::Number(std::optional<double> value) const {
  if (!value) return "";
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, *value, std::chars_format::general,
                                 kSignificantDigits)
                       .ptr;
  std::string text(buffer, end);
  if (comma_) {
    for (char& c : text) {
      if (c == '.') c = ',';
    }
  }
  return text;
}

void DiagramValuesTable::Line(const std::vector<std::string>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) text_ += separator_;
    text_ += cells[i];
  }
  text_ += kLineEnd;
}

namespace {

// The Smith limit line's corners and the pulsating point, named as the curve is drawn.
constexpr const char* kSmithPoints[] = {"Wechselfestigkeit unten", "Ecke unten", "Fließgrenze",
                                        "Ecke oben", "Wechselfestigkeit oben"};

void AddCurve(DiagramValuesTable& table, bool smith, int loadCase, const FatigueCurveInput& in) {
  const std::string diagram = smith ? "Smith" : "Haigh";
  const std::string load = kLoadCaseNames[loadCase - 1];
  auto point = [&](const std::string& name, double x, double y) {
    table.Add({diagram, load, Oem(name), x, y, std::nullopt});
  };
  if (smith) {
    const auto limit = SmithLimitLine(in.F, in.W, in.Sch);
    for (size_t i = 0; i < limit.size(); ++i) point(kSmithPoints[i], limit[i].x, limit[i].y);
    point("Schwellfestigkeit", in.Sch / 2, in.Sch);
  } else {
    const std::vector<Point2D> envelope = HaighEnvelope(in.F, in.W, in.Sch);
    for (size_t i = 0; i < envelope.size(); ++i) {
      const bool first = i == 0, last = i + 1 == envelope.size();
      const std::string name = first  ? "Wechselfestigkeit"
                               : last ? "Fließgrenze"
                                      : "Ecke " + std::to_string(i);
      point(name, envelope[i].x, envelope[i].y);
    }
  }
  if (in.operatingLoadCase != loadCase || (in.sigmaM == 0 && in.sigmaA == 0)) return;
  if (smith) {
    point("Betriebspunkt Oberspannung", in.sigmaM, in.sigmaM + in.sigmaA);
    point("Betriebspunkt Unterspannung", in.sigmaM, in.sigmaM - in.sigmaA);
  } else {
    point("Betriebspunkt", in.sigmaM, in.sigmaA);
  }
}

void AddSafety(DiagramValuesTable& table, bool smith, const SafetyFactors& safety, int loadCase) {
  const std::string diagram = smith ? "Smith" : "Haigh";
  const std::string load = kLoadCaseNames[loadCase - 1];
  table.Add({diagram, load, "S_D F1", std::nullopt, std::nullopt, safety.constantMean});
  table.Add({diagram, load, "S_D F2", std::nullopt, std::nullopt, safety.constantRatio});
  table.Add({diagram, load, "S_F", std::nullopt, std::nullopt, safety.staticLimit});
  if (safety.Outside()) {
    table.Add({diagram, load, Oem(kOutsideEnvelopeText), std::nullopt, std::nullopt, std::nullopt});
  }
}

}  // namespace

bool HasDiagramValues(DiagramKind kind) {
  const DiagramCurves curves = DescribeDiagram(kind).curves;
  return curves == DiagramCurves::Smith || curves == DiagramCurves::Haigh ||
         curves == DiagramCurves::Overview;
}

std::optional<std::string> DiagramValuesCsv(DiagramKind kind, const CurrentMaterial& material,
                                            const StressInput& stress, const Settings& settings) {
  if (!HasDiagramValues(kind)) return std::nullopt;
  const DiagramDescriptor& diagram = DescribeDiagram(kind);
  // The overview's panels are Smith diagrams.
  const bool smith = diagram.curves != DiagramCurves::Haigh;
  const bool all = diagram.curves == DiagramCurves::Overview || diagram.AllLoadCases();
  DiagramValuesTable table(settings.numbers);
  table.Header(StressUnitLabel(settings.numbers));
  for (int loadCase = kLoadTension; loadCase <= kLoadTorsion; ++loadCase) {
    if (!all && loadCase != diagram.loadCase) continue;
    if (!RawFatigueValues(material, loadCase).Complete()) continue;
    AddCurve(table, smith, loadCase,
             CurveInputFor(material, stress, settings.numbers, loadCase, settings.sizeInfluence));
    if (stress.loadCase != loadCase) continue;
    if (const auto safety = OperatingPointSafety(material, stress, settings.sizeInfluence)) {
      AddSafety(table, smith, *safety, loadCase);
    }
  }
  return table.Take();
}

}  // namespace vrk1
