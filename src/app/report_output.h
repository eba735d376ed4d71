#pragma once
// What the output channel learns from the shell: the program's names and the project
// the reports describe.
#include "output/output_channel.h"

namespace vrk1 {

class Shell;
struct ProgramState;

// Services naming the program and reading the project from the state at each use; the
// deliveries that need a window are left to the caller. state and shell outlive them.
OutputServices ReportServices(const ProgramState& state, const Shell& shell);

}  // namespace vrk1
