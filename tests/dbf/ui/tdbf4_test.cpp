// The table browser window: browse and edit modes, close-on-pick, search through the
// prompt, HTML export handed to the browser program, and a picture of the window.
#include "dbf/ui/tdbf4.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "dbf/test_support.h"
#include "dbf/ui/table_model.h"
#include "util/scripted_prompts.h"

namespace vrk1::dbf {
namespace {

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
    settings_.tempFolder = dir_.Path();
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
  CommandFlags flags_;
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
  });
  table_.Go(2);
  EXPECT_EQ(table_.FieldText(1), "M 8x40    ");
  EXPECT_EQ(table_.FieldText(3), "Y");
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

TEST_F(Tdbf4Test, ClickOnACellClosesWithThatRecordWhenPicking) {
  const BrowserClose key = Show("CLOSE", BrowserMode::Browse, [this] {
    const QRect cell = Grid()->visualRect(Grid()->model()->index(2, 0));
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
  });
  EXPECT_EQ(key, BrowserClose::Ok);
  EXPECT_EQ(window_.PickedRecord(), 4u);  // the third visible row: "Mutter"
  EXPECT_EQ(table_.RecNo(), 4u);
}

TEST_F(Tdbf4Test, ArrowKeyClosesWithTheNextRecordWhenPicking) {
  const BrowserClose key = Show("CLOSE", BrowserMode::Browse, [this] {
    Grid()->setFocus();
    QTest::keyClick(Grid(), Qt::Key_Down);
  });
  EXPECT_EQ(key, BrowserClose::Ok);
  EXPECT_EQ(window_.PickedRecord(), 2u);
}

TEST_F(Tdbf4Test, SearchAsksAndFindsTheOtherSpelling) {
  backend_.Queue(ScriptedAnswer::Text("M8"));
  backend_.Queue(ScriptedAnswer::Text("Bolzen"));
  Show("", BrowserMode::Browse, [this] {
    window_.Button_searchClick();
    EXPECT_EQ(Grid()->currentIndex().row(), 1);
    window_.Button_searchClick();
  });
  EXPECT_EQ(backend_.Events()[0].text, "Suchbegriff eingeben");
  EXPECT_EQ(backend_.Messages(), std::vector<std::string>{"Bolzen nicht gefunden"});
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

TEST_F(Tdbf4Test, PictureOfTheEditWindow) {
  Show("", BrowserMode::Edit, [this] {
    const QString path = QString::fromStdString(std::string(VRK1_PICTURE_DIR) + "/tdbf4.png");
    EXPECT_TRUE(window_.grab().save(path));
  });
}

}  // namespace
}  // namespace vrk1::dbf
