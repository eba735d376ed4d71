#pragma once
// The change log and the drawing information: a drawing's revision block kept by the
// user. Up to 25 numbered changes (text, date, editor, description) and the drawing's
// administrative data (what it replaces and is replaced by, who drew, checked and
// approved it, with dates, and up to eight positioned texts). Texts are OEM.
//
// Holds between calls: 0 <= ChangeCount() <= kMaxEntries, every text within its length,
// 0 <= drawing.textCount <= kDrawingTexts.
#include <array>
#include <string>

namespace vrk1 {

struct ChangeEntry {
  static constexpr int kTextLength = 20;
  static constexpr int kDateLength = 10;
  static constexpr int kEditorLength = 5;
  static constexpr int kDescriptionLength = 255;  // what the entry dialog takes

  std::string text;
  std::string date;
  std::string editor;
  std::string description;

  bool operator==(const ChangeEntry&) const = default;
};

// One row of the approval block: "Bearb.", "Gepr.", "Norm" and the configured label.
struct DrawingApproval {
  static constexpr int kDateLength = 10;
  static constexpr int kNameLength = 10;

  std::string date;
  std::string name;

  bool operator==(const DrawingApproval&) const = default;
};

// A text placed on the drawing: position, height and angle, as entered.
struct DrawingText {
  static constexpr int kTextLength = 80;

  double x = 0;
  double y = 0;
  double h = 0;
  double phi = 0;
  std::string text;

  bool operator==(const DrawingText&) const = default;
};

struct DrawingInfo {
  static constexpr int kReferenceLength = 15;  // replaces, replaced by
  static constexpr int kApprovals = 4;
  static constexpr int kDrawingTexts = 8;

  std::string replaces;                               // "Ersatz für"
  std::string replacedBy;                             // "Ersetzt durch"
  std::array<DrawingApproval, kApprovals> approvals;  // row 1 is the report's author
  std::array<DrawingText, kDrawingTexts> texts;
  int DrawingTextCount = 0;  // texts in use

  bool operator==(const DrawingInfo&) const = default;
};

// The positioned texts as the drawing info dialog's grid holds them, one row per text:
// x, y, h, phi and the text, as typed (OEM).
using DrawingTextRow = std::array<std::string, 5>;
using DrawingTextRows = std::array<DrawingTextRow, DrawingInfo::kDrawingTexts>;

// Reads the rows from row 1 on: the numbers by ParseFloat, the text cut to 80 characters.
// Reading stops after a row when the next row's text, blanks removed, is empty, or after
// row 8; DrawingTextCount becomes the number of rows read, at least 1.
void TakeDrawingTexts(const DrawingTextRows& rows, DrawingInfo& drawing);

class ChangeLog {
 public:
  static constexpr int kMaxEntries = 25;

  ChangeLog() = default;

  // The state at start and after File New: no changes, no texts, nothing replaced,
  // rows 1-3 dated today, every name and the row 4 date empty.
  void Reset(const std::string& today);
  // Still as Reset left it: nothing the user entered would be lost.
  bool IsUntouched() const;

  int ChangeCount() const { return count_; }
  // Entry i, 1 <= i <= ChangeCount().
  ChangeEntry& Entry(int i) { return entries_.at(static_cast<size_t>(i - 1)); }
  const ChangeEntry& Entry(int i) const { return entries_.at(static_cast<size_t>(i - 1)); }
  // A new last entry dated today; false (nothing added) with kMaxEntries entries.
  bool AddEntry(const std::string& today);
  // Drops the last entry; nothing with none.
  void DropLastEntry();

  DrawingInfo& Drawing() { return drawing_; }
  const DrawingInfo& Drawing() const { return drawing_; }

  // Cuts every text to its length and the counts to their ranges (texts from files).
  void Bound();

  // The same changes and drawing information (the reset date aside).
  bool operator==(const ChangeLog& other) const {
    return count_ == other.count_ && entries_ == other.entries_ && drawing_ == other.drawing_;
  }

 private:
  std::array<ChangeEntry, kMaxEntries> entries_;
  int count_ = 0;  // ChangeCount
  DrawingInfo drawing_;
  std::string resetDate_;  // the date Reset put into rows 1-3
};

}  // namespace vrk1
