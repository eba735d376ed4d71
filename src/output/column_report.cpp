#include "output/column_report.h"

#include <utility>

#include "util/strings.h"
#include "util/visible_text.h"

namespace vrk1 {

ColumnReport::ColumnReport(OutputChannel& channel, std::vector<Column> columns)
    : channel_(channel) {
  for (Column& column : columns) {
    if (column.width == 0 || columns_.size() == kMaxColumns) break;
    column.heading = LeftStr(column.heading, kHeadingLength);
    columns_.push_back(std::move(column));
  }
  std::vector<std::string_view> headings;
  for (const Column& column : columns_) headings.push_back(column.heading);
  if (channel_.OutputTarget() == ReportTarget::kTxtFile) {
    std::string line;
    for (size_t i = 0; i < headings.size(); ++i) (line += (i ? "\t" : "")) += headings[i];
    channel_.WriteRawLine(line);
  } else if (channel_.IsHtmlTarget()) {
    channel_.WriteRawLine("<TABLE BORDER = \"1\" WIDTH= \"100%\">");
    std::string row = "<TR>";
    for (const std::string_view heading : headings) {
      row += "<TD><CENTER>" + HtmlEscaped(heading) + "</CENTER></TD>";
    }
    channel_.WriteRawLine(row + "</TR>");
  } else {
    channel_.OutputLine(channel_.OutputDoubleRule());
    WriteFixedWidth(headings);
    channel_.OutputLine(channel_.OutputDoubleRule());
  }
}

void ColumnReport::WriteFixedWidth(std::span<const std::string_view> texts) {
  std::string rest;
  for (size_t i = 1; i < columns_.size(); ++i) {
    rest += PadRight(i < texts.size() ? texts[i] : "", columns_[i].width);
  }
  channel_.OutputText(PadRight(texts.empty() ? "" : texts[0], columns_.front().width));
  channel_.WriteRawLine(rest + " ");
}

void ColumnReport::AddRow(const std::vector<std::string>& values) {
  const std::vector<std::string_view> views(values.begin(), values.end());
  AddRow(views);
}

void ColumnReport::AddRow(std::span<const std::string_view> values) {
  if (columns_.empty()) return;
  const size_t used = std::min(values.size(), columns_.size());
  if (channel_.OutputTarget() == ReportTarget::kTxtFile) {
    line_.clear();
    // A tab inside a value would shift the columns after it.
    for (size_t i = 0; i < used; ++i) (line_ += (i ? "\t" : "")) += SheetCell(values[i]);
    channel_.WriteRawLine(line_);
  } else if (channel_.IsHtmlTarget()) {
    std::string row = "<TR><TD>" + HtmlEscaped(used ? values[0] : "") + "</TD>";
    for (size_t i = 1; i < used; ++i) {
      row += "<TD><DIV ALIGN=RIGHT>" + HtmlEscaped(values[i]) + "</DIV></TD>";
    }
    channel_.WriteRawLine(row + "</TR>");
  } else {
    WriteFixedWidth(values);
    if (ruleAfterRows_) channel_.OutputLine(channel_.OutputRuleLine());
  }
}

void ColumnReport::Finish() {
  if (!ruleAfterRows_) channel_.OutputLine(channel_.OutputRuleLine());
  if (channel_.IsHtmlTarget()) channel_.WriteRawLine("</TABLE>");
}

}  // namespace vrk1
