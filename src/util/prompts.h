#pragma once
// The program's prompts and message boxes: one choice out of a list, yes or no, a text,
// a number within a range, messages and the file error routines. Every prompt shares
// the command flags: Cancel or Escape sets AbortFlag, OK clears it, and a cancelled
// prompt leaves the caller's value unchanged. Texts passed in and returned are OEM.
//
// Owns the option table; borrows the backend, the flags and the number settings, which
// must outlive it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "util/command_flags.h"
#include "util/number_settings.h"
#include "util/prompt_backend.h"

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

  Prompts(PromptBackend& backend, CommandFlags& flags, const NumberSettings& numbers);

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
  bool AskYesNoCancel(std::string_view text);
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

  // Prompts. choice is 1-based and reads its options from the option table.
  void AskChoice(std::string_view text, int n, int& choice);
  void AskYesNo(std::string_view text, char& answer);
  void AskYesNo(std::string_view text, bool& answer);
  void AskText(std::string_view text, int maxLength, std::string& value);
  void AskFloat(std::string_view text, double& value, double min, double max);
  void AskLength(std::string_view text, double& value, double min, double max);
  void AskInt(std::string_view text, int16_t& value, int a, int b);
  void AskInt(std::string_view text, int32_t& value, int32_t a, int32_t b);

  // File dialogs (OEM texts in and out); nothing and AbortFlag set when cancelled.
  std::optional<std::string> AskOpenFile(const FileDialogRequest& request);
  std::optional<std::string> AskSaveFile(const FileDialogRequest& request);
  std::optional<std::string> AskFolder(const FileDialogRequest& request);

  // Text file error routines; code is an I/O result code (see io_result.h).
  void CheckLineWritten(int code);
  void CheckClosed(int code);
  void CheckCreated(int code);
  bool CheckFileReadable(std::string_view name);
  // Calls create until it returns 0, reporting each failure; the user may give up,
  // which sets AbortFlag and returns false.
  bool CreateWithRetry(const std::function<int()>& create);

 private:
  std::string ToDisplay(std::string_view oem) const;
  // Shows help for a help-button outcome and reports whether the prompt must be asked
  // again; otherwise sets or clears AbortFlag by the outcome.
  bool HandleOutcome(PromptOutcome outcome);
  void ReportFileError(std::string_view text);
  // The loop shared by the number prompts: ask, parse, check the range, ask again.
  template <typename Number, typename Parse, typename Format>
  void AskNumber(std::string_view text, Number& value, Number min, Number max, int maxLength,
                 Parse parse, Format format);

  PromptBackend& backend_;
  CommandFlags& flags_;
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
