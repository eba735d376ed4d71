#include "dbf/ui/table_browser_window.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <utility>

#include "dbf/table_html.h"
#include "dbf/ui/table_model.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/platform/path_names.h"
#include "util/strings.h"
#include "util/ui/dialog_placement.h"
#include "util/ui/display_text.h"

namespace vrk1::dbf {

namespace {

// The temporary index a click on a column title sorts by.
constexpr const char* kSortIndexName = "$browse.ndx";

QString Ui(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), utf8.size());
}

bool InFolder(const std::string& file, const std::string& folder) {
  return !folder.empty() && platform::SameFolder(platform::ParentOf(file), folder);
}

}  // namespace

Tdbf4::Tdbf4(QWidget* parent, TableBrowser& table, Prompts& prompts, const Settings& settings,
             const PromptState& flags, BrowserServices services)
    : QDialog(parent),
      table_(table),
      prompts_(prompts),
      settings_(settings),
      flags_(flags),
      services_(std::move(services)),
      model_(new TableModel(table, this)) {
  setObjectName("dbf4");
  auto* layout = new QVBoxLayout(this);
  BuildMenu();
  Label_title2 = new QLabel(this);
  Label_title2->setObjectName("Label_title2");
  layout->addWidget(Label_title2);

  RdGrid1 = new QTableView(this);
  RdGrid1->setObjectName("RdGrid1");
  RdGrid1->setModel(model_);
  RdGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  RdGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  RdGrid1->horizontalHeader()->setSectionsClickable(true);
  RdGrid1->installEventFilter(this);
  layout->addWidget(RdGrid1, 1);
  connect(RdGrid1, &QTableView::clicked, this, [this] { Guarded([this] { RdGrid1CellClick(); }); });
  connect(RdGrid1, &QTableView::doubleClicked, this, [this] {
    Guarded([this] {
      if (mode_ == BrowserMode::Browse) Pick();
    });
  });
  connect(RdGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex& previous) {
            Guarded([&] { CurrentRowChanged(current.row(), previous.row()); });
          });
  connect(RdGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { Guarded([&] { RdGrid1DepressTitle(column); }); });
  // Scrolled to the top of the rows read: those before them are read (the grid reads
  // further rows at the bottom by itself).
  connect(RdGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    Guarded([&] {
      if (value == RdGrid1->verticalScrollBar()->minimum()) KeepViewOver(model_->FetchBefore());
    });
  });
  model_->SetWriteRefused([this](const std::string& message) { Message(message); });

  auto* bar = new QHBoxLayout;
  bar->addWidget(BuildNavigator());
  Label_recno = new QLabel(this);
  Label_recno->setObjectName("Label_recno");
  // The counter appearing on the first click must not move the buttons under the mouse.
  Label_recno->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  Label_recno->setMinimumWidth(Label_recno->fontMetrics().horizontalAdvance("0000000/0000000"));
  bar->addWidget(Label_recno, 1);
  Button_search = new QPushButton(Ui("&Suchen"), this);
  Button_search->setObjectName("Button_search");
  Button_SearchNext = new QPushButton(Ui("&Weitersuchen"), this);
  Button_SearchNext->setObjectName("Button_SearchNext");
  Button_ok = new QPushButton(Ui("OK"), this);
  Button_ok->setObjectName("Button_ok");
  Button_ok->setDefault(true);
  Button_cancel = new QPushButton(Ui("Abbrechen"), this);
  Button_cancel->setObjectName("Button_cancel");
  for (QPushButton* button : {Button_search, Button_SearchNext, Button_ok, Button_cancel}) {
    button->setAutoDefault(button == Button_ok);
    bar->addWidget(button);
  }
  layout->addLayout(bar);
  connect(Button_search, &QPushButton::clicked, this,
          [this] { Guarded([this] { Button_searchClick(); }); });
  connect(Button_SearchNext, &QPushButton::clicked, this,
          [this] { Guarded([this] { Button_SearchNextClick(); }); });
  connect(Button_ok, &QPushButton::clicked, this, [this] { Guarded([this] { Pick(); }); });
  connect(Button_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

Tdbf4::~Tdbf4() = default;

void Tdbf4::BuildMenu() {
  auto* menu = new QMenuBar(this);
  layout()->setMenuBar(menu);
  const auto item = [this](QMenu* parent, const char* name, const char* text,
                           void (Tdbf4::*command)()) {
    QAction* action = parent->addAction(Ui(text));
    action->setObjectName(name);
    if (command != nullptr) {
      connect(action, &QAction::triggered, this,
              [this, command] { Guarded([this, command] { (this->*command)(); }); });
    }
    return action;
  };
  QMenu* file = menu->addMenu(Ui("&Datei"));
  file->setObjectName("mi_file");
  item(file, "mi_fileExportHtml", "Export HTML", &Tdbf4::mi_fileExportHtmlClick);
  item(file, "mi_fileSaveAsDelimited", "Save As Delimited", &Tdbf4::mi_fileSaveAsDelimitedClick);
  appendSeparator_ = file->addSeparator();
  mi_fileAppenddbf = item(file, "mi_fileAppenddbf", "Append dbf", &Tdbf4::mi_fileAppenddbfClick);
  mi_fileAppendDelimited =
      item(file, "mi_fileAppendDelimited", "Append Delimited", &Tdbf4::mi_fileAppendDelimitedClick);
  file->addSeparator()->setObjectName("N2");
  // Printing tables comes with the reports.
  item(file, "mi_filePrint", "&Drucken..", nullptr)->setEnabled(false);
  file->addSeparator();
  connect(item(file, "mi_fileExit", "&Beenden", nullptr), &QAction::triggered, this,
          [this] { Guarded([this] { Pick(); }); });

  mi_edit = menu->addMenu(Ui("&Bearbeiten"));
  mi_edit->setObjectName("mi_edit");
  item(mi_edit, "mi_editAppend", "Append", &Tdbf4::mi_editAppendClick);
  item(mi_edit, "mi_editPack", "Pack", &Tdbf4::mi_editPackClick)
      ->setStatusTip(Ui("Markierte Datensätze löschen"));

  QMenu* view = menu->addMenu(Ui("&Ansicht"));
  view->setObjectName("mi_view");
  item(view, "mi_viewSearch", "&Suchen", &Tdbf4::Button_searchClick);
  item(view, "mi_viewSearchNext", "&Weitersuchen", &Tdbf4::Button_SearchNextClick);

  QMenu* help = menu->addMenu(Ui("&Hilfe"));
  help->setObjectName("mi_help");
  mi_helpdbf = item(help, "mi_helpdbf", "dbf Structure", nullptr);
  QAction* common = item(help, "mi_helpCommon", "&Allgemein", nullptr);
  QAction* picture = item(help, "mi_helphilfebild", "Hilfe&bild", nullptr);
  item(help, "mi_helpDatei", "&Datei", &Tdbf4::mi_helpDateiClick);
  for (QAction* action : {mi_helpdbf, common, picture}) action->setEnabled(bool(services_.help));
  connect(mi_helpdbf, &QAction::triggered, this,
          [this] { Guarded([this] { services_.help(kHelpText, flags_.CurrentHelpNumber); }); });
  connect(common, &QAction::triggered, this,
          [this] { Guarded([this] { services_.help(kHelpText, kCommonHelpTopic); }); });
  connect(picture, &QAction::triggered, this,
          [this] { Guarded([this] { services_.help(kHelpPicture, flags_.CurrentHelpNumber); }); });
}

QWidget* Tdbf4::BuildNavigator() {
  RdNavigator1 = new QWidget(this);
  RdNavigator1->setObjectName("RdNavigator1");
  auto* row = new QHBoxLayout(RdNavigator1);
  row->setContentsMargins(0, 0, 0, 0);
  struct Button {
    const char* text;
    const char* hint;
    bool editOnly;
    std::function<void()> run;
  };
  const std::vector<Button> buttons = {
      {"|<", "Erster Datensatz", false, [this] { ShowRow(model_->RevealEnd(false)); }},
      {"<", "Voriger Datensatz", false, [this] { ShowRow(RowBeforeCurrent()); }},
      {">", "Nächster Datensatz", false, [this] { ShowRow(RowAfterCurrent()); }},
      {">|", "Letzter Datensatz", false, [this] { ShowRow(model_->RevealEnd(true)); }},
      {"+", "Datensatz einfügen", true, [this] { AppendBlank(); }},
      {"-", "Datensatz löschen", true,
       [this] {
         const uint32_t record = CurrentRecord();
         if (record == 0) return;
         table_.Go(record);
         if (!table_.DeleteWithLock()) Message(Oem("Datensatz gesperrt, nicht gelöscht !"));
         Reload();
         ShowRecord(record);
       }},
      {"^", "Datensatz bearbeiten", true, [this] { RdGrid1->edit(RdGrid1->currentIndex()); }},
      {"OK", "Änderung speichern", true,
       [this] {
         RdGrid1->setFocus();  // an open cell editor hands its text over first
         model_->Post();
       }},
      {"X", "Änderung verwerfen", true, [this] { model_->Discard(); }},
      {"@", "Aktualisieren", true, [this] { Reload(); }}};
  for (const Button& b : buttons) {
    auto* button = new QToolButton(RdNavigator1);
    button->setText(Ui(b.text));
    button->setToolTip(Ui(b.hint));
    connect(button, &QToolButton::clicked, this, [this, run = b.run] { Guarded(run); });
    row->addWidget(button);
    if (b.editOnly) editButtons_.push_back(button);
  }
  return RdNavigator1;
}

BrowserClose Tdbf4::ShowBrowser(const std::string& command, BrowserMode mode) {
  mode_ = mode;
  closeOnPick_ = Upper(Trim(command)) == "CLOSE";
  const bool edit = mode == BrowserMode::Edit;
  std::string caption = table_.Title2() + (edit ? "  " : "   ") + table_.Title1();
  if (edit) caption += "  (" + table_.FileName() + ")";
  setWindowTitle(OemToQString(caption));
  Label_title2->setText(OemToQString(table_.Title2()));
  mi_helpdbf->setText(table_.Title2().empty() ? Ui("dbf Structure")
                                              : OemToQString(table_.Title2()));
  for (QToolButton* button : editButtons_) button->setVisible(edit);
  for (QAction* action : {mi_fileAppenddbf, mi_fileAppendDelimited, appendSeparator_}) {
    action->setVisible(edit);
  }
  mi_edit->menuAction()->setVisible(edit);
  model_->SetEditable(edit);
  RdGrid1->setEditTriggers(edit ? QAbstractItemView::DoubleClicked |
                                      QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed
                                : QAbstractItemView::NoEditTriggers);
  table_.Dataset().SetHideDeletedRecs(!edit);
  if (edit && InFolder(table_.FileName(), settings_.runFolder)) {
    prompts_.InfoMessage(
        Oem("Kein Schreibrecht für dbf-Ordner !  Bearbeitung im Temporär-Ordner."));
  }
  const uint32_t current = table_.RecNo();
  Reload();
  FitToContent();
  if (closeOnPick_ && topRecord_ != 0) {
    if (const int top = model_->Reveal(topRecord_); top >= 0)
      RdGrid1->scrollTo(model_->index(top, 0), QAbstractItemView::PositionAtTop);
  }
  ShowRecord(current);
  Label_recno->clear();
  const int result = exec();
  model_->Discard();  // whatever closed the window, nothing half-edited stays behind
  // The database layer sees deleted records again.
  table_.Dataset().SetHideDeletedRecs(false);
  if (ending_) std::rethrow_exception(std::exchange(ending_, nullptr));
  return result == QDialog::Accepted ? BrowserClose::Ok : BrowserClose::Cancel;
}

void Tdbf4::Guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    Message(error.what());
  } catch (...) {
    ending_ = std::current_exception();
    done(QDialog::Rejected);
  }
}

void Tdbf4::Reload() {
  model_->Post();
  model_->Reload();
}

void Tdbf4::CurrentRowChanged(int row, int previous) {
  if (previous >= 0 && model_->PendingRow() == previous) model_->Post();
  const uint32_t record = model_->RecordOf(row);
  if (record != 0) table_.Go(record);
  // The counter follows every move: clicks, arrow keys, page keys and searches.
  if (row >= 0) UpdateRecordLabel();
}

void Tdbf4::reject() {
  model_->Discard();
  QDialog::reject();
}

void Tdbf4::FitToContent() {
  constexpr int kWidestColumn = 320;  // a long text field must not push the others away
  constexpr int kRowsShown = 18;
  constexpr int kFewestRows = 8;
  constexpr int kRowsMeasured = 300;
  // Widths from the first 300 rows (all rows of the shipped catalogue): Qt's thousand
  // cost 60 ms of text measuring on a large table before its first rows show.
  RdGrid1->horizontalHeader()->setResizeContentsPrecision(kRowsMeasured);
  RdGrid1->resizeColumnsToContents();
  for (int c = 0; c < model_->columnCount(); ++c) {
    RdGrid1->setColumnWidth(c, std::min(RdGrid1->columnWidth(c), kWidestColumn));
  }
  if (PlacedAsRemembered(*this)) return;  // the size and place the user gave it
  const int frame = 2 * RdGrid1->frameWidth();
  const int rows = std::clamp(model_->rowCount(), kFewestRows, kRowsShown);
  const int rowHeight = RdGrid1->verticalHeader()->defaultSectionSize();
  QSize grid(RdGrid1->verticalHeader()->sizeHint().width() + RdGrid1->horizontalHeader()->length() +
                 frame + RdGrid1->verticalScrollBar()->sizeHint().width(),
             RdGrid1->horizontalHeader()->sizeHint().height() + rows * rowHeight + frame +
                 RdGrid1->horizontalScrollBar()->sizeHint().height());
  const QRect screen =
      this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  const QSize around = sizeHint() - RdGrid1->sizeHint();
  const QSize wanted = (grid + around)
                           .expandedTo(minimumSizeHint())
                           .boundedTo(QSize(screen.width() * 9 / 10, screen.height() * 8 / 10));
  const QPoint centre = geometry().center();
  resize(wanted);
  move(centre - QPoint(width() / 2, height() / 2));
  MarkPlacedSize(*this);
}

uint32_t Tdbf4::CurrentRecord() const {
  return model_->RecordOf(RdGrid1->currentIndex().row());
}

void Tdbf4::ShowRecord(uint32_t record) {
  ShowRow(model_->Reveal(record));
}

void Tdbf4::ShowRow(int row) {
  const uint32_t record = model_->RecordOf(row);
  if (record == 0) return;
  const int column = std::max(RdGrid1->currentIndex().column(), 0);
  RdGrid1->setCurrentIndex(model_->index(row, column));
  table_.Go(record);
}

int Tdbf4::RowBeforeCurrent() {
  int row = RdGrid1->currentIndex().row();
  if (row <= 0) row += KeepViewOver(model_->FetchBefore());
  return std::max(row - 1, 0);
}

int Tdbf4::RowAfterCurrent() {
  const int row = RdGrid1->currentIndex().row();
  if (row + 1 >= model_->rowCount() && model_->canFetchMore({})) model_->fetchMore({});
  return std::min(row + 1, model_->rowCount() - 1);
}

int Tdbf4::KeepViewOver(int rowsAbove) {
  // The rows read above push the rows shown down: the view follows them.
  if (rowsAbove > 0) {
    QScrollBar* bar = RdGrid1->verticalScrollBar();
    bar->setValue(bar->value() + rowsAbove);
  }
  return rowsAbove;
}

void Tdbf4::UpdateRecordLabel() {
  Label_recno->setText(QString("%1/%2").arg(CurrentRecord()).arg(table_.RecCount()));
}

void Tdbf4::Pick() {
  RdGrid1->setFocus();          // an open cell editor hands its text over first
  if (!model_->Post()) return;  // refused and said why; the user mends or discards
  pickedRecord_ = CurrentRecord();
  if (pickedRecord_ != 0) table_.Go(pickedRecord_);
  topRecord_ = model_->RecordOf(std::max(RdGrid1->rowAt(0), 0));
  column_ = std::max(RdGrid1->currentIndex().column(), 0);
  accept();
}

void Tdbf4::RdGrid1CellClick() {
  UpdateRecordLabel();
}

void Tdbf4::AppendBlank() {
  table_.ClearRecord();
  AppendBuffer();
}

void Tdbf4::AppendBuffer() {
  if (!table_.AppendWithLock()) {
    Message(Oem("Anfügen nicht möglich: Tabelle gesperrt !"));
    return;
  }
  const uint32_t added = table_.RecNo();
  Reload();
  ShowRecord(added);
}

bool Tdbf4::eventFilter(QObject* watched, QEvent* event) {
  if (watched != RdGrid1 || event->type() != QEvent::KeyPress) {
    return QDialog::eventFilter(watched, event);
  }
  const auto* press = static_cast<QKeyEvent*>(event);
  const int key = press->key();
  const int row = RdGrid1->currentIndex().row();
  // AutoAppend: moving down past the last row of an editable table adds a record.
  if (!closeOnPick_ && mode_ == BrowserMode::Edit && key == Qt::Key_Down &&
      row == model_->rowCount() - 1 && model_->ShowsLast()) {
    AppendBlank();
    return true;
  }
  // The grid knows only the rows read: moving up from the first of them reads those
  // before, and Ctrl+Home and Ctrl+End go to the ends of the table.
  if ((key == Qt::Key_Up || key == Qt::Key_PageUp) && row <= 0) {
    KeepViewOver(model_->FetchBefore());
  } else if ((key == Qt::Key_Home || key == Qt::Key_End) &&
             press->modifiers().testFlag(Qt::ControlModifier)) {
    ShowRow(model_->RevealEnd(key == Qt::Key_End));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void Tdbf4::RdGrid1DepressTitle(int column) {
  const int field = column + 1;
  const char type = table_.FieldType(field);
  // Logical and memo columns have no order worth sorting by.
  if (type == 'L' || type == 'M' || type == 'B' || type == 'G' || type == 'P') return;
  const uint32_t record = CurrentRecord();
  std::string folder = settings_.runFolder;
  if (folder.empty()) return;  // no private place for the sort index
  if (folder.back() != '/') folder += '/';
  const std::string index = folder + kSortIndexName;
  if (!table_.BuildIndex(table_.FieldName(field), index) || !table_.OpenIndex(index)) return;
  Reload();
  ShowRecord(record);
}

void Tdbf4::SearchDone(bool found) {
  if (found) {
    ShowRecord(table_.RecNo());
    UpdateRecordLabel();
  } else {
    Message(table_.SearchText().empty() ? std::string(" nicht gefunden")
                                        : AnsiToOem(table_.SearchText()) + " nicht gefunden");
  }
  // The arrow keys go on from the record found (or the one the search left).
  RdGrid1->setFocus(Qt::OtherFocusReason);
}

void Tdbf4::Button_searchClick() {
  std::string text = AnsiToOem(table_.SearchText());
  const int field = std::max(RdGrid1->currentIndex().column(), 0) + 1;
  if (!prompts_.AskText(
          "Suchbegriff eingeben (Spalte " + AnsiToOem(Trim(table_.FieldName(field))) + ")",
          TableBrowser::kSearchTextLength, text)) {
    RdGrid1->setFocus(Qt::OtherFocusReason);
    return;
  }
  SearchDone(table_.Search(field, OemToAnsi(text)));
}

void Tdbf4::Button_SearchNextClick() {
  const uint32_t record = CurrentRecord();
  if (record != 0) table_.Go(record);
  SearchDone(table_.SearchNext(std::max(RdGrid1->currentIndex().column(), 0) + 1));
}

void Tdbf4::mi_editAppendClick() {
  const uint32_t record = CurrentRecord();
  if (record == 0) return;
  table_.Go(record);  // the buffer holds the current record's values
  AppendBuffer();
}

void Tdbf4::mi_editPackClick() {
  table_.Pack();
  Reload();
  ShowRecord(table_.RecNo());
}

void Tdbf4::FileCommandDone(int64_t result) {
  if (result < 0) Message(Oem("Tabelle gesperrt (ein anderes Programm benutzt sie) !"));
  Reload();
  ShowRecord(table_.RecNo());
}

void Tdbf4::mi_fileExportHtmlClick() {
  const std::string table = table_.FileName();
  const auto path = prompts_.AskSaveFile({"Export HTML", platform::ParentOf(table),
                                          "HTML files (*.HTM *.HTML *.htm *.html);;All files (*)",
                                          platform::StemOf(table) + ".htm"});
  if (!path) return;
  const QDateTime now = QDateTime::currentDateTime();
  const HtmlHeading heading{OemToAnsi(services_.programTitle),
                            now.toString("dd.MM.yyyy").toStdString(),
                            now.toString("hh:mm:ss").toStdString()};
  if (ExportHtml(table_, *path, heading) != 0) {
    Message("Datei " + *path + " kann nicht geschrieben werden !");
    return;
  }
  if (services_.showHtml) services_.showHtml(*path);
}

void Tdbf4::mi_fileSaveAsDelimitedClick() {
  const auto path =
      prompts_.AskSaveFile({"Save As Delimited", "", "txt (*.txt);;All files (*)", ""});
  if (path) FileCommandDone(table_.CopyToDelimited(*path));
}

void Tdbf4::mi_fileAppenddbfClick() {
  const auto path = prompts_.AskOpenFile({"Append dbf", "", "*.dbf (*.dbf)", ""});
  if (path) FileCommandDone(table_.AppendFrom(*path));
}

void Tdbf4::mi_fileAppendDelimitedClick() {
  const auto path =
      prompts_.AskOpenFile({"Append Delimited", "", "txt (*.txt);;All files (*)", ""});
  if (path) FileCommandDone(table_.AppendFromDelimited(*path));
}

void Tdbf4::mi_helpDateiClick() {
  prompts_.InfoMessage(table_.FileName());
}

void Tdbf4::Message(const std::string& oem) {
  prompts_.ErrorMessage(oem);
}

}  // namespace vrk1::dbf
