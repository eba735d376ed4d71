#pragma once
// The program's prompts and message boxes: one choice out of a list, yes or no, a text,
// a number within a range, messages and the file error routines. Every prompt shares
// the prompt state (messages on or off, the help topic); each prompt answers whether it
// was answered or cancelled, and a cancelled prompt leaves the caller's value unchanged. Texts
// passed in and returned are OEM.
//
// Owns the option table; borrows the backend, the prompt state and the number settings, which
// must outlive it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "util/number_settings.h"
#include "util/outcome.h"
#include "util/prompt_backend.h"
#include "util/prompt_state.h"

namespace vrk1 {

// Texts through which choice prompts receive their options; entries 1..135.
class OptionTable {
 public:
  static constexpr int kEntries = 135;
  static constexpr int kTextLength = 65;

  OptionTable() { Clear(); }
  void Clear();
  // Stores an option text (cut to 65 characters); n outside 1..135 is ignored.
  void Set(int n, std::string_view text);
  const std::string& Get(int n) const;

 private:
  std::array<std::string, kEntries> entries_;
};

// Message box kinds that give their caption.
constexpr int kMessageError = 12;
constexpr int kMessageHelp = 3;
constexpr int kMessageInfo = 0;
constexpr int kMessageInfoAlt = 11;

// Help modes of the help buttons.
constexpr int kHelpText = 1;
constexpr int kHelpPicture = 2;

class Prompts {
 public:
  using HelpHandler = std::function<void(int mode, int topic)>;
  using HintSource = std::function<std::string(int topic)>;

  Prompts(PromptBackend& backend, PromptState& flags, const NumberSettings& numbers);

  // Shows help for the help buttons; without a handler the buttons stay disabled.
  void SetHelpHandler(HelpHandler handler) { help_ = std::move(handler); }
  bool HelpAvailable() const { return static_cast<bool>(help_); }
  // The help of a topic in a mode (kHelpText, kHelpPicture) for a dialog's own help
  // buttons; nothing without a handler.
  void ShowHelp(int mode, int topic) {
    if (help_) help_(mode, topic);
  }
  // The help text of a topic as a hint for a dialog's label (OEM); "" without a source.
  void SetHintSource(HintSource hints) { hints_ = std::move(hints); }
  std::string HelpHint(int topic) const { return hints_ ? hints_(topic) : std::string(); }

  OptionTable& Options() { return options_; }
  PromptBackend& Backend() { return backend_; }

  // Message boxes.
  void ShowMessageKind(std::string_view text, int kind);
  void ErrorMessage(std::string_view text);
  void InfoMessage(std::string_view text);
  void ShowMessageCaption(std::string_view caption, std::string_view text);
  YesNoCancelAnswer AskYesNoCancel(std::string_view text);
  // A question box captioned with the program title and answered with one of the buttons
  // (display texts: a caption may need a character the OEM set lacks, such as "…"); the
  // first is the default and Escape presses the second. The index of the button pressed,
  // nothing when none was.
  std::optional<int> AskButtons(std::string_view text, const std::vector<std::string>& buttons);
  // The same with "&Ja" and "&Nein": true for Ja.
  bool AskQuestion(std::string_view text);
  void BeginWait() { backend_.BeginWait(); }
  void EndWait() { backend_.EndWait(); }
  void Beep() { backend_.Beep(); }

  // Prompts: done when answered, cancelled when the user cancelled, which leaves value as
  // it was. choice is 1-based and reads its options from the option table.
  Outcome AskChoice(std::string_view text, int n, int& choice);
  Outcome AskYesNo(std::string_view text, char& answer);
  Outcome AskYesNo(std::string_view text, bool& answer);
  Outcome AskText(std::string_view text, int maxLength, std::string& value);
  Outcome AskFloat(std::string_view text, double& value, double min, double max);
  Outcome AskLength(std::string_view text, double& value, double min, double max);
  Outcome AskInt(std::string_view text, int16_t& value, int a, int b);
  Outcome AskInt(std::string_view text, int32_t& value, int32_t a, int32_t b);

  // File dialogs (OEM texts in and out); nothing when cancelled.
  std::optional<std::string> AskOpenFile(const FileDialogRequest& request);
  std::optional<std::string> AskSaveFile(const FileDialogRequest& request);
  std::optional<std::string> AskFolder(const FileDialogRequest& request);

  // Text file error routines; code is an I/O result code (see io_result.h). A code other
  // than 0 is reported and answered as a failure with the message shown.
  Outcome CheckLineWritten(int code);
  Outcome CheckClosed(int code);
  Outcome CheckCreated(int code);
  Outcome CheckFileReadable(std::string_view name);
  // Reports text and answers the failure; the way every core step ends with an error.
  Outcome Fail(std::string_view text, int code = 0);
  // Calls create until it returns 0, reporting each failure; the user may give up, which
  // answers the failure.
  Outcome CreateWithRetry(const std::function<int()>& create);

 private:
  std::string ToDisplay(std::string_view oem) const;
  // Shows help for a help-button outcome and reports whether the prompt must be asked
  // again.
  bool HandleOutcome(PromptOutcome outcome);
  // The loop shared by the number prompts: ask, parse, check the range, ask again.
  template <typename Number, typename Parse, typename Format>
  Outcome AskNumber(std::string_view text, Number& value, Number min, Number max, int maxLength,
                    Parse parse, Format format);

  PromptBackend& backend_;
  PromptState& flags_;
  const NumberSettings& numbers_;
  OptionTable options_;
  HelpHandler help_;
  HintSource hints_;
};

// The wait cursor for as long as a long operation runs, errors included.
class WaitCursor {
 public:
  explicit WaitCursor(Prompts& prompts) : prompts_(prompts) { prompts_.BeginWait(); }
  ~WaitCursor() { prompts_.EndWait(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  Prompts& prompts_;
};

}  // namespace vrk1
