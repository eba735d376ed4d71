/*
 * Lets the user step through the collected remarks in a choice list and open the stored
 * description of each. ReportRemarks fills the option table 1-based, adds a last entry for
 * leaving, and loops; ShowRemarkDescription checks the file, looks the remark up and opens the
 * dialog.
 */
#include "help/remark_report.h"

#include "util/code_pages.h"
#include "util/prompt_state.h"
#include "util/prompts.h"
#include "util/remarks_list.h"

namespace vrk1 {

Outcome ShowRemarkDescription(const RemarksList& remarks, int i,
                              const MessageDescriptions& descriptions, Prompts& prompts,
                              const DescriptionDialog& dialog) {
  if (Outcome readable = prompts.CheckFileReadable(descriptions.Path()); !readable) {
    return readable;
  }
  MessageDescriptions::Lookup found = descriptions.Find(remarks.At(i));
  // A missing file and a missing match both get the same box, and the result is still Done so the
  // report goes on.
  if (found.status != MessageDescriptions::Status::Found) {
    prompts.ShowMessageCaption("Meldung", kNoDescription);
    return Outcome::Done();
  }
  // The dialog shows the remark as collected, whatever the file's line holds after the
  // compared characters.
  found.description.message = remarks.At(i);
  if (dialog) dialog(found.description);
  return Outcome::Done();
}

void ReportRemarks(const RemarksList& remarks, const MessageDescriptions& descriptions,
                   Prompts& prompts, PromptState& flags, int helpLevel, bool noGui,
                   const DescriptionDialog& dialog) {
  if (noGui) return;
  const int n = remarks.Count();
  if (n == 0) {
    prompts.InfoMessage("Berechnung erfolgreich ohne Fehlermeldungen");
    return;
  }
  OptionTable& options = prompts.Options();
  for (int i = 1; i <= n; ++i) options.Set(i, remarks.At(i));
  options.Set(n + 1, Oem("Weiter/zurück..."));
  // After each remark is shown, the choice moves to the next one. For example, with n = 3 and
  // helpLevel 2 the choice starts at 1, and after remark 3 it becomes 4 = n + 1, which ends the
  // report.
  int choice = helpLevel < 2 ? n + 1 : 1;
  while (true) {
    flags.CurrentHelpNumber = kHelpRemarkChoice;
    if (!prompts.AskChoice(
            "Berechnungsmodul meldet Warnungen oder Fehler, siehe Ursache und Abhilfe.", n + 1,
            choice) ||
        choice == n + 1) {
      return;
    }
    // A failure, such as an unreadable description file, ends the report.
    if (!ShowRemarkDescription(remarks, choice, descriptions, prompts, dialog)) return;
    ++choice;
    if (choice == n + 1) return;
  }
}

}  // namespace vrk1
