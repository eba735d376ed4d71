#pragma once
// The project file as a one-column sheet for the spreadsheet program, and back: the
// copy holds one project line per row in the Windows code page; a sheet the user saved
// as CSV or tab-separated text gives its first column back as project lines.
#include <string>
#include <string_view>

namespace vrk1 {

// The tab-separated copy of a project text (OEM lines): one row per line, Windows-1252,
// CR LF. A line holding a tab, CR, double quote, ";" or "," is quoted ("" for a quote), so
// that it is one cell whatever separator the sheet is read or saved with.
std::string SheetCopyOfProject(std::string_view oemProject);

// The first cell of every row of a saved sheet, as OEM lines ended by CR LF. The text
// may be Windows-1252 or UTF-8 (with or without byte order mark); the field separator is
// a tab, ";" or "," when it stands outside quotes on every row (a one-column sheet has
// none); quoted cells may hold separators, doubled quotes and line breaks.
std::string ProjectTextFromSheet(std::string_view sheet);

}  // namespace vrk1
