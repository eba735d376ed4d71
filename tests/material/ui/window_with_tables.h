#pragma once
// A main window attached to a small test catalogue in a fresh folder, for the tests of
// the commands that work on the material tables.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
#include <filesystem>
#include <vector>

#include "app/program_state.h"
#include "app/shell.h"
#include "app/ui/main_window.h"
#include "material/material_access.h"
#include "material/test_catalogue.h"
#include "support/temp_folder.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1::testing {

// Confirms the row whose first column holds key in the pick list shown; records the rows
// offered.
inline void PickRow(QWidget* modal, const QString& key, std::vector<QString>* offered) {
  auto* grid = modal->findChild<QTableView*>("RdGrid1");
  const QAbstractItemModel* model = grid->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    const QString text = model->index(row, 0).data().toString().trimmed();
    if (offered) offered->push_back(text);
    if (text == key) grid->setCurrentIndex(model->index(row, 0));
  }
  modal->findChild<QPushButton*>("Button_ok")->click();
}

class WindowWithTablesTest : public ::testing::Test {
 protected:
  // make: the catalogue written into db.
  explicit WindowWithTablesTest(void (*make)(dbf::EngineContext&,
                                             const std::string&) = MakeCatalogue) {
    state.ProgramFolder = folder.String();
    state.StartFolder = folder.String();
    EXPECT_EQ(window.FormCreate(ParseCommandLine({})), std::nullopt);
    std::filesystem::create_directory(folder.String() + "/db");
    std::filesystem::create_directory(folder.String() + "/tmp");
    make(tables.Engine(), folder.String() + "/db");
    settings.dbfFolder = folder.String() + "/db";
    settings.tempFolder = folder.String() + "/tmp";
    settings.runFolder = settings.tempFolder;
    window.AttachTables(tables);
  }

  TempFolder folder;
  ProgramState state;
  Settings settings;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, state.flags, settings.numbers};
  MaterialAccess tables{settings, prompts, state.flags, state.remarks};
  Shell shell{state, settings, prompts, {}};
  Thh window{state, settings, prompts, shell};
};

}  // namespace vrk1::testing
