// Work areas: blanking, appending, replacing, deleting and recalling records, packing,
// the visibility settings and the locks.
#include <algorithm>

#include "dbf/work_areas.h"

namespace vrk1::dbf {

bool WorkAreas::NeedRecordLock(WorkArea& area) const {
  const TableFile& table = *area.table_;
  if (!table.LocksActive() || table.Locks() == LockState::File) return false;
  const auto& locked = table.LockedRecords();
  return std::find(locked.begin(), locked.end(), area.recNo_) == locked.end();
}

bool WorkAreas::ClearRecord() {
  WorkArea* area = Need("ClearRecord");
  if (area == nullptr) return false;
  BlankValues(*area);
  return true;
}

bool WorkAreas::Append() {
  WorkArea* area = Need("APPEND");
  if (area == nullptr) return false;
  TableFile& table = *area->table_;
  area->layout_.Load(area->block_, area->values_);
  area->values_.deleted = false;  // a new record is always live
  const std::string kept = table.Buffer();
  table.Pack(area->values_);
  if (!table.AppendRecord()) {
    table.MutableBuffer() = kept;
    return false;
  }
  if (!ReadInto(*area, table.RecNo(), ReadMode::Fresh)) return false;
  area->bof_ = area->eof_ = false;
  for (auto& index : area->indexes_) {
    if (!index->InsertKey(*area, area->recNo_)) return false;
  }
  return true;
}

bool WorkAreas::WriteCurrent(WorkArea& area) {
  TableFile& table = *area.table_;
  area.layout_.Load(area.block_, area.values_);
  table.Pack(area.values_);
  return table.WriteRecord(area.recNo_) && ReadInto(area, area.recNo_, ReadMode::Fresh);
}

bool WorkAreas::Replace() {
  WorkArea* area = Need("REPLACE");
  if (area == nullptr) return false;
  if (area->recNo_ < 1) {
    return Fail(code::kOutOfRange, "Datenbank " + Quoted(*area) + " ist leer. [REPLACE]");
  }
  if (area->eof_) {
    return Fail(code::kOutOfRange, "Datenbank " + Quoted(*area) + " bei EOF angelangt. [REPLACE]");
  }
  if (NeedRecordLock(*area)) {
    return Fail(code::kRecordNotLocked,
                "Record #" + std::to_string(area->recNo_) + " in " + area->alias_ + " [REPLACE]");
  }
  if (!area->indexes_.empty()) {
    // The stored record's keys leave the indexes before the new values are written.
    const std::vector<uint8_t> edited(area->block_, area->block_ + area->layout_.Size());
    if (!ReadInto(*area, area->recNo_, ReadMode::Fresh)) return false;
    for (auto& index : area->indexes_) {
      if (!index->RemoveKey(*area, area->recNo_)) return false;
    }
    std::copy(edited.begin(), edited.end(), area->block_);
  }
  if (!WriteCurrent(*area)) return false;
  for (auto& index : area->indexes_) {
    if (!index->InsertKey(*area, area->recNo_)) return false;
  }
  return true;
}

bool WorkAreas::DeleteRec() {
  WorkArea* area = Need("DeleteRec");
  if (area == nullptr) return false;
  if (NeedRecordLock(*area)) {
    return Fail(code::kRecordNotLocked, area->alias_ + " Datensatz nicht gesperrt [DeleteRec]");
  }
  if (area->eof_ || area->recNo_ < 1 || area->recNo_ > area->table_->RecordCount()) return true;
  if (!area->table_->WriteDeletionFlag(area->recNo_, true)) return false;
  area->block_[block_layout::kDeleted] = 1;
  return true;
}

bool WorkAreas::RecallRec() {
  WorkArea* area = Need("RecallRec");
  if (area == nullptr) return false;
  if (area->eof_ || area->recNo_ < 1) {
    return Fail(code::kOutOfRange, area->alias_ + " at EOF [RecallRec]");
  }
  if (NeedRecordLock(*area)) {
    return Fail(code::kRecordNotLocked, area->alias_ + " Datensatz nicht gesperrt [RecallRec]");
  }
  if (area->recNo_ > area->table_->RecordCount()) return true;
  if (!area->table_->WriteDeletionFlag(area->recNo_, false)) return false;
  area->block_[block_layout::kDeleted] = 0;
  return true;
}

bool WorkAreas::Pack() {
  WorkArea* area = Need("Pack");
  if (area == nullptr || !area->table_->Pack()) return false;
  for (auto& index : area->indexes_) {
    if (!index->Rebuild(*area)) return false;
  }
  return TopOf(*area);
}

bool WorkAreas::SetIgnoreDel(bool on) {
  WorkArea* area = Need("SetIgnoreDel");
  if (area == nullptr) return false;
  const bool previous = area->ignoreDeleted_;
  area->ignoreDeleted_ = on;
  (void)SkipIn(*area, 0);
  return previous;
}

bool WorkAreas::SetFilter(RecordFilter filter) {
  WorkArea* area = Need("Set_Filter_To");
  if (area == nullptr) return false;
  area->filter_ = std::move(filter);
  return true;
}

bool WorkAreas::FLock() {
  WorkArea* area = Need("FLock");
  return area != nullptr && area->table_->FLock();
}

bool WorkAreas::ALock() {
  WorkArea* area = Need("ALock");
  return area != nullptr && area->table_->ALock();
}

bool WorkAreas::RLock() {
  WorkArea* area = Need("RLock");
  return area != nullptr && area->recNo_ > 0 && area->table_->RLock(area->recNo_);
}

bool WorkAreas::RLock(uint32_t n) {
  WorkArea* area = Need("RLock");
  return area != nullptr && n > 0 && area->table_->RLock(n);
}

bool WorkAreas::UnlockRec(int64_t n) {
  WorkArea* area = Need("UnlockRec");
  return area != nullptr && area->table_->UnlockRec(n);
}

bool WorkAreas::Unlock() {
  WorkArea* area = Need("Unlock");
  return area != nullptr && area->table_->Unlock();
}

bool WorkAreas::IsLocked() {
  WorkArea* area = Need("IsLocked");
  return area != nullptr && !NeedRecordLock(*area);
}

}  // namespace vrk1::dbf
