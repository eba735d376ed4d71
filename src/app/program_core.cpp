/*
 * Builds the core in member declaration order, so state and settings exist before prompts, shell
 * and tables receive references to them.
 */
#include "app/program_core.h"

#include "app/configuration.h"
#include "util/platform/environment.h"

namespace vrk1 {

ProgramCore::ProgramCore(PromptBackend& backend, dbf::PopupFactory* popups)
    : prompts(backend, state.flags, settings.numbers),
      shell(state, settings, prompts, {}),
      tables(settings, prompts, state.flags, state.remarks, popups) {
  state.ProgramFolder = ProgramFolder(platform::ExecutableFolder());
  state.StartFolder = platform::CurrentFolder();
  // Routes the shell's material selection to the tables, which fill state.material; the lambda
  // keeps this.
  shell.Services().selectMaterial = [this](const std::string& identCode) {
    return tables.Database().SelectMaterial(identCode, state.material);
  };
}

}  // namespace vrk1
