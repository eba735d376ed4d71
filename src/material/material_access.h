#pragma once
// The program's way to its tables: the table engine with its error reporter, the one
// table browser, and the material database over it. The program creates one at start-up
// (the window and the batch modes alike) and keeps it for the whole run.
//
// Borrows the settings, prompts, flags and remarks, which must outlive it.
#include "dbf/engine_settings.h"
#include "dbf/table_browser.h"
#include "dbf/work_areas.h"
#include "material/material_database.h"

namespace vrk1 {

class MaterialAccess {
 public:
  // box shows the engine's fatal errors (null: standard error); popups may be null.
  MaterialAccess(Settings& settings, Prompts& prompts, CommandFlags& flags, RemarksList& remarks,
                 PromptBackend* box, dbf::PopupFactory* popups = nullptr,
                 MaterialDatabase::EndProgram end = MaterialDatabase::DefaultEnd);
  MaterialAccess(const MaterialAccess&) = delete;
  MaterialAccess& operator=(const MaterialAccess&) = delete;

  dbf::EngineContext& Engine() { return engine_; }
  dbf::TableBrowser& Browser() { return browser_; }
  MaterialDatabase& Database() { return database_; }

 private:
  dbf::ErrorReporter errors_;
  dbf::EngineContext engine_;
  dbf::WorkAreas areas_;
  dbf::TableBrowser browser_;
  MaterialDatabase database_;
};

}  // namespace vrk1
