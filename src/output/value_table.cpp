#include "output/value_table.h"

#include "output/output_layout.h"
#include "util/strings.h"
#include "util/visible_text.h"

namespace vrk1 {

ValueTable::ValueTable(OutputChannel& channel, Layout layout)
    : channel_(channel), numbers_(channel.Config().numbers), layout_(layout) {}

void ValueTable::Begin(const TableRow& head) {
  if (channel_.IsHtmlTarget()) {
    channel_.OpenHtmlTable();
    std::string line = "<TR>";
    for (const std::string& text : Texts(head)) {
      line += "<TD><CENTER>" + HtmlEscaped(text) + "</CENTER></TD>";
    }
    channel_.WriteRawLine(line + "</TR>");
  } else if (channel_.IsTxtTarget()) {
    channel_.WriteRawLine(Joined(head));
  } else {
    channel_.OutputLine(channel_.OutputDoubleRule());
    channel_.OutputLine(Listing(head));
    channel_.OutputLine(channel_.OutputDoubleRule());
  }
}

void ValueTable::Row(const TableRow& row) {
  if (channel_.IsHtmlTarget()) {
    std::string line = "<TR><TD>" + HtmlEscaped(row.label) + "</TD><TD>" + HtmlEscaped(row.symbol) +
                       "</TD><TD>" + HtmlEscaped(row.unit) + "</TD>";
    for (const std::string& cell : row.cells) {
      line += "<TD><DIV ALIGN=RIGHT>" + HtmlEscaped(Trim(cell)) + "</DIV></TD>";
    }
    channel_.WriteRawLine(line + "</TR>");
  } else if (channel_.IsTxtTarget()) {
    channel_.WriteRawLine(Joined(row));
  } else {
    channel_.OutputLine(Listing(row));
    if (channel_.Mode() != kModeCompact) channel_.OutputLine(channel_.OutputRuleLine());
  }
}

void ValueTable::End() {
  if (channel_.IsHtmlTarget()) channel_.CloseHtmlTable();
}

std::vector<std::string> ValueTable::Texts(const TableRow& row) {
  std::vector<std::string> texts = {row.label, row.symbol, row.unit};
  for (const std::string& cell : row.cells) texts.push_back(Trim(cell));
  return texts;
}

std::string ValueTable::Joined(const TableRow& row) const {
  // A tab inside a text would shift the columns after it, and a text that starts like a
  // formula would be one in the spreadsheet.
  std::string line =
      SheetCell(row.label) + "\t" + SheetCell(row.symbol) + "\t" + SheetCell(row.unit);
  for (const std::string& cell : row.cells) {
    line += "\t" + SheetCell(row.numeric ? SpreadsheetNumber(numbers_, Trim(cell)) : Trim(cell));
  }
  return line;
}

std::string ValueTable::Listing(const TableRow& row) const {
  std::string line = PadRight(row.label, layout_.label) + PadRight(row.symbol, layout_.symbol) +
                     PadRight(row.unit, layout_.unit);
  for (const std::string& cell : row.cells) {
    line += PadLeft(LeftStr(Trim(cell), layout_.cell - 1), layout_.cell);
  }
  return line;
}

}  // namespace vrk1
