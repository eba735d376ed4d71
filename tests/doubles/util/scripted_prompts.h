#pragma once
// A prompt backend that answers from a queue filled in advance, for tests and scripted
// runs. Every question takes the next answer; a question with no answer left, or with
// an answer of the wrong kind, throws std::logic_error so that the test sees it.
// Messages take no answer: they are recorded, with every question asked.
#include <deque>
#include <string>
#include <vector>

#include "util/prompt_backend.h"

namespace vrk1 {

struct ScriptedAnswer {
  enum class Kind { Any, Choice, YesNo, Text, YesNoCancel, Retry, File, Button };
  Kind kind = Kind::Any;
  PromptOutcome outcome = PromptOutcome::Ok;
  int choice = 0;  // 1-based
  bool yes = false;
  std::string text{};  // display text (Windows-1252)
  YesNoCancelAnswer yesNoCancel = YesNoCancelAnswer::Cancel;

  static ScriptedAnswer Cancel();  // cancels any question
  static ScriptedAnswer Help(PromptOutcome helpButton);
  static ScriptedAnswer Choice(int oneBased);
  static ScriptedAnswer YesNo(bool yes);
  static ScriptedAnswer Text(std::string displayText);
  static ScriptedAnswer Question(YesNoCancelAnswer answer);
  static ScriptedAnswer Retry(bool again);
  static ScriptedAnswer File(std::string path);
  static ScriptedAnswer Button(int index);  // 0-based; Cancel() closes the box with Escape
};

struct ScriptedEvent {
  // "message", "error", "choice", "yesno", "text", "question", "retry", "file", "buttons"
  std::string kind;
  std::string caption;               // message caption
  std::string text;                  // the text shown
  std::vector<std::string> options;  // choice options
  std::string preset;                // preset text, or the preselected option/answer
  bool helpAvailable = false;
  std::string folder{};  // file dialogs: the start folder
};

class ScriptedPromptBackend : public PromptBackend {
 public:
  void Queue(ScriptedAnswer answer) { answers_.push_back(std::move(answer)); }
  bool AllAnswered() const { return answers_.empty(); }
  const std::vector<ScriptedEvent>& Events() const { return events_; }
  // The texts of the message boxes shown, in order.
  std::vector<std::string> Messages() const;
  int Beeps() const { return beeps_; }

  void ShowMessage(const std::string& caption, const std::string& text) override;
  void ShowError(const std::string& caption, const std::string& text) override;
  YesNoCancelAnswer AskYesNoCancel(const std::string& caption, const std::string& text) override;
  bool AskRetry(const std::string& caption, const std::string& text) override;
  std::optional<int> AskButtons(const std::string& caption, const std::string& text,
                                const std::vector<std::string>& buttons) override;
  PromptAnswer<int> AskChoice(const std::string& text, const std::vector<std::string>& options,
                              int choice, bool helpAvailable) override;
  PromptAnswer<bool> AskYesNo(const std::string& text, bool yes, bool helpAvailable) override;
  PromptAnswer<std::string> AskText(const std::string& text, int maxLength,
                                    const std::string& value, bool helpAvailable) override;
  std::optional<std::string> AskOpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> AskSaveFile(const FileDialogRequest& request) override;
  std::optional<std::string> AskFolder(const FileDialogRequest& request) override;
  void Beep() override { ++beeps_; }
  void BeginWait() override {}
  void EndWait() override {}

 private:
  ScriptedAnswer Next(ScriptedAnswer::Kind kind, ScriptedEvent event);
  std::optional<std::string> NextFile(const char* kind, const FileDialogRequest& request);

  std::deque<ScriptedAnswer> answers_;
  std::vector<ScriptedEvent> events_;
  int beeps_ = 0;
};

}  // namespace vrk1
