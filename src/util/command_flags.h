#pragma once
// The process-wide flags every command and prompt shares. The program state owns one
// instance; each command clears AbortFlag first and stops once it is set.

namespace vrk1 {

struct CommandFlags {
  bool AbortFlag = false;       // a failure, refused input or cancelled dialog happened
  bool MessagesEnabled = true;  // ErrorMessage shows nothing while false (batch runs)
  int CurrentHelpNumber = 0;    // help topic the help buttons of a prompt show
};

}  // namespace vrk1
