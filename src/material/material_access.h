#pragma once
// The program's way to its tables: the table engine with its error reporter, the one
// table browser, and the material database over it. The program creates one at start-up
// (the window and the batch modes alike) and keeps it for the whole run.
//
// Borrows the settings, prompts, prompt state and remarks, which must outlive it.
#include "dbf/engine_settings.h"
#include "dbf/table_browser.h"
#include "dbf/work_areas.h"
#include "material/material_database.h"

namespace vrk1 {

class MaterialAccess {
 public:
  // The engine's raise switch is on for the whole run: engine errors reach the command
  // boundary as dbf::ERodizError. popups may be null.
  MaterialAccess(Settings& settings, Prompts& prompts, PromptState& flags, RemarksList& remarks,
                 dbf::PopupFactory* popups = nullptr);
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
