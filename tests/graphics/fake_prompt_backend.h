/*
 * A test double for PromptBackend. ShowMessage and AskSaveFile log what they are given into public
 * vectors that a test can read. AskSaveFile returns whatever the test put in saveAnswer. Every
 * other prompt gets a fixed refusal or an empty answer, so code under test never gets a yes from a
 * user.
 */
#pragma once
// A prompt backend that answers from preset values and writes down what it was asked.
#include <optional>
#include <string>
#include <vector>

#include "util/prompt_backend.h"

namespace vrk1 {

class FakePromptBackend : public PromptBackend {
 public:
  std::vector<std::string> messages;  // "caption|text"
  std::vector<FileDialogRequest> saveRequests;
  std::optional<std::string> saveAnswer;  // what AskSaveFile returns

  void ShowMessage(const std::string& caption, const std::string& text) override {
    messages.push_back(caption + "|" + text);
  }
  // Always Cancel, so a caller that branches on this answer takes its cancel path.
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
  std::optional<std::string> AskOpenFile(const FileDialogRequest&) override { return std::nullopt; }
  // The request is stored before the answer is returned, so a test can check how the dialog was
  // set up even when saveAnswer is empty.
  std::optional<std::string> AskSaveFile(const FileDialogRequest& request) override {
    saveRequests.push_back(request);
    return saveAnswer;
  }
  std::optional<std::string> AskFolder(const FileDialogRequest&) override { return std::nullopt; }
  void Beep() override {}
  void BeginWait() override {}
  void EndWait() override {}
};

}  // namespace vrk1
