#include "help/change_log_commands.h"

#include <array>

#include "util/code_pages.h"
#include "util/dates.h"

namespace vrk1 {
namespace {

constexpr std::array kChoices = {"neu",      "ändern",         "löschen",   "anzeigen",
                                 "Ausdruck", "Zeichnungsinfo", "zurück...."};
constexpr int kPreselected = change_action::kShow;

}  // namespace

ChangeLogCommands::ChangeLogCommands(ChangeLog& log, Prompts& prompts, CommandFlags& flags,
                                     const NumberSettings& numbers, ChangeLogServices services)
    : log_(log),
      prompts_(prompts),
      flags_(flags),
      numbers_(numbers),
      services_(std::move(services)) {}

void ChangeLogCommands::ChangeLogCommand(int action) {
  if (action == change_action::kChoose) {
    OptionTable& options = prompts_.Options();
    options.Clear();
    for (size_t i = 0; i < kChoices.size(); ++i) {
      options.Set(static_cast<int>(i + 1), Oem(kChoices[i]));
    }
    flags_.CurrentHelpNumber = kChoiceHelpNumber;
    int choice = kPreselected;
    prompts_.AskChoice(Oem("Änderungen"), static_cast<int>(kChoices.size()), choice);
    // The last option goes back without doing anything.
    if (flags_.AbortFlag || choice == static_cast<int>(kChoices.size())) return;
    action = choice;
  }
  switch (action) {
    case change_action::kNew:
      NewEntry();
      break;
    case change_action::kModify:
      EditLastEntry();
      break;
    case change_action::kDelete:
      DeleteLastEntry();
      break;
    case change_action::kShow:
      Report(kChangeReportScreen);
      break;
    case change_action::kPrint:
      Report(kChangeReportAskTarget);
      break;
    case change_action::kDrawingInfo:
      EditDrawingInfo();
      break;
    default:
      break;
  }
}

template <typename Service>
bool ChangeLogCommands::Available(const Service& service) {
  if (service) return true;
  prompts_.ErrorMessage(Oem("Änderungsprotokoll: diese Funktion ist nicht verfügbar !"));
  flags_.AbortFlag = true;
  return false;
}

void ChangeLogCommands::NewEntry() {
  if (!Available(services_.editEntry)) return;
  if (!log_.AddEntry(TodayText(numbers_))) {
    prompts_.ErrorMessage(Oem("Max. Änderungen = ") + std::to_string(ChangeLog::kMaxEntries) +
                          " !");
    flags_.AbortFlag = true;
    return;
  }
  const int number = log_.ChangeCount();
  if (!services_.editEntry(log_.Entry(number), number)) {
    // A cancelled new entry is dropped again rather than left blank in the log.
    log_.DropLastEntry();
    flags_.AbortFlag = true;
    return;
  }
  if (services_.changed) services_.changed();
  Report(kChangeReportScreen);
}

void ChangeLogCommands::EditLastEntry() {
  const int number = log_.ChangeCount();
  if (number == 0 || !Available(services_.editEntry)) return;
  if (!services_.editEntry(log_.Entry(number), number)) {
    flags_.AbortFlag = true;
    return;
  }
  if (services_.changed) services_.changed();
  Report(kChangeReportScreen);
}

void ChangeLogCommands::DeleteLastEntry() {
  if (log_.ChangeCount() > 0) {
    log_.DropLastEntry();
    if (services_.changed) services_.changed();
  }
  Report(kChangeReportScreen);
}

void ChangeLogCommands::Report(int target) {
  if (flags_.AbortFlag || !Available(services_.report)) return;
  services_.report(target);
}

void ChangeLogCommands::EditDrawingInfo() {
  if (!Available(services_.editDrawingInfo)) return;
  if (!services_.editDrawingInfo(log_.Drawing())) {
    flags_.AbortFlag = true;
    return;
  }
  if (services_.changed) services_.changed();
}

}  // namespace vrk1
