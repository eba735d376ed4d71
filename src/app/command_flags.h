#pragma once
// The flag of the window's command in hand. The program state owns one instance; each
// command clears AbortFlag first and sets it from the outcomes it is answered (Carried),
// so that the command's next step stops. Everything below the command, the core
// libraries, the command layer's pieces and the dialogs, answers outcomes and never reads
// or sets it; the batch runs take their exit code from the outcomes themselves.
#include "util/outcome.h"
#include "util/prompt_state.h"

namespace vrk1 {

struct CommandFlags : PromptState {
  bool AbortFlag = false;  // a failure, refused input or cancelled dialog happened
};

// Takes a core outcome into the flags: AbortFlag is set when the work was not done.
// True when it was.
inline bool Carried(CommandFlags& flags, const Outcome& outcome) {
  if (!outcome) flags.AbortFlag = true;
  return outcome.IsDone();
}

}  // namespace vrk1
