#pragma once
// The small catalogue (test_catalogue.h) in the folder db of a fresh engine test, with
// the material database over it and scripted prompts, as the tests of the database, the
// selection and the material list share it. Temporary files go to the folder tmp.
#include <filesystem>

#include "dbf/table_browser.h"
#include "dbf/test_support.h"
#include "dbf/work_areas.h"
#include "material/material_database.h"
#include "material/test_catalogue.h"
#include "util/prompt_state.h"
#include "util/prompts.h"
#include "util/remarks_list.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1::testing {

class CatalogueTest : public dbf::testing::EngineTest {
 protected:
  // make: the catalogue written into db (another one than test_catalogue.h's default).
  explicit CatalogueTest(void (*make)(dbf::EngineContext&, const std::string&) = MakeCatalogue) {
    std::filesystem::create_directory(File("db"));
    std::filesystem::create_directory(File("tmp"));
    make(engine_, File("db"));
    settings_.dbfFolder = File("db");
    settings_.tempFolder = File("tmp");
    settings_.runFolder = settings_.tempFolder;
  }

  dbf::WorkAreas areas_{engine_};
  dbf::TableBrowser browser_{areas_};
  Settings settings_;
  ScriptedPromptBackend backend_;
  PromptState flags_;
  Prompts prompts_{backend_, flags_, settings_.numbers};
  RemarksList remarks_;
  MaterialDatabase db_{browser_, settings_, prompts_, flags_, remarks_};
};

}  // namespace vrk1::testing
