#pragma once
// The browser's HTML export of the open table: a heading with the program's title, the
// output path and the time of writing, then one table row of field names and one row per
// record in record-number order, deleted records included.
#include <string>

#include "dbf/table_browser.h"

namespace vrk1::dbf {

struct HtmlHeading {
  std::string programTitle;  // ANSI, as the table texts in memory
  std::string date;
  std::string time;
};

// The page as text (the memory character set, Windows-1252). The current record stays
// current. &, <, > and " in names and values are written as entities, so a value never
// breaks the page.
std::string TableAsHtml(TableBrowser& browser, const std::string& outputPath,
                        const HtmlHeading& heading);

// Writes the page to outputPath; an I/O result code (util/platform/io_result.h), 0 when written.
int ExportHtml(TableBrowser& browser, const std::string& outputPath, const HtmlHeading& heading);

}  // namespace vrk1::dbf
