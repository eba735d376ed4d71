#pragma once
// The link to the plot program PLOTRUN: the choice of the CAD device for "CAD" without a
// fixed device, the selection of the PLOTRUN command line, and the start of PLOTRUN once
// "plotrun.dxf" is written.
//
// Borrows the settings (the selected command line is kept in the configured lines, in
// memory), the prompts and the flags, which must outlive it. The selected line number
// stays between drawings.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "util/outcome.h"

namespace vrk1 {

class Prompts;
struct PromptState;
struct Settings;

// The message for a failed start (an errno value of platform::StartDetached); "" for 0.
std::string PlotrunStartError(int error);

class PlotrunLink {
 public:
  // Shows the settings window with a command line; the line to keep, or nothing when
  // the user cancelled.
  using LineEditor = std::function<std::optional<std::string>(const std::string& line)>;
  // Starts a program; 0 or the errno value of the failed start.
  using Starter = std::function<int(const std::vector<std::string>& args)>;

  PlotrunLink(Settings& settings, Prompts& prompts, PromptState& flags);

  void SetLineEditor(LineEditor editor) { editor_ = std::move(editor); }
  void SetStarter(Starter starter) { starter_ = std::move(starter); }

  // Asks for the CAD device ("CAD-Code"), preselecting the one used last; for PLOTRUN
  // also for the command line. Nothing when the user cancelled.
  std::optional<int> ChooseCadDevice(int preselected);

  // Number of configured command lines (up to the last one that is not empty).
  int ConfiguredLines() const;
  int SelectedLine() const { return selected_; }
  const std::string& CommandLine() const;

  // Starts PLOTRUN with the selected command line, without waiting; a start error is
  // reported and fails.
  Outcome Run();

 private:
  std::optional<std::string> ChoosePlotrunLine();

  Settings& settings_;
  Prompts& prompts_;
  PromptState& flags_;
  LineEditor editor_;
  Starter starter_;
  int selected_ = 1;  // 1-based index of the command line in use
};

}  // namespace vrk1
