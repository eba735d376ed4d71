#pragma once
// The grid's view of the browser's table: one row per visible record in the current
// order, one column per field. Texts are read once per reload (the material tables are
// small) so that painting never moves the table. Deleted records are painted in the
// deleted colour, logical fields as check boxes; edits are written at once under the
// record lock.
#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <string>
#include <vector>

#include "dbf/table_browser.h"

namespace vrk1::dbf {

class TableModel : public QAbstractTableModel {
 public:
  // Called with a message (OEM) when an edit could not be written.
  using WriteRefused = std::function<void(const std::string& message)>;

  TableModel(TableBrowser& table, QObject* parent);

  void SetEditable(bool editable) { editable_ = editable; }
  void SetWriteRefused(WriteRefused handler) { writeRefused_ = std::move(handler); }
  // Reads every visible record again; the table's current record stays current.
  void Reload();
  // Record number of a row (0 outside), and the row of a record (-1 when not shown).
  uint32_t RecordOf(int row) const;
  int RowOf(uint32_t record) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  static inline const QColor kDeletedColor{255, 0, 0};

 private:
  struct Row {
    uint32_t record = 0;
    bool deleted = false;
    std::vector<std::string> texts;  // display set (Windows-1252)
  };
  Row ReadRow();

  TableBrowser& table_;
  std::vector<std::string> names_;
  std::vector<char> types_;
  std::vector<Row> rows_;
  bool editable_ = false;
  WriteRefused writeRefused_;
};

}  // namespace vrk1::dbf
