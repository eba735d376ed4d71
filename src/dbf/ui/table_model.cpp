#include "dbf/ui/table_model.h"

#include <algorithm>

#include "util/code_pages.h"
#include "util/field_checks.h"
#include "util/strings.h"
#include "util/ui/display_text.h"
#include "util/visible_text.h"

namespace vrk1::dbf {

namespace {

bool IsTrue(const std::string& text) {
  const std::string_view trimmed = TrimLeftView(text);
  if (trimmed.empty()) return false;
  const char c = Upper(trimmed.front());
  return c == 'T' || c == 'Y' || c == 'J';
}

}  // namespace

TableModel::TableModel(TableBrowser& table, QObject* parent)
    : BrowserGridModel(parent), table_(table) {}

void TableModel::Reload() {
  beginResetModel();
  pendingRow_ = -1;
  pending_.clear();
  pendingRoles_.clear();
  pendingTexts_.clear();
  names_.clear();
  types_.clear();
  records_.clear();
  atFirst_ = atLast_ = true;
  kept_.clear();
  if (table_.IsOpen()) {
    for (int f = 1; f <= table_.FieldCount(); ++f) {
      names_.push_back(table_.FieldName(f));
      types_.push_back(table_.FieldType(f));
    }
    const uint32_t current = table_.RecNo();
    ReadAround(current >= 1 && current <= table_.RecCount() ? current : 0);
  }
  endResetModel();
}

template <typename Read>
std::vector<uint32_t> TableModel::ReadOrder(Read read) {
  const uint32_t current = table_.RecNo();
  std::vector<uint32_t> records = read();
  if (current >= 1 && current <= table_.RecCount()) table_.Go(current);
  return records;
}

void TableModel::ReadAround(uint32_t record) {
  std::vector<uint32_t> before;
  if (record != 0) before = ReadOrder([&] { return table_.VisibleBefore(record, kStep); });
  // From the last record before it on, so that the record itself is among them when it is
  // visible.
  std::vector<uint32_t> after =
      ReadOrder([&] { return table_.VisibleAfter(before.empty() ? 0 : before.back(), 2 * kStep); });
  atFirst_ = before.size() < kStep;
  atLast_ = after.size() < 2 * kStep;
  records_ = std::move(before);
  records_.insert(records_.end(), after.begin(), after.end());
}

void TableModel::ReadEnd(bool last) {
  records_ = ReadOrder([&] {
    return last ? table_.VisibleBefore(0, 2 * kStep) : table_.VisibleAfter(0, 2 * kStep);
  });
  const bool whole = records_.size() < 2 * kStep;
  atFirst_ = !last || whole;
  atLast_ = last || whole;
}

int TableModel::Reveal(uint32_t record) {
  if (const int row = RowOf(record); row >= 0 || record == 0 || !Post()) return row;
  beginResetModel();
  kept_.clear();
  ReadAround(record);
  endResetModel();
  return RowOf(record);
}

int TableModel::RevealEnd(bool last) {
  if ((last ? atLast_ : atFirst_) || !Post()) {
    return records_.empty() ? -1 : last ? static_cast<int>(records_.size()) - 1 : 0;
  }
  beginResetModel();
  kept_.clear();
  ReadEnd(last);
  endResetModel();
  return records_.empty() ? -1 : last ? static_cast<int>(records_.size()) - 1 : 0;
}

bool TableModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && !atLast_ && !records_.empty();
}

void TableModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  const std::vector<uint32_t> more =
      ReadOrder([&] { return table_.VisibleAfter(records_.back(), kStep); });
  atLast_ = more.size() < kStep;
  if (more.empty()) return;
  const int first = static_cast<int>(records_.size());
  beginInsertRows({}, first, first + static_cast<int>(more.size()) - 1);
  records_.insert(records_.end(), more.begin(), more.end());
  endInsertRows();
}

int TableModel::FetchBefore() {
  if (atFirst_ || records_.empty()) return 0;
  const std::vector<uint32_t> more =
      ReadOrder([&] { return table_.VisibleBefore(records_.front(), kStep); });
  atFirst_ = more.size() < kStep;
  if (more.empty()) return 0;
  const int count = static_cast<int>(more.size());
  beginInsertRows({}, 0, count - 1);
  records_.insert(records_.begin(), more.begin(), more.end());
  if (pendingRow_ >= 0) pendingRow_ += count;
  endInsertRows();
  return count;
}

const TableModel::Row& TableModel::RowAt(int rowIndex) const {
  const uint32_t record = records_[static_cast<size_t>(rowIndex)];
  if (const auto kept = kept_.find(record); kept != kept_.end()) return kept->second;
  if (kept_.size() >= kRowsKept) kept_.clear();
  const uint32_t current = table_.RecNo();
  table_.Go(record);
  Row row;
  row.deleted = table_.Deleted();
  row.texts.reserve(names_.size());
  for (int f = 1; f <= static_cast<int>(names_.size()); ++f)
    row.texts.push_back(table_.FieldText(f));
  if (current >= 1 && current <= table_.RecCount()) table_.Go(current);
  return kept_.emplace(record, std::move(row)).first->second;
}

const std::string& TableModel::CellText(int rowIndex, int column) const {
  if (rowIndex == pendingRow_) {
    if (const auto held = pendingTexts_.find(column + 1); held != pendingTexts_.end())
      return held->second;
  }
  return RowAt(rowIndex).texts[static_cast<size_t>(column)];
}

uint32_t TableModel::RecordOf(int row) const {
  return row >= 0 && row < static_cast<int>(records_.size()) ? records_[static_cast<size_t>(row)]
                                                             : 0;
}

int TableModel::RowOf(uint32_t record) const {
  const auto found = std::find(records_.begin(), records_.end(), record);
  return found == records_.end() ? -1 : static_cast<int>(found - records_.begin());
}

int TableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const bool logical = types_[static_cast<size_t>(index.column())] == 'L';
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return logical ? QVariant()
                     : QVariant(DisplayToQString(CellText(index.row(), index.column())));
    case Qt::CheckStateRole:
      if (!logical) return {};
      return IsTrue(CellText(index.row(), index.column())) ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
      return RowAt(index.row()).deleted ? QVariant(kDeletedColor) : QVariant();
    default:
      return {};
  }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    return section < static_cast<int>(names_.size())
               ? DisplayToQString(names_[static_cast<size_t>(section)])
               : QVariant();
  }
  return QString::number(RecordOf(section));
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (!editable_ || !index.isValid()) return flags;
  const char type = types_[static_cast<size_t>(index.column())];
  if (type == 'L') return flags | Qt::ItemIsUserCheckable;
  if (type == 'M' || type == 'B' || type == 'G' || type == 'P') return flags;  // memo: no cell
  return flags | Qt::ItemIsEditable;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!editable_ || !index.isValid()) return false;
  if (role != Qt::CheckStateRole && role != Qt::EditRole) return false;
  if (pendingRow_ >= 0 && pendingRow_ != index.row() && !Post()) return false;
  const int field = index.column() + 1;
  // A line break or tab typed or pasted into a text would end lines in every report and
  // drawing that shows it; memo texts may hold them.
  if (role == Qt::EditRole && table_.FieldType(field) == 'C' &&
      HasControlCharacter(QStringToDisplay(value.toString()))) {
    if (writeRefused_) writeRefused_(ControlCharacterRefusal(table_.FieldName(field)));
    return false;
  }
  pendingRow_ = index.row();
  pending_[field] = value;
  pendingRoles_[field] = role;
  // Shown as typed until it is posted or discarded.
  pendingTexts_[field] = role == Qt::CheckStateRole
                             ? std::string(value.toInt() == Qt::Checked ? "T" : "F")
                             : QStringToDisplay(value.toString());
  emit dataChanged(index, index);
  return true;
}

bool TableModel::Post() {
  if (pendingRow_ < 0) return true;
  const int rowIndex = pendingRow_;
  const uint32_t record = records_[static_cast<size_t>(rowIndex)];
  std::string refusal;
  table_.Go(record);
  try {
    for (const auto& [field, value] : pending_) {
      if (pendingRoles_[field] == Qt::CheckStateRole) {
        table_.SetFieldBool(field, value.toInt() == Qt::Checked);
      } else {
        table_.SetFieldText(field, QStringToDisplay(value.toString()));
      }
    }
    if (!table_.ReplaceWithLock())
      refusal = Oem("Datensatz gesperrt, die Änderung wurde nicht gespeichert !");
  } catch (const std::exception& error) {
    // A value the field cannot take (no date), or an engine error writing the record (a
    // full disk): setData reaches here from Qt, which must not see it.
    refusal = error.what();
  }
  if (!refusal.empty()) {
    table_.Go(record);  // the record buffer forgets the values it refused
    if (writeRefused_) writeRefused_(refusal);
    return false;
  }
  pendingRow_ = -1;
  pending_.clear();
  pendingRoles_.clear();
  pendingTexts_.clear();
  RereadRow(rowIndex);
  return true;
}

void TableModel::Discard() {
  if (pendingRow_ < 0) return;
  const int rowIndex = pendingRow_;
  pendingRow_ = -1;
  pending_.clear();
  pendingRoles_.clear();
  pendingTexts_.clear();
  RereadRow(rowIndex);
}

void TableModel::RereadRow(int rowIndex) {
  kept_.erase(RecordOf(rowIndex));
  emit dataChanged(index(rowIndex, 0), index(rowIndex, columnCount() - 1));
}

}  // namespace vrk1::dbf
