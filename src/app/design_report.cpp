#include "app/design_report.h"

#include <algorithm>
#include <array>

#include "app/program_identity.h"
#include "app/shell.h"
#include "diagrams/safety_factors.h"
#include "diagrams/size_factors.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/strings.h"
#include "util/units.h"

namespace vrk1 {
namespace {

constexpr std::array<ReportDiagram, 13> kDiagrams = {{
    {DiagramKind::Overview, "Quick (Übersicht)"},
    {DiagramKind::StressStrain, "Spannungs-Dehnungs-Diagramm"},
    {DiagramKind::SmithTension, "Smith Zug/Druck"},
    {DiagramKind::SmithBending, "Smith Biegung"},
    {DiagramKind::SmithTorsion, "Smith Torsion"},
    {DiagramKind::SmithAll, "Smith, alle Lastfälle"},
    {DiagramKind::HaighTension, "Haigh Zug/Druck"},
    {DiagramKind::HaighBending, "Haigh Biegung"},
    {DiagramKind::HaighTorsion, "Haigh Torsion"},
    {DiagramKind::HaighAll, "Haigh, alle Lastfälle"},
    {DiagramKind::RmOfD, "Rm = f (d)"},
    {DiagramKind::ReOfD, "Re = f (d)"},
    {DiagramKind::ShaftHaigh, "Bauteil-Haigh (Wellennachweis)"},
}};

const char* NameOf(DiagramKind kind) {
  for (const ReportDiagram& d : kDiagrams) {
    if (d.kind == kind) return d.name;
  }
  return "";
}

}  // namespace

std::vector<ReportDiagram> ReportDiagrams(const ProgramState& state) {
  std::vector<ReportDiagram> diagrams;
  for (const ReportDiagram& d : kDiagrams) {
    if (d.kind != DiagramKind::ShaftHaigh || state.shaft) diagrams.push_back(d);
  }
  return diagrams;
}

std::vector<DiagramKind> PreselectedReportDiagrams(const ProgramState& state) {
  std::vector<DiagramKind> kinds;
  if (HasOperatingPoint(state.stress)) {
    const int loadCase = state.stress.loadCase;
    kinds.push_back(
        DiagramKindFromNumber(DiagramNumber(DiagramKind::SmithTension) + loadCase - 1).value());
    kinds.push_back(
        DiagramKindFromNumber(DiagramNumber(DiagramKind::HaighTension) + loadCase - 1).value());
  } else {
    kinds.push_back(DiagramKind::Overview);
  }
  if (state.shaft) kinds.push_back(DiagramKind::ShaftHaigh);
  return kinds;
}

std::vector<std::string> ReportFirstPage(const ProgramState& state, const Settings& settings,
                                         const std::vector<DiagramKind>& diagrams,
                                         const std::string& today) {
  const CurrentMaterial& m = state.material;
  const NumberSettings& numbers = settings.numbers;
  const std::string rule(70, '=');
  std::vector<std::string> lines = {rule, std::string(kLongTitle) + ": Bericht", rule, ""};
  const std::string project = ProjectTitleName(state.ProjectName);
  lines.push_back("Projekt: " + (project.empty() ? std::string("(ohne Namen)") : project));
  lines.push_back("Datum:   " + today);
  for (const std::string& text : state.TextLines) {
    if (!Trim(text).empty()) lines.push_back("         " + text);
  }
  lines.push_back("");
  lines.push_back("Eingaben");
  lines.push_back(std::string(70, '-'));
  lines.push_back("Werkstoff:        " + Trim(m.base.name) + "  (Ident-Nr. " +
                  Trim(m.base.identCode) + ", Vrk-Nr. " + Trim(m.base.materialNo) + ")");
  if (!Trim(m.group.groupName).empty())
    lines.push_back("Werkstoffgruppe:  " + Trim(m.group.groupName));
  lines.push_back("Dicke/Durchm. d:  " + FormatLength(numbers, m.thickness) + " " +
                  LengthUnitLabel(numbers));
  // "Größeneinfluss: klassisch …, bezogen auf d = 10 mm", labelled as the lines around it.
  std::string model = Trim(SizeScaling(m, settings.sizeInfluence).Description());
  const size_t colon = model.find(": ");
  if (colon != std::string::npos) model.insert(colon + 2, std::string(17 - colon - 2, ' '));
  lines.push_back(model);
  lines.push_back("Betriebspunkt:    " +
                  (HasOperatingPoint(state.stress)
                       ? OperatingPointText(state.stress, m.thickness, numbers).substr(4)
                       : std::string("keiner eingegeben")));
  lines.push_back("Wellennachweis:   " + std::string(state.shaft
                                                         ? "im Datenblatt und im Bauteil-Haigh"
                                                         : "nicht eingegeben"));
  lines.push_back("");
  lines.push_back("Inhalt");
  lines.push_back(std::string(70, '-'));
  lines.push_back("Seite 1      Eingaben");
  int page = 2;
  for (DiagramKind kind : diagrams) {
    lines.push_back(PadRight("Seite " + std::to_string(page++), 13) + Oem(NameOf(kind)));
  }
  lines.push_back(PadRight("ab Seite " + std::to_string(page), 13) + "Datenblatt" +
                  (state.shaft ? " mit Wellennachweis" : ""));
  return lines;
}

std::string ReportPageFooter(int page, int total) {
  return "Seite " + std::to_string(page) + " von " + std::to_string(total);
}

}  // namespace vrk1
