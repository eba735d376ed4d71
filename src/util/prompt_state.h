#pragma once
// What the prompts of a command share besides the answers: whether error messages are
// shown (not in batch runs) and which help topic the help buttons show. The program
// state owns one; Prompts and the few core steps that silence messages borrow it.

namespace vrk1 {

struct PromptState {
  bool MessagesEnabled = true;  // ErrorMessage shows nothing while false (batch runs)
  int CurrentHelpNumber = 0;    // help topic the help buttons of a prompt show
};

// Silences messages for one scope and lets them speak again on every way out: an error
// that unwinds from a silent step must still reach the user at the command's top.
class ScopedSilence {
 public:
  explicit ScopedSilence(PromptState& state) : state_(state), previous_(state.MessagesEnabled) {
    state_.MessagesEnabled = false;
  }
  ~ScopedSilence() { state_.MessagesEnabled = previous_; }
  ScopedSilence(const ScopedSilence&) = delete;
  ScopedSilence& operator=(const ScopedSilence&) = delete;

 private:
  PromptState& state_;
  bool previous_;
};

}  // namespace vrk1
