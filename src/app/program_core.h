#pragma once
// What every run of wvrk1 is made of, with or without a window, wired in one place: the
// program state with the folders the program started in, the settings, the prompts over
// the run's prompt backend, the shell, and the material tables through which projects
// select their material.
//
// Borrows the prompt backend and the popup factory (null: no popups), which must outlive
// it. Neither copied nor moved: the shell and the tables refer to the members.
#include "app/program_state.h"
#include "app/shell.h"
#include "material/material_access.h"
#include "util/prompts.h"
#include "util/settings.h"

namespace vrk1 {

struct ProgramCore {
  ProgramCore(PromptBackend& backend, dbf::PopupFactory* popups);
  ProgramCore(const ProgramCore&) = delete;
  ProgramCore& operator=(const ProgramCore&) = delete;

  ProgramState state;
  Settings settings;
  Prompts prompts;
  Shell shell;
  MaterialAccess tables;
};

}  // namespace vrk1
