#pragma once
// The flag the windows and the command layer keep for the command in hand. The program
// state owns one instance; each command clears AbortFlag first, and the window or batch
// runner sets it from the outcome the core returned (Carried), so that the next step of
// the command stops. The core libraries never read or set it: they answer outcomes.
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
