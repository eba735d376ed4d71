#pragma once
// TForm_printerinfo ("Printer Info"): the selected printer's properties as Qt knows them,
// then the font families, one per row. A value Qt cannot know is shown as "–".
#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

class QPrinter;
class QTableWidget;

namespace vrk1 {

// The rows of the window: label and value; the font rows have an empty label.
std::vector<std::pair<QString, QString>> PrinterInfoRows(QPrinter& printer);

class TForm_printerinfo : public QDialog {
 public:
  TForm_printerinfo(QPrinter& printer, QWidget* parent = nullptr);

  void Button_okClick() { accept(); }
  QTableWidget* Grid() const { return grid_; }

 private:
  void FormCreate(QPrinter& printer);

  QTableWidget* grid_ = nullptr;
};

}  // namespace vrk1
