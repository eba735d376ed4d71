#include "app/diagram_output.h"

#include "app/command_line.h"
#include "app/program_state.h"
#include "cad/cad_export.h"
#include "diagrams/diagram_values.h"
#include "shaft/component_haigh.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/platform/path_names.h"
#include "util/prompts.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vrk1 {

DiagramOutput::DiagramOutput(ProgramState& state, Settings& settings, Prompts& prompts)
    : state_(state),
      settings_(settings),
      prompts_(prompts),
      layer_(settings, state.flags, prompts.Backend()),
      cad_(layer_, settings, prompts, state.flags,
           [&state](std::string_view text) { state.remarks.Add(text); }),
      sheet_(layer_,
             DiagramSources{state.material, state.remarks, state.stress, state.diagramLimits,
                            state.TextLines},
             settings, prompts) {
  sheet_.SetPreparedSource([this] {
    return ShaftHaighFor(state_.shaft, state_.material, state_.TextLines[0], settings_.numbers,
                         prompts_);
  });
}

bool DiagramOutput::StartJob() {
  layer_.SetJob({.projectName = state_.ProjectName,
                 .batchCad = state_.BatchCad,
                 .inputFile = state_.ProjectFile});
  // The limits dialog is offered only to a program started with fewer than two parameters.
  return state_.ParameterCount < 2;
}

Outcome DiagramOutput::Draw(DiagramKind kind, int device) {
  const bool limitsAllowed = StartJob();
  Outcome drawn = sheet_.DrawDiagram(kind, device, limitsAllowed);
  if (drawn && device == static_cast<int>(CadDeviceNumber::kScreen)) screenKind_ = kind;
  return drawn;
}

Result<std::string> DiagramOutput::WriteDiagramValues() {
  const CurrentMaterial& material = state_.material;
  if (material.materialInvalid) return prompts_.Fail(Oem(kInvalidMaterialMessage));
  std::optional<std::string> csv;
  if (screenKind_ == DiagramKind::ShaftHaigh) {
    // The component's line is the shaft check's; a check refused since says why.
    Result<std::string> values =
        ShaftHaighValuesFor(state_.shaft, material, settings_.numbers, prompts_);
    if (!values) return values.What();
    csv = std::move(*values);
  } else if (screenKind_) {
    csv = DiagramValuesCsv(*screenKind_, material, state_.stress, settings_);
  }
  if (!csv) {
    return prompts_.Fail(
        Oem("Diagrammwerte gibt es für die Smith- und Haigh-Diagramme: "
            "bitte zuerst eines anzeigen."));
  }
  // The project's name (or the diagram's) as a CSV file in the CAD folder.
  const std::string stem = state_.ProjectName.empty()
                               ? Lower(DescribeDiagram(*screenKind_).drawingName)
                               : platform::FileNameOf(state_.ProjectName);
  const FileDialogRequest request{"Diagrammwerte (CSV)", settings_.cadFolder, "CSV (*.csv)",
                                  platform::WithExtension(stem, "csv")};
  const std::optional<std::string> answer = prompts_.AskSaveFile(request);
  if (!answer || answer->empty()) return Outcome::Cancelled();
  const std::string path = platform::WithTypeExtension(*answer, "csv");
  if (!state_.ProjectFile.empty() && platform::SameFile(path, state_.ProjectFile)) {
    return prompts_.Fail(Oem("Die Diagrammwerte würden die Projektdatei überschreiben: ") + path);
  }
  if (Outcome written = prompts_.CheckCreated(platform::ReplaceFile(path, *csv)); !written) {
    return written;
  }
  return path;
}

Outcome DiagramOutput::DrawComparison(DiagramKind kind, int device,
                                      const std::vector<CurrentMaterial>& materials) {
  const bool limitsAllowed = StartJob();
  return sheet_.DrawComparison(kind, device, limitsAllowed, materials);
}

}  // namespace vrk1
