#include "util/prompts.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <utility>

#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/platform/io_result.h"
#include "util/platform/posix_file.h"
#include "util/text_conversion.h"
#include "util/units.h"

namespace vrk1 {

void OptionTable::Clear() {
  entries_.fill(std::string(kTextLength, ' '));
}

void OptionTable::Set(int n, std::string_view text) {
  if (n < 1 || n > kEntries) return;
  entries_[n - 1] = std::string(text.substr(0, kTextLength));
}

const std::string& OptionTable::Get(int n) const {
  static const std::string kEmpty;
  if (n < 1 || n > kEntries) return kEmpty;
  return entries_[n - 1];
}

Prompts::Prompts(PromptBackend& backend, PromptState& flags, const NumberSettings& numbers)
    : backend_(backend), flags_(flags), numbers_(numbers) {}

std::string Prompts::ToDisplay(std::string_view oem) const {
  return OemToDisplay(numbers_, oem);
}

void Prompts::ShowMessageKind(std::string_view text, int kind) {
  const char* caption = kind == kMessageError  ? "Fehler : "
                        : kind == kMessageHelp ? "Hilfe"
                                               : "Meldung:";
  backend_.ShowMessage(caption, ToDisplay(text));
}

void Prompts::ErrorMessage(std::string_view text) {
  if (flags_.MessagesEnabled) ShowMessageKind(text, kMessageError);
}

void Prompts::InfoMessage(std::string_view text) {
  ShowMessageKind(text, kMessageInfo);
}

void Prompts::ShowMessageCaption(std::string_view caption, std::string_view text) {
  backend_.ShowMessage(ToDisplay(caption), ToDisplay(text));
}

YesNoCancelAnswer Prompts::AskYesNoCancel(std::string_view text) {
  return backend_.AskYesNoCancel("VRK1", ToDisplay(text));
}

std::optional<int> Prompts::AskButtons(std::string_view text,
                                       const std::vector<std::string>& buttons) {
  return backend_.AskButtons("VRK1", ToDisplay(text), buttons);
}

bool Prompts::AskQuestion(std::string_view text) {
  return AskButtons(text, {"&Ja", "&Nein"}) == 0;
}

bool Prompts::HandleOutcome(PromptOutcome outcome) {
  if (outcome != PromptOutcome::HelpText && outcome != PromptOutcome::HelpPicture) return false;
  if (help_) {
    help_(outcome == PromptOutcome::HelpText ? kHelpText : kHelpPicture, flags_.CurrentHelpNumber);
  }
  return true;
}

Outcome Prompts::AskChoice(std::string_view text, int n, int& choice) {
  if (n < 1) return Outcome::Cancelled();
  n = std::min(n, OptionTable::kEntries);
  std::vector<std::string> options;
  for (int i = 1; i <= n; ++i) options.push_back(ToDisplay(options_.Get(i)));
  const int start = (choice < 1 || choice > n) ? 1 : choice;
  PromptAnswer<int> answer;
  do {
    answer = backend_.AskChoice(ToDisplay(text), options, start - 1, HelpAvailable());
  } while (HandleOutcome(answer.outcome));
  if (answer.outcome != PromptOutcome::Ok) return Outcome::Cancelled();
  if (answer.value >= 0 && answer.value < n) choice = answer.value + 1;
  return Outcome::Done();
}

Outcome Prompts::AskYesNo(std::string_view text, char& answer) {
  const bool yes = answer != 'N' && answer != 'n';
  PromptAnswer<bool> reply;
  do {
    reply = backend_.AskYesNo(ToDisplay(text), yes, HelpAvailable());
  } while (HandleOutcome(reply.outcome));
  if (reply.outcome != PromptOutcome::Ok) return Outcome::Cancelled();
  answer = reply.value ? 'J' : 'N';
  return Outcome::Done();
}

Outcome Prompts::AskYesNo(std::string_view text, bool& answer) {
  char c = answer ? 'J' : 'N';
  Outcome outcome = AskYesNo(text, c);
  answer = c == 'J';
  return outcome;
}

Outcome Prompts::AskText(std::string_view text, int maxLength, std::string& value) {
  PromptAnswer<std::string> reply;
  do {
    reply = backend_.AskText(ToDisplay(text), maxLength, ToDisplay(value), HelpAvailable());
  } while (HandleOutcome(reply.outcome));
  if (reply.outcome != PromptOutcome::Ok) return Outcome::Cancelled();
  value = DisplayToOem(reply.value.substr(0, static_cast<size_t>(std::max(maxLength, 0))));
  return Outcome::Done();
}

template <typename Number, typename Parse, typename Format>
Outcome Prompts::AskNumber(std::string_view text, Number& value, Number min, Number max,
                           int maxLength, Parse parse, Format format) {
  Number candidate = value;
  for (;;) {
    const std::string shown = format(candidate);
    std::string typed = shown;
    if (Outcome asked = AskText(text, maxLength, typed); !asked) return asked;
    if (typed != shown) candidate = parse(typed);
    if (min <= candidate && candidate <= max) {
      value = candidate;
      return Outcome::Done();
    }
    backend_.Beep();
    ErrorMessage(Oem("Gültiger Wertebereich: ") + format(min) + " .. " + format(max) + " !");
  }
}

Outcome Prompts::AskFloat(std::string_view text, double& value, double min, double max) {
  return AskNumber(
      text, value, min, max, 30, [](const std::string& t) { return ParseFloat(t); },
      [this](double x) { return FormatSig(numbers_, x); });
}

Outcome Prompts::AskLength(std::string_view text, double& value, double min, double max) {
  const bool inches = EnglishUnits(numbers_);
  std::string label(text);
  label += inches ? " [inch]" : " [mm]";
  double shown = LengthToDisplay(numbers_, value);
  Outcome asked =
      AskFloat(label, shown, LengthToDisplay(numbers_, min), LengthToDisplay(numbers_, max));
  if (asked) value = LengthFromDisplay(numbers_, shown);
  return asked;
}

Outcome Prompts::AskInt(std::string_view text, int32_t& value, int32_t a, int32_t b) {
  if (a > b) std::swap(a, b);
  return AskNumber(
      text, value, a, b, 12,
      [](const std::string& t) {
        const int64_t n = ParseInt(t);
        // A number that does not fit is no valid entry; 0 is what unparsable text gives.
        return (n < INT32_MIN || n > INT32_MAX) ? 0 : static_cast<int32_t>(n);
      },
      [](int32_t n) { return IntToStr(n); });
}

Outcome Prompts::AskInt(std::string_view text, int16_t& value, int a, int b) {
  int32_t wide = value;
  Outcome asked = AskInt(text, wide, static_cast<int16_t>(a), static_cast<int16_t>(b));
  value = static_cast<int16_t>(wide);
  return asked;
}

namespace {

FileDialogRequest ToDisplayRequest(const FileDialogRequest& oem, const NumberSettings& numbers) {
  return {OemToDisplay(numbers, oem.caption), OemToAnsi(oem.folder), OemToAnsi(oem.filter),
          OemToAnsi(oem.name)};
}

}  // namespace

std::optional<std::string> Prompts::AskOpenFile(const FileDialogRequest& request) {
  auto name = backend_.AskOpenFile(ToDisplayRequest(request, numbers_));
  if (name) return AnsiToOem(*name);
  return std::nullopt;
}

std::optional<std::string> Prompts::AskSaveFile(const FileDialogRequest& request) {
  auto name = backend_.AskSaveFile(ToDisplayRequest(request, numbers_));
  if (name) return AnsiToOem(*name);
  return std::nullopt;
}

std::optional<std::string> Prompts::AskFolder(const FileDialogRequest& request) {
  auto name = backend_.AskFolder(ToDisplayRequest(request, numbers_));
  if (name) return AnsiToOem(*name);
  return std::nullopt;
}

Outcome Prompts::Fail(std::string_view text, int code) {
  ErrorMessage(text);
  return Outcome::Failed(std::string(text), code);
}

Outcome Prompts::CheckLineWritten(int code) {
  if (code == kIoOk) return Outcome::Done();
  switch (code) {
    case kIoReadError:
      return Fail("Lesefehler", code);
    case kIoBadNumericFormat:
      return Fail("Falsches numerisches Format", code);
    default:
      return Fail(WriteFailureCause(code).value_or("Fehler bei Zugriff auf Diskette/Platte"), code);
  }
}

Outcome Prompts::CheckClosed(int code) {
  if (code == kIoOk) return Outcome::Done();
  return Fail(WriteFailureCause(code).value_or(Oem("Fehler beim Schließen einer Datei")), code);
}

Outcome Prompts::CheckCreated(int code) {
  if (code == kIoOk) return Outcome::Done();
  return Fail(WriteFailureCause(code).value_or("file write error"), code);
}

Outcome Prompts::CheckFileReadable(std::string_view name) {
  const std::string path(name);
  if (platform::PosixFile file; file.Open(path, platform::File::Mode::ReadOnly) == 0) {
    return Outcome::Done();
  }
  return Fail("Datei " + path + " " + "nicht gefunden oder kein Zugriffsrecht" + " !");
}

Outcome Prompts::CreateWithRetry(const std::function<int()>& create) {
  for (;;) {
    const int code = create();
    if (code == kIoOk) return Outcome::Done();
    std::string text = code == kIoWriteProtected  ? "Schreibschutz entfernen !"
                       : code == kIoDriveNotReady ? "Programmdiskette einlegen !"
                                                  : "I/O-Error " + IntToStr(code);
    if (!backend_.AskRetry("Fehler : ", ToDisplay(text))) {
      return Outcome::Failed(text, code);
    }
  }
}

}  // namespace vrk1
