#include "help/help_system.h"

#include "graphics/plot_model.h"
#include "help/help_pictures.h"
#include "help/help_texts.h"
#include "util/prompt_state.h"

namespace vrk1 {

HelpSystem::HelpSystem(FolderSource folder, Prompts& prompts, const PromptState& flags,
                       PlotModel& plot, const NumberSettings& numbers)
    : folder_(std::move(folder)),
      prompts_(prompts),
      flags_(flags),
      plot_(plot),
      numbers_(numbers) {}

void HelpSystem::ShowHelp(int number, int mode) {
  if (number == 0) number = flags_.CurrentHelpNumber;
  const HelpEntry entry = HelpTexts(folder_()).Find(number);
  if (mode == kHelpTextAndPicture || mode == kHelpPicture) {
    // The picture comes first, so that it stands in the window while the text is read.
    if (entry.picture != kNoPicture) {
      (void)DrawHelpPicture(entry.picture);  // reported when not drawn; the text follows
    } else {
      ClearHelpSheet(plot_);
    }
  }
  if (mode == kHelpTextAndPicture || mode == kHelpText) {
    prompts_.ShowMessageCaption("HILFETEXT Nr." + std::to_string(number), HelpBody(entry, number));
  }
}

std::string HelpSystem::HelpText(int number) const {
  return HelpTexts(folder_()).HelpText(number);
}

bool HelpSystem::DrawHelpPicture(std::string_view name) {
  return vrk1::DrawHelpPicture(folder_(), name, plot_, prompts_, numbers_);
}

Prompts::HelpHandler HelpSystem::Handler() {
  return [this](int mode, int topic) { ShowHelp(topic, mode); };
}

}  // namespace vrk1
