#include "util/scripted_prompts.h"

#include "util/broken_promise.h"

namespace vrk1 {

ScriptedAnswer ScriptedAnswer::Cancel() {
  return {.outcome = PromptOutcome::Cancel};
}
ScriptedAnswer ScriptedAnswer::Help(PromptOutcome helpButton) {
  return {.outcome = helpButton};
}
ScriptedAnswer ScriptedAnswer::Choice(int oneBased) {
  return {.kind = Kind::Choice, .choice = oneBased};
}
ScriptedAnswer ScriptedAnswer::YesNo(bool yes) {
  return {.kind = Kind::YesNo, .yes = yes};
}
ScriptedAnswer ScriptedAnswer::Text(std::string displayText) {
  return {.kind = Kind::Text, .text = std::move(displayText)};
}
ScriptedAnswer ScriptedAnswer::Question(YesNoCancelAnswer answer) {
  return {.kind = Kind::YesNoCancel, .yesNoCancel = answer};
}
ScriptedAnswer ScriptedAnswer::Retry(bool again) {
  return {.kind = Kind::Retry, .yes = again};
}
ScriptedAnswer ScriptedAnswer::File(std::string path) {
  return {.kind = Kind::File, .text = std::move(path)};
}

ScriptedAnswer ScriptedAnswer::Button(int index) {
  return {.kind = Kind::Button, .choice = index};
}

std::vector<std::string> ScriptedPromptBackend::Messages() const {
  std::vector<std::string> texts;
  for (const ScriptedEvent& e : events_) {
    if (e.kind == "message") texts.push_back(e.text);
  }
  return texts;
}

ScriptedAnswer ScriptedPromptBackend::Next(ScriptedAnswer::Kind kind, ScriptedEvent event) {
  events_.push_back(event);
  VRK1_EXPECTS(!answers_.empty(), "unexpected " + event.kind + " prompt: " + event.text);
  ScriptedAnswer answer = std::move(answers_.front());
  answers_.pop_front();
  VRK1_EXPECTS(answer.kind == kind || answer.kind == ScriptedAnswer::Kind::Any,
               "queued answer does not fit the " + event.kind + " prompt: " + event.text);
  return answer;
}

void ScriptedPromptBackend::ShowMessage(const std::string& caption, const std::string& text) {
  events_.push_back({"message", caption, text, {}, {}, false});
}

void ScriptedPromptBackend::ShowError(const std::string& caption, const std::string& text) {
  events_.push_back({"error", caption, text, {}, {}, false});
}

YesNoCancelAnswer ScriptedPromptBackend::AskYesNoCancel(const std::string& caption,
                                                        const std::string& text) {
  return Next(ScriptedAnswer::Kind::YesNoCancel, {"question", caption, text, {}, {}, false})
      .yesNoCancel;
}

bool ScriptedPromptBackend::AskRetry(const std::string& caption, const std::string& text) {
  const ScriptedAnswer a =
      Next(ScriptedAnswer::Kind::Retry, {"retry", caption, text, {}, {}, false});
  return a.kind == ScriptedAnswer::Kind::Retry && a.yes;
}

std::optional<int> ScriptedPromptBackend::AskButtons(const std::string& caption,
                                                     const std::string& text,
                                                     const std::vector<std::string>& buttons) {
  const ScriptedAnswer a =
      Next(ScriptedAnswer::Kind::Button, {"buttons", caption, text, buttons, {}, false});
  if (a.outcome != PromptOutcome::Ok) return std::nullopt;
  return a.choice;
}

PromptAnswer<int> ScriptedPromptBackend::AskChoice(const std::string& text,
                                                   const std::vector<std::string>& options,
                                                   int choice, bool helpAvailable) {
  const ScriptedAnswer a =
      Next(ScriptedAnswer::Kind::Choice,
           {"choice", "Auswahl", text, options, std::to_string(choice + 1), helpAvailable});
  return {a.outcome, a.choice - 1};
}

PromptAnswer<bool> ScriptedPromptBackend::AskYesNo(const std::string& text, bool yes,
                                                   bool helpAvailable) {
  const ScriptedAnswer a = Next(ScriptedAnswer::Kind::YesNo,
                                {"yesno", "Eingabe", text, {}, yes ? "J" : "N", helpAvailable});
  return {a.outcome, a.yes};
}

PromptAnswer<std::string> ScriptedPromptBackend::AskText(const std::string& text, int maxLength,
                                                         const std::string& value,
                                                         bool helpAvailable) {
  const ScriptedAnswer a =
      Next(ScriptedAnswer::Kind::Text, {"text", "Eingabe", text, {}, value, helpAvailable});
  return {a.outcome, a.text.substr(0, static_cast<size_t>(std::max(maxLength, 0)))};
}

std::optional<std::string> ScriptedPromptBackend::NextFile(const char* kind,
                                                           const FileDialogRequest& request) {
  const ScriptedAnswer a =
      Next(ScriptedAnswer::Kind::File,
           {kind, request.caption, request.filter, {}, request.name, false, request.folder});
  if (a.outcome != PromptOutcome::Ok) return std::nullopt;
  return a.text;
}

std::optional<std::string> ScriptedPromptBackend::AskOpenFile(const FileDialogRequest& r) {
  return NextFile("open", r);
}

std::optional<std::string> ScriptedPromptBackend::AskSaveFile(const FileDialogRequest& r) {
  return NextFile("save", r);
}

std::optional<std::string> ScriptedPromptBackend::AskFolder(const FileDialogRequest& r) {
  return NextFile("folder", r);
}

}  // namespace vrk1
