/*
 * Carries out the change log actions on the ChangeLog and through the dialog and report callbacks
 * in ChangeLogServices. Action 0 fills the option table with seven choices and asks; the chosen
 * number then goes through the same switch as a direct action, except the last choice, which
 * returns Done. Each action checks its service through Available before calling it, and a missing
 * service becomes a failure message. After a change, the optional changed callback runs, and the
 * new, modify and delete actions then show the report on screen.
 */
#include "help/change_log_commands.h"

#include <array>

#include "util/code_pages.h"
#include "util/dates.h"

namespace vrk1 {
namespace {

// Option i+1 is kChoices[i], so the first six match change_action 1..6 and the seventh goes back.
constexpr std::array kChoices = {"neu",      "ändern",         "löschen",   "anzeigen",
                                 "Ausdruck", "Zeichnungsinfo", "zurück...."};
// The choice starts on show.
constexpr int kPreselected = change_action::kShow;

}  // namespace

ChangeLogCommands::ChangeLogCommands(ChangeLog& log, Prompts& prompts, PromptState& flags,
                                     const NumberSettings& numbers, ChangeLogServices services)
    : log_(log),
      prompts_(prompts),
      flags_(flags),
      numbers_(numbers),
      services_(std::move(services)) {}

Outcome ChangeLogCommands::ChangeLogCommand(int action) {
  if (action == change_action::kChoose) {
    OptionTable& options = prompts_.Options();
    options.Clear();
    for (size_t i = 0; i < kChoices.size(); ++i) {
      options.Set(static_cast<int>(i + 1), Oem(kChoices[i]));
    }
    flags_.CurrentHelpNumber = kChoiceHelpNumber;
    int choice = kPreselected;
    Outcome asked =
        prompts_.AskChoice(Oem("Änderungen"), static_cast<int>(kChoices.size()), choice);
    // A prompt that did not succeed passes its Outcome on unchanged.
    if (!asked) return asked;
    // The last option goes back without doing anything.
    if (choice == static_cast<int>(kChoices.size())) return Outcome::Done();
    action = choice;
  }
  switch (action) {
    case change_action::kNew:
      return NewEntry();
    case change_action::kModify:
      return EditLastEntry();
    case change_action::kDelete:
      return DeleteLastEntry();
    case change_action::kShow:
      return Report(ReportTarget::kScreen);
    case change_action::kPrint:
      return Report(ReportTarget::kAsk);
    case change_action::kDrawingInfo:
      return EditDrawingInfo();
    // Any other number, such as 7 or a negative one, does nothing.
    default:
      return Outcome::Done();
  }
}

template <typename Service>
Outcome ChangeLogCommands::Available(const Service& service) {
  // An empty std::function converts to false.
  if (service) return Outcome::Done();
  return prompts_.Fail(Oem("Änderungsprotokoll: diese Funktion ist nicht verfügbar !"));
}

Outcome ChangeLogCommands::NewEntry() {
  if (Outcome available = Available(services_.editEntry); !available) return available;
  // With 25 entries AddEntry refuses, and the message names the maximum.
  if (!log_.AddEntry(TodayText(numbers_))) {
    return prompts_.Fail(Oem("Max. Änderungen = ") + std::to_string(ChangeLog::kMaxEntries) + " !");
  }
  const int number = log_.ChangeCount();
  // The dialog edits the new slot in place, and number is its 1-based position.
  if (!services_.editEntry(log_.Entry(number), number)) {
    // A cancelled new entry is dropped again rather than left blank in the log.
    log_.DropLastEntry();
    return Outcome::Cancelled();
  }
  // changed is optional, so an unset callback is skipped.
  if (services_.changed) services_.changed();
  return Report(ReportTarget::kScreen);
}

Outcome ChangeLogCommands::EditLastEntry() {
  const int number = log_.ChangeCount();
  // Only the last entry can be modified; with none there is no dialog and no report.
  if (number == 0) return Outcome::Done();
  if (Outcome available = Available(services_.editEntry); !available) return available;
  if (!services_.editEntry(log_.Entry(number), number)) return Outcome::Cancelled();
  if (services_.changed) services_.changed();
  return Report(ReportTarget::kScreen);
}

Outcome ChangeLogCommands::DeleteLastEntry() {
  // The report shows even when there was nothing to delete, but changed runs only when an entry
  // was dropped.
  if (log_.ChangeCount() > 0) {
    log_.DropLastEntry();
    if (services_.changed) services_.changed();
  }
  return Report(ReportTarget::kScreen);
}

Outcome ChangeLogCommands::Report(ReportTarget target) {
  if (Outcome available = Available(services_.report); !available) return available;
  return services_.report(target);
}

Outcome ChangeLogCommands::EditDrawingInfo() {
  if (Outcome available = Available(services_.editDrawingInfo); !available) return available;
  if (!services_.editDrawingInfo(log_.Drawing())) return Outcome::Cancelled();
  if (services_.changed) services_.changed();
  // Unlike the entry commands, no report follows the drawing information.
  return Outcome::Done();
}

}  // namespace vrk1
