#pragma once
// The main window over a fresh program folder with scripted prompts, as the main window
// tests share it. The window is created but not started: each test calls FormCreate with
// the command line it needs (after writing a configuration, where it wants one).
#include <gtest/gtest.h>

#include <QAction>

#include "app/program_state.h"
#include "app/shell.h"
#include "app/ui/main_window.h"
#include "support/temp_folder.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1::testing {

class MainWindowFixture : public ::testing::Test {
 protected:
  // services: what the shell reaches beyond the window (a test's drawing service).
  explicit MainWindowFixture(ShellServices services = {})
      : shell(state, settings, prompts, std::move(services)) {
    state.ProgramFolder = folder.String();
    state.StartFolder = folder.String();
  }
  // The menu item of that component name; a misspelt name fails the test.
  QAction* Item(const char* name) {
    QAction* action = window.Menu().Action(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
  }

  TempFolder folder;
  ProgramState state;
  Settings settings;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, state.flags, settings.numbers};
  Shell shell;
  Thh window{state, settings, prompts, shell};
};

}  // namespace vrk1::testing
