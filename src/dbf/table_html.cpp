#include "dbf/table_html.h"

#include "util/platform/file_io.h"
#include "util/platform/path_names.h"
#include "util/strings.h"
#include "util/visible_text.h"

namespace vrk1::dbf {

std::string TableAsHtml(TableBrowser& browser, const std::string& outputPath,
                        const HtmlHeading& heading) {
  const std::string name = platform::FileNameOf(browser.FileName());
  std::string page;
  const auto line = [&page](std::string_view text) {
    page += text;
    page += "\r\n";
  };
  line("<HTML>");
  line("<head><title>" + HtmlEscaped(name) + "</title></head>");
  line("<BODY BGCOLOR=\"C0C0C0\">");
  line("<P><B>" + HtmlEscaped(heading.programTitle) + "</B></P>");
  line("<P>" + HtmlEscaped(outputPath) + "</P>");
  line("<P>" + HtmlEscaped(heading.date) + " - " + HtmlEscaped(heading.time) + "</P>");
  line("<HR>");
  line("<TABLE BORDER = \"1\" WIDTH= \"100%\">");
  const int fields = browser.FieldCount();
  std::string row = "<TR>";
  for (int f = 1; f <= fields; ++f) {
    row += "<TD><CENTER>" + HtmlEscaped(browser.FieldName(f)) + "</CENTER></TD>";
  }
  line(row + "</TR>");
  const uint32_t current = browser.RecNo();
  const uint32_t count = browser.RecCount();
  for (uint32_t n = 1; n <= count; ++n) {
    browser.Go(n);
    row = "<TR>";
    for (int f = 1; f <= fields; ++f) {
      row += "<TD>" + HtmlEscaped(VisibleText(browser.FieldText(f))) + "</TD>";
    }
    line(row + "</TR>");
  }
  if (current >= 1 && current <= count) browser.Go(current);
  line("</TABLE>");
  line("</BODY>");
  line("</HTML>");
  return page;
}

int ExportHtml(TableBrowser& browser, const std::string& outputPath, const HtmlHeading& heading) {
  return platform::ReplaceFile(outputPath, TableAsHtml(browser, outputPath, heading));
}

}  // namespace vrk1::dbf
