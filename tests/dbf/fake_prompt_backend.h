#pragma once
// A prompt backend that records message boxes; other prompts are not used by the engine.
#include <string>
#include <utility>
#include <vector>

#include "util/prompt_backend.h"

namespace vrk1::dbf::testing {

class RecordingBackend : public PromptBackend {
 public:
  std::vector<std::pair<std::string, std::string>> messages;  // caption, text

  void ShowMessage(const std::string& caption, const std::string& text) override {
    messages.emplace_back(caption, text);
  }
  YesNoCancelAnswer AskYesNoCancel(const std::string&, const std::string&) override {
    return YesNoCancelAnswer::Cancel;
  }
  bool AskRetry(const std::string&, const std::string&) override { return false; }
  PromptAnswer<int> AskChoice(const std::string&, const std::vector<std::string>&, int,
                              bool) override {
    return {};
  }
  PromptAnswer<bool> AskYesNo(const std::string&, bool, bool) override { return {}; }
  PromptAnswer<std::string> AskText(const std::string&, int, const std::string&, bool) override {
    return {};
  }
  std::optional<std::string> AskOpenFile(const FileDialogRequest&) override { return {}; }
  std::optional<std::string> AskSaveFile(const FileDialogRequest&) override { return {}; }
  std::optional<std::string> AskFolder(const FileDialogRequest&) override { return {}; }
  void Beep() override {}
  void BeginWait() override {}
  void EndWait() override {}
};

}  // namespace vrk1::dbf::testing
