#pragma once
// A copy of the shipped catalogue (data/catalogue/dbf) in a folder of the test's own, with
// the material database over it and scripted prompts: the materials the exchange tests
// export are the real 42CrMo4 and EN AW-6060, and an import changes only the copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "material/material_access.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/prompts.h"
#include "util/remarks_list.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1::testing {

class ShippedCatalogue {
 public:
  ShippedCatalogue() {
    namespace fs = std::filesystem;
    fs::create_directories(folder_.Path() / "db");
    fs::create_directories(folder_.Path() / "tmp");
    for (const auto& entry :
         fs::directory_iterator(fs::path(VRK1_SOURCE_DIR) / "data/catalogue/dbf")) {
      fs::copy_file(entry.path(), folder_.Path() / "db" / entry.path().filename());
    }
    settings_.dbfFolder = folder_ / "db";
    settings_.tempFolder = folder_ / "tmp";
    settings_.runFolder = settings_.tempFolder;
  }

  MaterialDatabase& Database() { return access_.Database(); }
  Prompts& Prompter() { return prompts_; }
  ScriptedPromptBackend& Backend() { return backend_; }
  const Settings& Configured() const { return settings_; }
  std::string Folder() const { return folder_.String(); }
  std::string TablesFolder() const { return folder_ / "db"; }

  // The material of the ident code, read whole.
  CurrentMaterial Material(const std::string& identCode) {
    CurrentMaterial m;
    const Outcome selected = access_.Database().SelectMaterial(Oem(identCode), m);
    EXPECT_TRUE(selected.IsDone()) << identCode;
    return m;
  }

 private:
  TempFolder folder_;
  Settings settings_;
  ScriptedPromptBackend backend_;
  PromptState flags_;
  Prompts prompts_{backend_, flags_, settings_.numbers};
  RemarksList remarks_;
  MaterialAccess access_{settings_, prompts_, flags_, remarks_};
};

}  // namespace vrk1::testing
