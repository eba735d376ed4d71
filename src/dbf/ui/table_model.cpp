#include "dbf/ui/table_model.h"

#include "util/code_pages.h"
#include "util/ui/display_text.h"

namespace vrk1::dbf {

namespace {

bool IsTrue(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[first])));
  return c == 'T' || c == 'Y' || c == 'J';
}

}  // namespace

TableModel::TableModel(TableBrowser& table, QObject* parent)
    : BrowserGridModel(parent), table_(table) {}

TableModel::Row TableModel::ReadRow() {
  Row row;
  row.record = table_.RecNo();
  row.deleted = table_.Deleted();
  for (int f = 1; f <= static_cast<int>(names_.size()); ++f)
    row.texts.push_back(table_.FieldText(f));
  return row;
}

void TableModel::Reload() {
  beginResetModel();
  pendingRow_ = -1;
  pending_.clear();
  pendingRoles_.clear();
  names_.clear();
  types_.clear();
  rows_.clear();
  if (table_.IsOpen()) {
    for (int f = 1; f <= table_.FieldCount(); ++f) {
      names_.push_back(table_.FieldName(f));
      types_.push_back(table_.FieldType(f));
    }
    const uint32_t current = table_.RecNo();
    for (table_.GoTop(); !table_.Eof(); table_.Skip(1)) rows_.push_back(ReadRow());
    if (current >= 1 && current <= table_.RecCount()) table_.Go(current);
  }
  endResetModel();
}

uint32_t TableModel::RecordOf(int row) const {
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)].record
                                                          : 0;
}

int TableModel::RowOf(uint32_t record) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].record == record) return static_cast<int>(i);
  }
  return -1;
}

int TableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Row& row = rows_[static_cast<size_t>(index.row())];
  const auto column = static_cast<size_t>(index.column());
  const bool logical = types_[column] == 'L';
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return logical ? QVariant() : QVariant(DisplayToQString(row.texts[column]));
    case Qt::CheckStateRole:
      if (!logical) return {};
      return IsTrue(row.texts[column]) ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
      return row.deleted ? QVariant(kDeletedColor) : QVariant();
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
  Row& row = rows_[static_cast<size_t>(index.row())];
  const int field = index.column() + 1;
  pendingRow_ = index.row();
  pending_[field] = value;
  pendingRoles_[field] = role;
  // Shown as typed until it is posted or discarded.
  if (role == Qt::CheckStateRole) {
    row.texts[static_cast<size_t>(index.column())] = value.toInt() == Qt::Checked ? "T" : "F";
  } else {
    row.texts[static_cast<size_t>(index.column())] = QStringToDisplay(value.toString());
  }
  emit dataChanged(index, index);
  return true;
}

bool TableModel::Post() {
  if (pendingRow_ < 0) return true;
  const int rowIndex = pendingRow_;
  const uint32_t record = rows_[static_cast<size_t>(rowIndex)].record;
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
  } catch (const EDatasetError& error) {
    refusal = error.what();  // a value the field cannot take, e.g. no date
  }
  if (!refusal.empty()) {
    table_.Go(record);  // the record buffer forgets the values it refused
    if (writeRefused_) writeRefused_(refusal);
    return false;
  }
  pendingRow_ = -1;
  pending_.clear();
  pendingRoles_.clear();
  RereadRow(rowIndex);
  return true;
}

void TableModel::Discard() {
  if (pendingRow_ < 0) return;
  const int rowIndex = pendingRow_;
  pendingRow_ = -1;
  pending_.clear();
  pendingRoles_.clear();
  RereadRow(rowIndex);
}

void TableModel::RereadRow(int rowIndex) {
  Row& row = rows_[static_cast<size_t>(rowIndex)];
  table_.Go(row.record);
  row = ReadRow();
  emit dataChanged(index(rowIndex, 0), index(rowIndex, columnCount() - 1));
}

}  // namespace vrk1::dbf
