#include "material/material_access.h"

namespace vrk1 {

MaterialAccess::MaterialAccess(Settings& settings, Prompts& prompts, CommandFlags& flags,
                               RemarksList& remarks, PromptBackend* box, dbf::PopupFactory* popups,
                               MaterialDatabase::EndProgram end)
    : errors_(box),
      engine_(errors_, popups),
      areas_(engine_),
      browser_(areas_),
      database_(browser_, settings, prompts, flags, remarks, std::move(end)) {}

}  // namespace vrk1
