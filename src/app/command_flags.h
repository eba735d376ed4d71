#pragma once
// The flag the command layer keeps for the command in hand. The program state owns one
// instance; each command clears AbortFlag first, and the window's command or the batch
// runner sets it from the outcome it was answered (Carried), so that the next step of the
// command stops. Everything below the command, core libraries and dialogs alike, answers
// outcomes and never reads or sets it.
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
