#include "app/program_core.h"

#include <filesystem>

#include "app/configuration.h"
#include "util/file_names.h"
#include "util/folders.h"

namespace vrk1 {

ProgramCore::ProgramCore(PromptBackend& backend, dbf::PopupFactory* popups)
    : prompts(backend, state.flags, settings.numbers),
      shell(state, settings, prompts, {}),
      tables(settings, prompts, state.flags, state.remarks, popups) {
  state.ProgramFolder = ProgramFolder(ExecutableFolder());
  state.StartFolder = NameFromFileSystem(std::filesystem::current_path().string());
  shell.Services().selectMaterial = [this](const std::string& identCode) {
    return tables.Database().SelectMaterial(identCode, state.material);
  };
}

}  // namespace vrk1
