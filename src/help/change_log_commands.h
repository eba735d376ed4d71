#pragma once
// The change log's commands: new, modify, delete, show, print and the drawing
// information, and the choice among them. The windows come through ChangeLogServices,
// so the commands run in tests with stand-ins.
//
// Borrows the change log, prompts, prompt state and number settings, which outlive it.
#include <functional>
#include <string>

#include "help/change_log.h"
#include "util/number_settings.h"
#include "util/outcome.h"
#include "util/prompt_state.h"
#include "util/prompts.h"
#include "util/report_target.h"

namespace vrk1 {

struct ChangeLogServices {
  // The entry dialog on entry `number`; false when cancelled (the entry is unchanged).
  std::function<bool(ChangeEntry& entry, int number)> editEntry;
  // The drawing information dialog; false when cancelled.
  std::function<bool(DrawingInfo& drawing)> editDrawingInfo;
  // The change log report to a target.
  std::function<Outcome(ReportTarget target)> report;
  // The user's data changed (the project differs from its file).
  std::function<void()> changed;
};

// Actions of ChangeLogCommand.
namespace change_action {
constexpr int kChoose = 0;
constexpr int kNew = 1;
constexpr int kModify = 2;
constexpr int kDelete = 3;
constexpr int kShow = 4;
constexpr int kPrint = 5;
constexpr int kDrawingInfo = 6;
}  // namespace change_action

class ChangeLogCommands {
 public:
  static constexpr int kChoiceHelpNumber = 2600;

  ChangeLogCommands(ChangeLog& log, Prompts& prompts, PromptState& flags,
                    const NumberSettings& numbers, ChangeLogServices services);

  // Runs an action 0-6; 0 first asks which. A missing service fails with a message.
  Outcome ChangeLogCommand(int action);

 private:
  Outcome NewEntry();
  Outcome EditLastEntry();
  Outcome DeleteLastEntry();
  Outcome Report(ReportTarget target);
  Outcome EditDrawingInfo();
  // Done when the service is there; otherwise reported.
  template <typename Service>
  Outcome Available(const Service& service);

  ChangeLog& log_;
  Prompts& prompts_;
  PromptState& flags_;
  const NumberSettings& numbers_;
  ChangeLogServices services_;
};

}  // namespace vrk1
