#pragma once
// The grid's view of the browser's table: one row per visible record in the current
// order, one column per field. A reload notes only the record numbers of the rows; the
// texts of a row are read when it is painted and kept for the rows painted lately, so a
// table of hundreds of thousands of records opens at once and holds little memory.
// Reading a row returns the table to the record that was current, so painting never
// moves it. Deleted records are painted in the deleted colour, logical fields as check
// boxes.
//
// Edits work as a dataset's post: the changed cells of one row are held (and shown) until
// Post writes them under the record lock, or Discard forgets them. At most one row holds
// edits; an edit of another row posts the first.
#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "dbf/table_browser.h"

namespace vrk1::dbf {

// What the browser window needs of its grid's model, so that another way of reading the
// rows (on demand, for large tables) can take this one's place.
class BrowserGridModel : public QAbstractTableModel {
 public:
  // Called with a message (OEM) when an edit could not be written.
  using WriteRefused = std::function<void(const std::string& message)>;

  using QAbstractTableModel::QAbstractTableModel;

  virtual void SetEditable(bool editable) = 0;
  virtual void SetWriteRefused(WriteRefused handler) = 0;
  // Reads every visible record again; the table's current record stays current. Edits
  // not posted are forgotten.
  virtual void Reload() = 0;
  // Record number of a row (0 outside), and the row of a record (-1 when not shown).
  virtual uint32_t RecordOf(int row) const = 0;
  virtual int RowOf(uint32_t record) const = 0;
  // The row whose edits are held, -1 when none.
  virtual int PendingRow() const = 0;
  // Writes the held edits; false when the table refused them (reported, and held still).
  virtual bool Post() = 0;
  virtual void Discard() = 0;
};

class TableModel : public BrowserGridModel {
 public:
  TableModel(TableBrowser& table, QObject* parent);

  void SetEditable(bool editable) override { editable_ = editable; }
  void SetWriteRefused(WriteRefused handler) override { writeRefused_ = std::move(handler); }
  void Reload() override;
  uint32_t RecordOf(int row) const override;
  int RowOf(uint32_t record) const override;
  int PendingRow() const override { return pendingRow_; }
  bool Post() override;
  void Discard() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  static inline const QColor kDeletedColor{255, 0, 0};

 private:
  struct Row {
    bool deleted = false;
    std::vector<std::string> texts;  // display set (Windows-1252)
  };
  // The row's texts, read from the table unless kept already.
  const Row& RowAt(int row) const;
  // The text shown in a cell: held edits first.
  const std::string& CellText(int row, int column) const;
  // Forgets the kept texts of a row, so that the next paint reads it again.
  void RereadRow(int row);

  // Rows whose texts are kept; more than a screenful many times over.
  static constexpr size_t kRowsKept = 4096;

  TableBrowser& table_;
  std::vector<std::string> names_;
  std::vector<char> types_;
  std::vector<uint32_t> records_;              // record number of each row
  mutable std::unordered_map<int, Row> kept_;  // row -> texts, painted lately
  bool editable_ = false;
  WriteRefused writeRefused_;
  int pendingRow_ = -1;                      // the row whose edits are held
  std::map<int, QVariant> pending_;          // field number -> text (EditRole) or check state
  std::map<int, int> pendingRoles_;          // field number -> the role it was edited in
  std::map<int, std::string> pendingTexts_;  // field number -> the text shown meanwhile
};

}  // namespace vrk1::dbf
