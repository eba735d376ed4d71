// wvrk1: the desktop program, and its batch modes, which need no display.
#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/configuration.h"
#include "app/diagram_output.h"
#include "app/material_comparison.h"
#include "app/program_core.h"
#include "app/report_output.h"
#include "app/ui/main_window.h"
#include "app/ui/usage_window.h"
#include "dbf/ui/rd_msg.h"
#include "exchange/material_export.h"
#include "material/material_access.h"
#include "output/data_sheet.h"
#include "util/code_pages.h"
#include "util/console_prompts.h"
#include "util/platform/environment.h"
#include "util/program_end.h"
#include "util/ui/qt_prompts.h"

namespace {

constexpr int kBatchFailed = 1;  // the exit status of a batch run that failed

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    if (!vrk1::platform::EnvironmentValue(name).empty()) return true;
  }
  return false;
}

bool RunsWithoutWindow(const vrk1::CommandLine& cl) {
  using Mode = vrk1::CommandLine::Mode;
  return cl.mode == Mode::BatchText || cl.mode == Mode::BatchCad ||
         cl.mode == Mode::BatchCompareCad || cl.mode == Mode::BatchCompareText ||
         cl.mode == Mode::BatchExport || !HasDisplay();
}

int RunBatch(const vrk1::CommandLine& cl, vrk1::ProgramCore& core);

// Batch modes and runs without a display: messages to standard error, no window.
int RunWithoutWindow(const vrk1::CommandLine& cl) {
  if (cl.mode == vrk1::CommandLine::Mode::Usage) {
    std::cout << vrk1::UsageText();
    return 0;
  }
  vrk1::ConsolePromptBackend console(std::cerr);
  // The batch's command boundary: an error that unwinds to here fails the run.
  try {
    vrk1::ProgramCore core(console, nullptr);
    return RunBatch(cl, core);
  } catch (const std::exception& error) {
    std::cerr << "wvrk1: " << vrk1::Cp850ToUtf8(error.what()) << '\n';
  } catch (const vrk1::dbf::ProgramHalted& halt) {
    // A batch run that stopped has failed, whatever code the stop names.
    (void)vrk1::dbf::ShowProgramHalted(nullptr, halt);
  } catch (const vrk1::ProgramEnd&) {
    // The database could not be found; the messages said so.
  }
  return kBatchFailed;
}

int RunBatch(const vrk1::CommandLine& cl, vrk1::ProgramCore& core) {
  vrk1::ProgramState& state = core.state;
  vrk1::Shell& shell = core.shell;
  vrk1::MaterialAccess& tables = core.tables;
  vrk1::DiagramOutput output(state, core.settings, core.prompts);
  shell.Services().drawDiagram = [&output](vrk1::DiagramKind kind, int device) {
    return output.Draw(kind, device);
  };
  vrk1::OutputChannel reports(core.settings, core.prompts, vrk1::ReportServices(state, shell));
  shell.Services().writeDataSheetText = [&reports, &state] {
    return reports
        .WithDefaultTarget(vrk1::ReportTarget::kTxtNamedFile,
                           [&reports, &state] {
                             return vrk1::PrintDataSheet(reports, state.material, state.stress,
                                                         vrk1::ReportTarget::kAsk, state.shaft);
                           })
        .IsDone();
  };
  vrk1::MaterialComparison comparison(core.prompts);
  shell.Services().compareMaterials = [&](const vrk1::CommandLine& commandLine) {
    const auto select = [&tables](std::string_view identCode, vrk1::CurrentMaterial& m) {
      return tables.Database().SelectMaterial(identCode, m);
    };
    return vrk1::CompareInBatch(commandLine, state.material, state.stress, comparison, select,
                                output, reports);
  };
  shell.Services().exportMaterial = [&core, &state](const std::string& format) {
    return vrk1::ExportProjectMaterial(state.material, format, state.ProjectName, state.ProjectFile,
                                       core.prompts)
        .IsDone();
  };
  // Without a configuration file the defaults hold; the start says nothing else of it.
  (void)shell.ReadSettings();
  if (auto exitCode = shell.RunCommandLine(cl)) return *exitCode;
  std::cerr << "wvrk1: kein Display gefunden (DISPLAY ist nicht gesetzt).\n"
               "Ohne Display laufen nur die Batch-Modi: wvrk1 Projekt.vrk /I  oder  "
               "wvrk1 Projekt.vrk /CADi:j\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Project names on the command line are file names: OEM inside, like a typed name.
  const vrk1::CommandLine commandLine =
      vrk1::ParseCommandLine(vrk1::platform::ProgramArguments(argc, argv));
  if (RunsWithoutWindow(commandLine)) return RunWithoutWindow(commandLine);

  QApplication app(argc, argv);
  if (commandLine.mode == vrk1::CommandLine::Mode::Usage) {
    vrk1::ShowTextWindow(nullptr, "VRK1", vrk1::UsageText());
    return 0;
  }
  std::optional<vrk1::ProgramCore> core;  // made once the backend it prompts through is there
  vrk1::QtPromptBackend backend(nullptr, [&core] {
    return vrk1::DialogScale{core->settings.inputWindowScale, core->settings.dialogElementScale};
  });
  vrk1::dbf::QtPopupFactory popups;
  core.emplace(backend, &popups);
  vrk1::Thh window(core->state, core->settings, core->prompts, core->shell);
  backend.SetMainWindow(&window);
  window.AttachTables(core->tables);
  try {
    if (auto exitCode = window.FormCreate(commandLine)) return *exitCode;
  } catch (const std::exception& error) {
    // A start-up step that failed (say the project's material in a damaged table) is
    // reported; the program opens without it.
    core->prompts.ErrorMessage(error.what());
  } catch (const vrk1::dbf::ProgramHalted& halt) {
    return vrk1::dbf::ShowProgramHalted(&backend, halt);
  } catch (const vrk1::ProgramEnd& end) {
    return end.exitCode;
  }
  window.show();
  return app.exec();
}
