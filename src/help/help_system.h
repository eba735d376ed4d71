#pragma once
// Help for the user: the numbered help texts and their pictures that every dialog's help
// buttons show, and the help texts dialogs take as hints of their labels.
//
// Borrows the prompts, flags, plot window and number settings, which outlive it; the
// help folder is asked for each time, so a changed configuration applies at once.
#include <functional>
#include <string>
#include <string_view>

#include "util/prompts.h"

namespace vrk1 {

class PlotModel;
struct PromptState;
struct NumberSettings;

// Modes of ShowHelp.
constexpr int kHelpTextAndPicture = 0;

class HelpSystem {
 public:
  using FolderSource = std::function<std::string()>;

  HelpSystem(FolderSource folder, Prompts& prompts, const PromptState& flags, PlotModel& plot,
             const NumberSettings& numbers);

  // number 0 means CurrentHelpNumber. Mode 0 text and picture, 1 text, 2 picture. The
  // text box is captioned "HILFETEXT Nr.<number>".
  void ShowHelp(int number, int mode);
  // The entry's lines joined, or the fallback text; for hints.
  std::string HelpText(int number) const;
  // The picture of a name on the cleared sheet; see DrawHelpPicture in help_pictures.h.
  bool DrawHelpPicture(std::string_view name);
  // ShowHelp for the prompts' and dialogs' help buttons.
  Prompts::HelpHandler Handler();
  std::string Folder() const { return folder_(); }

 private:
  FolderSource folder_;
  Prompts& prompts_;
  const PromptState& flags_;
  PlotModel& plot_;
  const NumberSettings& numbers_;
};

}  // namespace vrk1
