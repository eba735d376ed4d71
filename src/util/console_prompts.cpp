#include "util/console_prompts.h"

#include "util/code_pages.h"

namespace vrk1 {

ConsolePromptBackend::ConsolePromptBackend(std::ostream& out) : out_(out) {}

void ConsolePromptBackend::ShowMessage(const std::string& caption, const std::string& text) {
  out_ << Cp1252ToUtf8(caption) << ' ' << Cp1252ToUtf8(text) << '\n' << std::flush;
}

void ConsolePromptBackend::Cancelled(const std::string& text) {
  out_ << Cp1252ToUtf8(text) << " -> abgebrochen\n" << std::flush;
}

YesNoCancelAnswer ConsolePromptBackend::AskYesNoCancel(const std::string&,
                                                       const std::string& text) {
  Cancelled(text);
  return YesNoCancelAnswer::Cancel;
}

bool ConsolePromptBackend::AskRetry(const std::string& caption, const std::string& text) {
  ShowMessage(caption, text);
  return false;
}

std::optional<int> ConsolePromptBackend::AskButtons(const std::string&, const std::string& text,
                                                    const std::vector<std::string>&) {
  Cancelled(text);
  return std::nullopt;
}

PromptAnswer<int> ConsolePromptBackend::AskChoice(const std::string& text,
                                                  const std::vector<std::string>&, int, bool) {
  Cancelled(text);
  return {PromptOutcome::Cancel, 0};
}

PromptAnswer<bool> ConsolePromptBackend::AskYesNo(const std::string& text, bool, bool) {
  Cancelled(text);
  return {PromptOutcome::Cancel, false};
}

PromptAnswer<std::string> ConsolePromptBackend::AskText(const std::string& text, int,
                                                        const std::string&, bool) {
  Cancelled(text);
  return {PromptOutcome::Cancel, {}};
}

std::optional<std::string> ConsolePromptBackend::AskOpenFile(const FileDialogRequest& r) {
  Cancelled(r.caption);
  return std::nullopt;
}

std::optional<std::string> ConsolePromptBackend::AskSaveFile(const FileDialogRequest& r) {
  Cancelled(r.caption);
  return std::nullopt;
}

std::optional<std::string> ConsolePromptBackend::AskFolder(const FileDialogRequest& r) {
  Cancelled(r.caption);
  return std::nullopt;
}

}  // namespace vrk1
