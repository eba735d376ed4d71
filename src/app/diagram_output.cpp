#include "app/diagram_output.h"

#include "app/program_state.h"
#include "util/prompts.h"
#include "util/settings.h"

namespace vrk1 {

DiagramOutput::DiagramOutput(ProgramState& state, Settings& settings, Prompts& prompts)
    : state_(state),
      layer_(settings, state.flags, prompts.Backend()),
      cad_(layer_, settings, prompts, state.flags,
           [&state](std::string_view text) { state.remarks.Add(text); }),
      sheet_(layer_,
             DiagramSources{state.material, state.remarks, state.stress, state.diagramLimits,
                            state.TextLines},
             settings, prompts, state.flags) {}

bool DiagramOutput::StartJob() {
  layer_.SetJob({.projectName = state_.ProjectName,
                 .batchCad = state_.BatchCad,
                 .inputFile = state_.ProjectFile});
  // The limits dialog is offered only to a program started with fewer than two parameters.
  return state_.ParameterCount < 2;
}

bool DiagramOutput::Finished(bool drawn) const {
  // A write error that shows only when the file is closed has been reported and set
  // AbortFlag; the file is then incomplete and must not count as drawn.
  return drawn && !state_.flags.AbortFlag;
}

bool DiagramOutput::Draw(DiagramKind kind, int device) {
  const bool limitsAllowed = StartJob();
  return Finished(sheet_.DrawDiagram(kind, device, limitsAllowed));
}

bool DiagramOutput::DrawComparison(DiagramKind kind, int device,
                                   const std::vector<CurrentMaterial>& materials) {
  const bool limitsAllowed = StartJob();
  return Finished(sheet_.DrawComparison(kind, device, limitsAllowed, materials));
}

}  // namespace vrk1
