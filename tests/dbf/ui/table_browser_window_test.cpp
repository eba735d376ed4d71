// The table browser window: browse and edit modes, close-on-pick, search through the
// prompt, HTML export handed to the browser program. tests/tools/browser_shot.cpp takes
// a picture of the window.
#include "dbf/ui/table_browser_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "dbf/test_support.h"
#include "dbf/ui/table_model.h"
#include "util/number_format.h"
#include "util/platform/fault_file_system.h"
#include "util/scripted_prompts.h"
#include "util/strings.h"

namespace vrk1::dbf {
namespace {

using testing::VisibleRecords;

class Tdbf4Test : public testing::EngineTest {
 protected:
  Tdbf4Test() {
    const std::string path = File("screws.dbf");
    EXPECT_TRUE(TableFile::Create(
        engine_, path, {{"KEY", 'C', 10, 0}, {"SIZE", 'N', 5, 1}, {"STOCK", 'L', 1, 0}}));
    table_.OpenTable(path);
    int n = 0;
    for (const char* key : {"Schraube", "M 8", "M10", "Mutter"}) {
      table_.ClearRecord();
      table_.SetFieldText(1, key);
      table_.SetFieldFloat(2, 2.5 * ++n);
      table_.SetFieldBool(3, n % 2 == 1);
      EXPECT_TRUE(table_.AppendWithLock());
    }
    table_.Go(3);
    EXPECT_TRUE(table_.DeleteWithLock());  // "M10" is flagged deleted
    table_.Go(1);
    table_.SetTitles("Schrauben", "Lager");
    settings_.tempFolder = dir_.String();
    settings_.runFolder = settings_.tempFolder;
  }
  QTableView* Grid() { return window_.findChild<QTableView*>("RdGrid1"); }
  QString Cell(int row, int column) {
    return Grid()->model()->index(row, column).data().toString().trimmed();
  }
  // Runs check while the window is shown modally, then closes it with Cancel.
  BrowserClose Show(const std::string& command, BrowserMode mode, std::function<void()> check) {
    QTimer::singleShot(0, &window_, [this, check] {
      check();
      if (window_.isVisible()) window_.reject();
    });
    return window_.ShowBrowser(command, mode);
  }

  WorkAreas areas_{engine_};
  TableBrowser table_{areas_};
  Settings settings_;
  ScriptedPromptBackend backend_;
  PromptState flags_;
  Prompts prompts_{backend_, flags_, settings_.numbers};
  std::vector<std::string> shown_;
  Tdbf4 window_{
      nullptr,  table_,
      prompts_, settings_,
      flags_,   BrowserServices{"VRK1", [this](const std::string& p) { shown_.push_back(p); }, {}}};
};

TEST_F(Tdbf4Test, BrowseModeHidesDeletedRowsAndDoesNotEdit) {
  Show("", BrowserMode::Browse, [this] {
    EXPECT_EQ(window_.windowTitle(), "Lager   Schrauben");
    ASSERT_EQ(Grid()->model()->rowCount(), 3);
    EXPECT_EQ(Cell(2, 0), "Mutter");
    EXPECT_FALSE(Grid()->model()->flags(Grid()->model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(window_.findChild<QMenu*>("mi_edit")->menuAction()->isVisible());
  });
  EXPECT_FALSE(table_.Dataset().HideDeletedRecs());  // the database layer sees every row
}

TEST_F(Tdbf4Test, EditModeShowsDeletedRowsInRedAndWritesEdits) {
  Show("", BrowserMode::Edit, [this] {
    EXPECT_EQ(window_.windowTitle(),
              QString::fromStdString("Lager  Schrauben  (" + File("screws.dbf") + ")"));
    QAbstractItemModel* model = Grid()->model();
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->index(2, 0).data(Qt::BackgroundRole).value<QColor>(),
              TableModel::kDeletedColor);
    EXPECT_FALSE(model->index(1, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(model->index(0, 2).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model->index(1, 2).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(model->setData(model->index(1, 0), "M 8x40", Qt::EditRole));
    EXPECT_TRUE(model->setData(model->index(1, 2), Qt::Checked, Qt::CheckStateRole));
    window_.findChild<QPushButton*>("Button_ok")->click();
  });
  table_.Go(2);
  EXPECT_EQ(table_.FieldText(1), "M 8x40    ");
  EXPECT_EQ(table_.FieldText(3), "Y");
}

// A line break, tab or other control character typed or pasted into a text cell would
// end lines in every report and drawing: refused, naming the field; the row keeps its text.
TEST_F(Tdbf4Test, ControlCharactersInATextCellAreRefusedNamingTheField) {
  Show("", BrowserMode::Edit, [this] {
    QAbstractItemModel* model = Grid()->model();
    for (const QString& text : {QString("M 8\r\n40"), QString("M\t8"), QString("M") + QChar(0x1A),
                                QString("M") + QChar(0)}) {
      EXPECT_FALSE(model->setData(model->index(1, 0), text, Qt::EditRole));
    }
    EXPECT_EQ(Cell(1, 0), "M 8");
    window_.findChild<QPushButton*>("Button_ok")->click();
  });
  const std::string refusal = "KEY: Steuerzeichen (Zeilenumbruch, Tabulator ...) nicht erlaubt !";
  const std::vector<std::string> messages = backend_.Messages();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), refusal), 4);
  table_.Go(2);
  EXPECT_EQ(table_.FieldText(1), "M 8       ");
}

TEST_F(Tdbf4Test, MovingDownPastTheLastRowAppendsInEditModeOnly) {
  const auto downFromLast = [this] {
    Grid()->setFocus();
    Grid()->setCurrentIndex(Grid()->model()->index(Grid()->model()->rowCount() - 1, 0));
    QTest::keyClick(Grid(), Qt::Key_Down);
  };
  Show("", BrowserMode::Browse, downFromLast);
  EXPECT_EQ(table_.RecCount(), 4u);
  Show("", BrowserMode::Edit, [&] {
    downFromLast();
    EXPECT_EQ(Grid()->model()->rowCount(), 5);
    EXPECT_EQ(Grid()->currentIndex().row(), 4);
  });
  EXPECT_EQ(table_.RecCount(), 5u);
}

TEST_F(Tdbf4Test, EditingATableInTheTemporaryFolderSaysSo) {
  Show("", BrowserMode::Edit, [] {});
  ASSERT_EQ(backend_.Messages().size(), 1u);
  EXPECT_EQ(backend_.Messages()[0],
            "Kein Schreibrecht f\xFCr dbf-Ordner !  Bearbeitung im "
            "Tempor\xE4r-Ordner.");
}

TEST_F(Tdbf4Test, PickListClicksAndArrowsOnlyMoveWhileEnterDoubleClickAndOkPick) {
  struct Case {
    const char* name;
    std::function<void()> pick;  // after a click on "Mutter" and an Up arrow
    uint32_t record;
  };
  const auto clickOn = [this](int row, bool twice) {
    const QRect cell = Grid()->visualRect(Grid()->model()->index(row, 0));
    if (twice) {
      QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    } else {
      QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
  };
  const Case cases[] = {
      {"Enter", [this] { QTest::keyClick(Grid(), Qt::Key_Return); }, 2},
      {"OK", [this] { window_.findChild<QPushButton*>("Button_ok")->click(); }, 2},
      {"double click",
       [&] {
         clickOn(2, false);  // the press that starts a double click moves there first
         clickOn(2, true);
       },
       4},
  };
  for (const Case& c : cases) {
    table_.Go(1);
    bool stillOpen = false;
    const BrowserClose key = Show("CLOSE", BrowserMode::Browse, [&] {
      Grid()->setFocus();
      clickOn(2, false);  // "Mutter"
      QTest::keyClick(Grid(), Qt::Key_Up);
      stillOpen = window_.isVisible();
      EXPECT_EQ(Cell(Grid()->currentIndex().row(), 0), "M 8") << c.name;
      c.pick();
    });
    EXPECT_TRUE(stillOpen) << c.name;
    EXPECT_EQ(key, BrowserClose::Ok) << c.name;
    EXPECT_EQ(window_.PickedRecord(), c.record) << c.name;
    EXPECT_EQ(table_.RecNo(), c.record) << c.name;
  }
}

TEST_F(Tdbf4Test, FoundSearchMovesWithoutPickingAndPromptNamesTheColumn) {
  backend_.Queue(ScriptedAnswer::Text("Mutter"));
  const BrowserClose key = Show("CLOSE", BrowserMode::Browse, [this] {
    window_.Button_searchClick();
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(Cell(Grid()->currentIndex().row(), 0), "Mutter");
  });
  EXPECT_EQ(key, BrowserClose::Cancel);
  EXPECT_EQ(backend_.Events()[0].text, "Suchbegriff eingeben (Spalte KEY)");
}

TEST_F(Tdbf4Test, CounterFollowsTheArrowKeysAndTheyGoOnAfterASearch) {
  const auto counter = [this] { return window_.findChild<QLabel*>("Label_recno")->text(); };
  backend_.Queue(ScriptedAnswer::Text("M 8"));
  Show("CLOSE", BrowserMode::Browse, [&] {
    Grid()->setFocus();
    QTest::keyClick(Grid(), Qt::Key_Down);  // browse mode hides "M10": rows 1, 2, 4
    EXPECT_EQ(counter(), "2/4");
    QTest::keyClick(Grid(), Qt::Key_Down);
    EXPECT_EQ(counter(), "4/4");
    // "Suchen" as the user presses it: the button takes the focus, the list gets it back.
    auto* search = window_.findChild<QPushButton*>("Button_search");
    search->setFocus();
    search->click();
    EXPECT_EQ(Cell(Grid()->currentIndex().row(), 0), "M 8");
    EXPECT_EQ(counter(), "2/4");
    EXPECT_EQ(window_.focusWidget(), Grid());
    QTest::keyClick(window_.focusWidget(), Qt::Key_Up);
    EXPECT_EQ(Cell(Grid()->currentIndex().row(), 0), "Schraube");
    EXPECT_EQ(counter(), "1/4");
  });
}

TEST_F(Tdbf4Test, RowEditsAreHeldUntilTheRowIsLeftAndCancelDiscardsThem) {
  QAbstractItemModel* model = nullptr;
  // Abbrechen (and Escape, which rejects the same way) forgets the row's edit.
  Show("", BrowserMode::Edit, [&] {
    model = Grid()->model();
    Grid()->setCurrentIndex(model->index(1, 0));
    EXPECT_TRUE(model->setData(model->index(1, 0), "M 8x40", Qt::EditRole));
    EXPECT_EQ(Cell(1, 0), "M 8x40");  // shown as typed
    table_.Go(2);
    EXPECT_EQ(table_.FieldText(1), "M 8       ");  // not written yet
    QTest::keyClick(Grid(), Qt::Key_Escape);
  });
  table_.Go(2);
  EXPECT_EQ(table_.FieldText(1), "M 8       ");

  // Leaving the row posts it; the edit of the next row waits for OK.
  Show("", BrowserMode::Edit, [&] {
    Grid()->setCurrentIndex(model->index(1, 0));
    EXPECT_TRUE(model->setData(model->index(1, 0), "M 8x40", Qt::EditRole));
    EXPECT_TRUE(model->setData(model->index(1, 1), "9", Qt::EditRole));
    Grid()->setCurrentIndex(model->index(3, 0));
    table_.Go(2);
    EXPECT_EQ(table_.FieldText(1), "M 8x40    ");
    EXPECT_EQ(ParseFloat(table_.FieldText(2)), 9);
    EXPECT_TRUE(model->setData(model->index(3, 0), "Scheibe", Qt::EditRole));
    window_.findChild<QPushButton*>("Button_ok")->click();
  });
  table_.Go(4);
  EXPECT_EQ(table_.FieldText(1), "Scheibe   ");
}

TEST_F(Tdbf4Test, ClickInACellKeepsTheWindowSizeAndTheButtonsInPlace) {
  Show("", BrowserMode::Edit, [this] {
    QCoreApplication::processEvents();
    const QSize size = window_.size();
    auto* ok = window_.findChild<QPushButton*>("Button_ok");
    const QRect okPlace = ok->geometry();
    const QRect cell = Grid()->visualRect(Grid()->model()->index(1, 0));
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(window_.findChild<QLabel*>("Label_recno")->text(), "2/4");
    EXPECT_EQ(window_.size(), size);
    EXPECT_EQ(ok->geometry(), okPlace);
  });
}

TEST_F(Tdbf4Test, SearchAsksAndFindsTheOtherSpelling) {
  backend_.Queue(ScriptedAnswer::Text("M8"));
  backend_.Queue(ScriptedAnswer::Text("Bolzen"));
  Show("", BrowserMode::Browse, [this] {
    window_.Button_searchClick();
    EXPECT_EQ(Grid()->currentIndex().row(), 1);
    window_.Button_searchClick();
  });
  EXPECT_EQ(backend_.Events()[0].text, "Suchbegriff eingeben (Spalte KEY)");
  EXPECT_EQ(backend_.Messages(), std::vector<std::string>{"Bolzen nicht gefunden"});
}

// Every command of the window that writes meets an engine error (the disk full at its
// first change): the window shows the engine's message and stays open on the table, and no
// exception leaves a slot, where Qt could not take it.
TEST_F(Tdbf4Test, AnEngineErrorInACommandIsShownAndTheWindowStays) {
  std::ofstream(File("more.txt")) << "\"Bolzen\",4.5,T\n";
  std::filesystem::copy_file(File("screws.dbf"), File("more.dbf"));
  const struct {
    const char* action;
    std::string file;  // the answer to the command's file dialog, if it asks
  } kCommands[] = {{"mi_editPack", ""},
                   {"mi_editAppend", ""},
                   {"mi_fileAppenddbf", File("more.dbf")},
                   {"mi_fileAppendDelimited", File("more.txt")}};
  struct Run {
    int callsBefore = 0;  // the calls that could change the disk before the command
    bool struck = false;
    bool stayed = false;
    std::vector<std::string> messages;
  };
  // The command with the disk full from call `at` on (0: never).
  const auto runCommand = [this](const auto& command, int at) {
    table_.CloseTable();
    platform::FaultFileSystem full(platform::LocalFiles(), at,
                                   platform::FaultFileSystem::Fault::NoSpace);
    EngineContext engine(errors_, nullptr, &full);
    engine.settings = engine_.settings;
    WorkAreas areas{engine};
    TableBrowser table{areas};
    table.OpenTable(File("screws.dbf"));
    ScriptedPromptBackend backend;
    Prompts prompts{backend, flags_, settings_.numbers};
    Tdbf4 window{nullptr, table, prompts, settings_, flags_, BrowserServices{"VRK1", {}, {}}};
    if (!command.file.empty()) backend.Queue(ScriptedAnswer::File(command.file));
    Run run;
    QTimer::singleShot(0, &window, [&] {
      run.callsBefore = full.Calls();
      for (QAction* action : window.findChildren<QAction*>()) {
        if (action->objectName() == command.action) action->trigger();
      }
      run.stayed = window.isVisible();
      window.reject();
    });
    EXPECT_NO_THROW(window.ShowBrowser("", BrowserMode::Edit));
    run.struck = full.Struck();
    run.messages = backend.Messages();
    return run;
  };
  for (const auto& command : kCommands) {
    SCOPED_TRACE(command.action);
    // The disk fills up at the command's first call: opening the table and showing it
    // went well.
    const int before = runCommand(command, 0).callsBefore;
    const Run run = runCommand(command, before + 1);
    EXPECT_TRUE(run.struck);
    EXPECT_TRUE(run.stayed);
    // The fixture's table lies in the temporary folder, which the window says first; the
    // engine's error follows (a full disk, or for a pack the exclusive lock it could not
    // take).
    ASSERT_FALSE(run.messages.empty());
    EXPECT_TRUE(run.messages.back().starts_with("Fehler Nr. ")) << run.messages.back();
  }
}

TEST_F(Tdbf4Test, HtmlExportIsWrittenAndHandedToTheBrowser) {
  backend_.Queue(ScriptedAnswer::File(File("out.htm")));
  Show("", BrowserMode::Browse, [this] { window_.mi_fileExportHtmlClick(); });
  ASSERT_EQ(shown_, std::vector<std::string>{File("out.htm")});
  const auto bytes = testing::ReadBytes(File("out.htm"));
  const std::string page(bytes.begin(), bytes.end());
  EXPECT_NE(page.find("<TD><CENTER>KEY</CENTER></TD>"), std::string::npos);
  EXPECT_NE(page.find("<TD>Mutter    </TD>"), std::string::npos);
}

TEST_F(Tdbf4Test, TitleClickSortsByTheColumnExceptLogicalOnes) {
  Show("", BrowserMode::Edit, [this] {
    Grid()->setCurrentIndex(Grid()->model()->index(3, 0));  // "Mutter"
    window_.RdGrid1DepressTitle(2);                         // logical: nothing happens
    EXPECT_EQ(Cell(0, 0), "Schraube");
    window_.RdGrid1DepressTitle(0);
    ASSERT_EQ(Grid()->model()->rowCount(), 4);
    EXPECT_EQ(Cell(0, 0), "M 8");
    EXPECT_EQ(Cell(1, 0), "M10");
    EXPECT_EQ(Cell(2, 0), "Mutter");
    EXPECT_EQ(Cell(3, 0), "Schraube");
    EXPECT_EQ(Grid()->currentIndex().row(), 2);  // still on "Mutter"
  });
  EXPECT_TRUE(std::filesystem::exists(File("$browse.ndx")));
}

// Rows are read when they are painted, so a row changed behind the grid shows its new
// text once read again, and reading never moves the table away from its current record.
TEST_F(Tdbf4Test, CellsAreReadWhenShownWithoutMovingTheTable) {
  Show("", BrowserMode::Edit, [this] {
    table_.Go(4);
    EXPECT_EQ(Cell(0, 0), "Schraube");
    EXPECT_EQ(Cell(3, 0), "Mutter");
    EXPECT_EQ(table_.RecNo(), 4u);
    EXPECT_EQ(Grid()->model()->headerData(2, Qt::Vertical).toString(), "3");
    EXPECT_EQ(Grid()->model()->index(2, 0).data(Qt::BackgroundRole).value<QColor>(),
              TableModel::kDeletedColor);
    EXPECT_EQ(table_.RecNo(), 4u);
  });
}

// A pick list over a table of thousands of rows reads a window of them around the current
// record and more as the user moves; whatever it shows is the full read of the order,
// row for row: the first screen, the rows scrolled to in both directions, the jumps to
// the ends, a search and a sort, with deleted records and a filter hiding rows.
class LargePickListTest : public Tdbf4Test {
 protected:
  LargePickListTest() {
    const std::string path = File("parts.dbf");
    EXPECT_TRUE(TableFile::Create(engine_, path, {{"KEY", 'C', 10, 0}, {"NUM", 'N', 6, 0}}));
    table_.OpenTable(path);
    for (int n = 1; n <= kRecords; ++n) {
      table_.ClearRecord();
      table_.SetFieldText(1, "P" + std::to_string((n * 7919) % 1500));  // duplicate keys
      table_.SetFieldInt(2, (n * 31) % 1000);
      EXPECT_TRUE(table_.AppendWithLock());
      if (n % 7 == 0) {
        EXPECT_TRUE(table_.DeleteWithLock());
      }
    }
    EXPECT_TRUE(table_.BuildIndex("KEY", File("parts.ndx")));
    table_.SetFilter("NUM > 100");
  }
  // What a full read shows in the current order (the pick list hides deleted records).
  std::vector<uint32_t> FullRead() {
    const uint32_t current = table_.RecNo();
    table_.Dataset().SetHideDeletedRecs(true);
    std::vector<uint32_t> records = VisibleRecords(table_);
    table_.Go(current);
    return records;
  }
  std::vector<uint32_t> Rows() {
    auto* model = static_cast<BrowserGridModel*>(Grid()->model());
    std::vector<uint32_t> rows;
    for (int row = 0; row < model->rowCount(); ++row) rows.push_back(model->RecordOf(row));
    return rows;
  }
  // The rows shown are an unbroken stretch of the full read; returns where it begins.
  size_t ExpectSlice(const std::vector<uint32_t>& full) {
    const std::vector<uint32_t> rows = Rows();
    EXPECT_FALSE(rows.empty());
    if (rows.empty()) return 0;
    const auto first = std::find(full.begin(), full.end(), rows.front());
    EXPECT_NE(first, full.end());
    EXPECT_LE(static_cast<size_t>(full.end() - first), full.size());
    const size_t at = static_cast<size_t>(first - full.begin());
    EXPECT_EQ(rows, std::vector<uint32_t>(full.begin() + static_cast<std::ptrdiff_t>(at),
                                          full.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                             at + rows.size(), full.size()))));
    return at;
  }
  uint32_t CurrentRow() {
    return static_cast<BrowserGridModel*>(Grid()->model())->RecordOf(Grid()->currentIndex().row());
  }
  QToolButton* Button(const char* text) {
    for (auto* button : window_.findChildren<QToolButton*>()) {
      if (button->text() == text) return button;
    }
    return nullptr;
  }

  static constexpr int kRecords = 3000;
};

TEST_F(LargePickListTest, TheRowsShownAreTheFullReadRowForRow) {
  const std::vector<uint32_t> full = FullRead();
  ASSERT_GT(full.size(), 2000u);
  const uint32_t start = full[full.size() / 2];
  table_.Go(start);
  backend_.Queue(ScriptedAnswer::Text("P1234"));
  Show("CLOSE", BrowserMode::Browse, [&] {
    auto* model = static_cast<BrowserGridModel*>(Grid()->model());
    // The first screen: around the current record, far fewer rows than the table has.
    EXPECT_EQ(CurrentRow(), start);
    EXPECT_LT(Rows().size(), full.size() / 2);
    ExpectSlice(full);
    // Scrolled down to the end and up to the top: every row, in the order of the full read.
    Grid()->verticalScrollBar()->setValue(Grid()->verticalScrollBar()->maximum());
    while (model->canFetchMore({})) model->fetchMore({});
    EXPECT_EQ(Rows().back(), full.back());
    for (int scrolls = 0; model->RowOf(full.front()) != 0 && scrolls < 100; ++scrolls) {
      Grid()->verticalScrollBar()->setValue(0);  // the view then moves down by the rows read
    }
    EXPECT_EQ(Rows(), full);
    // The buttons go to the ends.
    Button(">|")->click();
    EXPECT_EQ(CurrentRow(), full.back());
    Button("|<")->click();
    EXPECT_EQ(CurrentRow(), full.front());
    EXPECT_EQ(ExpectSlice(full), 0u);
  });
  table_.Go(start);
  Show("CLOSE", BrowserMode::Browse, [&] {
    // A jump to the end reads only the rows there.
    Button(">|")->click();
    EXPECT_EQ(CurrentRow(), full.back());
    EXPECT_LT(Rows().size(), full.size() / 2);
    EXPECT_EQ(ExpectSlice(full) + Rows().size(), full.size());
    Grid()->setFocus();
    QTest::keyClick(Grid(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(CurrentRow(), full.front());
    // Up from the first row read, and down from the last, move on by one record.
    Button(">|")->click();
    const size_t at = ExpectSlice(full);
    Grid()->setCurrentIndex(Grid()->model()->index(0, 0));
    Button("<")->click();
    EXPECT_EQ(CurrentRow(), full[at - 1]);
    ExpectSlice(full);
    // A search lands on the first record of the order that matches, and shows its rows.
    Button("|<")->click();
    window_.Button_searchClick();
    const auto match = std::find_if(full.begin(), full.end(), [&](uint32_t record) {
      table_.Go(record);
      return Trim(table_.FieldText(1)).rfind("P1234", 0) == 0;
    });
    ASSERT_NE(match, full.end());
    EXPECT_EQ(CurrentRow(), *match);
    ExpectSlice(full);
    // A sort by a column: the rows of the new order, still on the same record.
    window_.RdGrid1DepressTitle(1);
    EXPECT_EQ(CurrentRow(), *match);
    const std::vector<uint32_t> sorted = FullRead();
    ExpectSlice(sorted);
    Button(">|")->click();
    EXPECT_EQ(CurrentRow(), sorted.back());
  });
}

}  // namespace
}  // namespace vrk1::dbf
