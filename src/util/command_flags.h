#pragma once
// The process-wide flags every command and prompt shares. The program state owns one
// instance; each command clears AbortFlag first and stops once it is set.

namespace vrk1 {

struct CommandFlags {
  bool AbortFlag = false;       // a failure, refused input or cancelled dialog happened
  bool MessagesEnabled = true;  // ErrorMessage shows nothing while false (batch runs)
  int CurrentHelpNumber = 0;    // help topic the help buttons of a prompt show
};

// Silences messages for one scope and lets them speak again on every way out: an error
// that unwinds from a silent step must still reach the user at the command's top.
class ScopedSilence {
 public:
  explicit ScopedSilence(CommandFlags& flags) : flags_(flags), previous_(flags.MessagesEnabled) {
    flags_.MessagesEnabled = false;
  }
  ~ScopedSilence() { flags_.MessagesEnabled = previous_; }
  ScopedSilence(const ScopedSilence&) = delete;
  ScopedSilence& operator=(const ScopedSilence&) = delete;

 private:
  CommandFlags& flags_;
  bool previous_;
};

}  // namespace vrk1
