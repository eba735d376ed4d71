#pragma once
// A small column list on top of the output channel (the material list, table exports):
// a heading row made at creation, one row per AddRow, a closing rule or table end at
// Finish. Columns in use end at the first column of width 0; its heading and all later
// columns are never written.
//
// Borrows the channel, whose job must be open and writing for the report's lifetime.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/output_channel.h"

namespace vrk1 {

class ColumnReport {
 public:
  static constexpr size_t kMaxColumns = 7;
  static constexpr size_t kHeadingLength = 60;

  struct Column {
    std::string heading;
    int32_t width = 0;
  };

  // Writes the heading at once.
  ColumnReport(OutputChannel& channel, std::vector<Column> columns);

  // Whether a single rule follows each row (default on).
  void SetRuleAfterRows(bool rule) { ruleAfterRows_ = rule; }
  // Values beyond the columns in use are ignored.
  void AddRow(std::span<const std::string_view> values);
  void AddRow(const std::vector<std::string>& values);
  void Finish();

 private:
  // The texts cut or padded to their columns' widths, as one listing line.
  void WriteFixedWidth(std::span<const std::string_view> texts);

  OutputChannel& channel_;
  std::vector<Column> columns_;  // the columns in use
  bool ruleAfterRows_ = true;
  std::string line_;  // the row being written; keeps its capacity from row to row
};

}  // namespace vrk1
