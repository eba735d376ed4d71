#pragma once
// A table of label, symbol, unit and a few value cells per row, written through the output
// channel on every target: a 72-character listing (each cell right-aligned in its column),
// tab-separated text (numeric cells with the spreadsheet's decimal separator) or an HTML
// table. The comparison sheet has a cell per material, the shaft check one per kind of
// stress.
//
// Borrows the channel, whose job must be open and writing while the table is written.
#include <string>
#include <vector>

#include "output/output_channel.h"

namespace vrk1 {

struct TableRow {
  std::string label;  // OEM, like the other texts
  std::string symbol;
  std::string unit;
  std::vector<std::string> cells;
  bool numeric = false;  // the cells are numbers
};

class ValueTable {
 public:
  // The listing's column widths; label, symbol and unit are cut to theirs, each cell to one
  // character less than its column, so neighbouring cells never touch.
  struct Layout {
    int label, symbol, unit, cell;
  };

  ValueTable(OutputChannel& channel, Layout layout);
  void Begin(const TableRow& head);  // the head row between double rules
  void Row(const TableRow& row);
  void End();

 private:
  static std::vector<std::string> Texts(const TableRow& row);
  std::string Joined(const TableRow& row) const;
  std::string Listing(const TableRow& row) const;

  OutputChannel& channel_;
  const NumberSettings& numbers_;
  Layout layout_;
};

}  // namespace vrk1
