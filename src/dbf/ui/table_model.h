#pragma once
// The grid's view of the browser's table: one row per visible record in the current
// order, one column per field. The rows are a window over the order: a reload reads the
// record numbers of a few hundred rows around the current record (one step of the order
// each), the view reads more as the user scrolls down (Qt's fetchMore) or up
// (FetchBefore), and a jump to either end or to a record outside the window reads the
// window there. So a table of millions of records opens as fast as a small one. The texts
// of a row are read when it is painted and kept for the rows painted lately; reading a
// row returns the table to the record that was current, so painting never moves it.
// Deleted records are painted in the deleted colour, logical fields as check boxes.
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
  // Reads the rows again around the table's current record, which stays current. Edits
  // not posted are forgotten.
  virtual void Reload() = 0;
  // Record number of a row (0 outside), and the row of a record (-1 when not read).
  virtual uint32_t RecordOf(int row) const = 0;
  virtual int RowOf(uint32_t record) const = 0;
  // The row of a record, the rows around it read when it lies outside those read; -1 when
  // the record is not shown (hidden by the filter or deleted, or no record).
  virtual int Reveal(uint32_t record) = 0;
  // The row of the first or last visible record, read when it is not; -1 when none.
  virtual int RevealEnd(bool last) = 0;
  // Reads rows before the first row read; returns how many (0 at the first record).
  virtual int FetchBefore() = 0;
  // Whether the rows read reach the last visible record (no fetchMore is left).
  virtual bool ShowsLast() const = 0;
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
  int Reveal(uint32_t record) override;
  int RevealEnd(bool last) override;
  int FetchBefore() override;
  bool ShowsLast() const override { return atLast_; }
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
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
  // Rows read in each step of the order (and twice as many after the record a window is
  // read around): more than a screenful, few enough to read in a millisecond or two.
  static constexpr size_t kStep = 256;

  // Reads the window around the record (0: from the first record), or at an end.
  void ReadAround(uint32_t record);
  void ReadEnd(bool last);
  // Runs a read of the order and puts the table back on its current record.
  template <typename Read>
  std::vector<uint32_t> ReadOrder(Read read);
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
  std::vector<uint32_t> records_;                   // record number of each row read
  bool atFirst_ = true;                             // records_ begins with the first visible record
  bool atLast_ = true;                              // records_ ends with the last visible record
  mutable std::unordered_map<uint32_t, Row> kept_;  // record -> texts, painted lately
  bool editable_ = false;
  WriteRefused writeRefused_;
  int pendingRow_ = -1;                      // the row whose edits are held
  std::map<int, QVariant> pending_;          // field number -> text (EditRole) or check state
  std::map<int, int> pendingRoles_;          // field number -> the role it was edited in
  std::map<int, std::string> pendingTexts_;  // field number -> the text shown meanwhile
};

}  // namespace vrk1::dbf
