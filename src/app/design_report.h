#pragma once
// The design report ("Bericht (PDF)"): what goes into a design file in one document. Its
// first page names the project, its text lines, the inputs (material, size d, size model,
// operating point, shaft check) and what follows; then a page per diagram the user chose,
// then the data sheet (with the shaft check's block when there is one). This part says
// what the pages hold; the window lays them out.
#include <string>
#include <vector>

#include "app/program_state.h"
#include "diagrams/diagram_kinds.h"
#include "util/settings.h"

namespace vrk1 {

struct ReportDiagram {
  DiagramKind kind;
  const char* name;  // as the report's choice and contents name it (UTF-8)
};

// The diagrams a report can hold, in the order it prints them; the component Haigh
// diagram only with a shaft check.
std::vector<ReportDiagram> ReportDiagrams(const ProgramState& state);
// Those offered ticked: Smith and Haigh of the operating point's load case (the quick view
// without a point) and, with a shaft check, its component Haigh diagram.
std::vector<DiagramKind> PreselectedReportDiagrams(const ProgramState& state);

// The first page's lines (OEM): the title, project and date, the text lines, the inputs,
// and the contents with the page of each diagram and the one the data sheet starts on.
std::vector<std::string> ReportFirstPage(const ProgramState& state, const Settings& settings,
                                         const std::vector<DiagramKind>& diagrams,
                                         const std::string& today);

// The footer of page n of total (OEM): "Seite n von total".
std::string ReportPageFooter(int page, int total);

}  // namespace vrk1
