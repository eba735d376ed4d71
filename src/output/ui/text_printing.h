#pragma once
// Printing a report file on the Windows printer (a QPrinter): the print dialog with the
// page range, then the chosen pages line by line in the configured printout font.
#include <QFont>
#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

namespace vrk1 {

class Prompts;
struct Settings;

// The configured printout font ("Text Font/Size/Style Printout"), also the viewer's.
QFont PrintoutFont(const Settings& settings);

// A line of a Windows-code-page report copy for the screen. The copy is a lossless image
// of the OEM report, so box-drawing bytes show as box-drawing characters, not as the
// unused Windows positions that keep them.
QString ReportTextToQString(std::string_view windowsText);

// The line spacing of the printout font as the printer sets it (the font it really uses
// on this machine, at the printer's resolution), in printer pixels.
int PrintoutLineHeight(QPrinter& printer, const Settings& settings);
// How many lines of the printout font the printer's page holds (portrait, as reports are
// printed): the printable height over PrintoutLineHeight.
int PrinterLinesPerPage(QPrinter& printer, const Settings& settings);

// Report lines (OEM) from the top of the painter's current page on the printer, at the
// printout font's spacing (PrintoutLineHeight); a page of a longer document.
void PaintReportLines(QPainter& painter, QPrinter& printer, const std::vector<std::string>& lines,
                      const Settings& settings);

// Pages from..to (1-based, inclusive) of a report (OEM bytes, CR LF lines, form feeds
// between pages) onto the printer, line by line at the printout font's line spacing; a
// page longer than the paper goes on on the next sheet. False when the printer could not
// begin.
bool PrintReportPages(QPrinter& printer, const std::string& report, int from, int to,
                      const Settings& settings);

// Reads the report file, asks for printer and page range and prints. A missing file
// shows its name + " not found !".
void PrintTextFile(QWidget* parent, const std::string& reportFile, const Settings& settings,
                   Prompts& prompts);

}  // namespace vrk1
