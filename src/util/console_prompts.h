#pragma once
// The prompt backend of batch runs and runs without a display: messages go to standard
// error (in UTF-8), and every question is cancelled, so a command that needs an answer
// gives up instead of waiting for one.
#include <ostream>

#include "util/prompt_backend.h"

namespace vrk1 {

class ConsolePromptBackend : public PromptBackend {
 public:
  explicit ConsolePromptBackend(std::ostream& out);

  void ShowMessage(const std::string& caption, const std::string& text) override;
  void ShowError(const std::string& caption, const std::string& text) override {
    ShowMessage(caption, text);
  }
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
  void Beep() override {}
  void BeginWait() override {}
  void EndWait() override {}

 private:
  void Cancelled(const std::string& text);

  std::ostream& out_;
};

}  // namespace vrk1
