/*
 * Keeps the change log's entries and drawing information within their fixed slots and text
 * lengths. TakeDrawingTexts copies the dialog grid's rows into a DrawingInfo. The ChangeLog
 * members treat entries_[0..count_) as the live entries, and AddEntry and DropLastEntry clear the
 * slot they take or release. Bound brings a log read from a file back within the header's limits.
 */
#include "help/change_log.h"

#include <algorithm>

#include "util/number_format.h"

namespace vrk1 {
namespace {

void Cut(std::string& text, size_t length) {
  // Lengths are counted in chars, that is bytes of the OEM text.
  if (text.size() > length) text.resize(length);
}

bool IsBlank(const std::string& text) {
  // Only spaces count as blank, and an empty string is blank too.
  return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

void TakeDrawingTexts(const DrawingTextRows& rows, DrawingInfo& drawing) {
  int count = 0;
  // A do-while always takes row 1, even when its text is blank, so the count is at least 1.
  do {
    const DrawingTextRow& row = rows[static_cast<size_t>(count)];
    DrawingText& text = drawing.texts[static_cast<size_t>(count)];
    // Each number is read by ParseFloat as typed.
    text = {ParseFloat(row[0]), ParseFloat(row[1]), ParseFloat(row[2]), ParseFloat(row[3]), row[4]};
    Cut(text.text, DrawingText::kTextLength);
    ++count;
  } while (count < DrawingInfo::kDrawingTexts && !IsBlank(rows[static_cast<size_t>(count)][4]));
  // Slots past the count are cleared, so a comparison with a fresh log sees no stale texts.
  for (size_t i = static_cast<size_t>(count); i < drawing.texts.size(); ++i) drawing.texts[i] = {};
  drawing.DrawingTextCount = count;
}

void ChangeLog::Reset(const std::string& today) {
  entries_ = {};
  count_ = 0;
  drawing_ = {};
  // Only rows 1-3 get today's date; row 4 keeps an empty date.
  for (int row = 0; row < 3; ++row) drawing_.approvals[static_cast<size_t>(row)].date = today;
  resetDate_ = today;
}

bool ChangeLog::IsUntouched() const {
  // operator== ignores resetDate_, so only the count, entries and drawing decide the comparison.
  ChangeLog fresh;
  fresh.Reset(resetDate_);
  return *this == fresh;  // dates of a read log differ from an empty reset date
}

bool ChangeLog::AddEntry(const std::string& today) {
  if (count_ >= kMaxEntries) return false;
  // The slot is cleared before use, and the date is then cut to 10 characters.
  ChangeEntry& entry = entries_[static_cast<size_t>(count_++)];
  entry = {};
  entry.date = today;
  Cut(entry.date, ChangeEntry::kDateLength);
  return true;
}

void ChangeLog::DropLastEntry() {
  if (count_ == 0) return;
  entries_[static_cast<size_t>(--count_)] = {};
}

void ChangeLog::Bound() {
  // The count is clamped first, and all 25 slots are cut, used or not.
  count_ = std::clamp(count_, 0, kMaxEntries);
  for (ChangeEntry& entry : entries_) {
    Cut(entry.text, ChangeEntry::kTextLength);
    Cut(entry.date, ChangeEntry::kDateLength);
    Cut(entry.editor, ChangeEntry::kEditorLength);
    Cut(entry.description, ChangeEntry::kDescriptionLength);
  }
  Cut(drawing_.replaces, DrawingInfo::kReferenceLength);
  Cut(drawing_.replacedBy, DrawingInfo::kReferenceLength);
  for (DrawingApproval& approval : drawing_.approvals) {
    Cut(approval.date, DrawingApproval::kDateLength);
    Cut(approval.name, DrawingApproval::kNameLength);
  }
  drawing_.DrawingTextCount = std::clamp(drawing_.DrawingTextCount, 0, DrawingInfo::kDrawingTexts);
  for (DrawingText& text : drawing_.texts) Cut(text.text, DrawingText::kTextLength);
}

}  // namespace vrk1
