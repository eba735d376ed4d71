#pragma once
// Reads one table's catalogue source: a UTF-8 text file of tab-separated lines whose
// first line names the table's fields in order, followed by QUELLE where the layout says
// the rows name their origin. Every value must fit its field as it stands, so a source
// error is reported instead of a value cut or rounded in silence.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "dbf/record_codec.h"
#include "material/tools/catalogue_layout.h"

namespace vrk1::catalogue {

// What is wrong with a source, with the file and line it was found on.
struct SourceError {
  std::string message;
};

// Rows hold texts in the ANSI set (Windows-1252), the memory set of the table engine;
// origins the QUELLE value of each row, where the layout names them.
struct SourceRows {
  std::vector<dbf::RecordValues> rows;
  std::vector<std::string> origins;
  std::optional<SourceError> error;
};

SourceRows ReadSource(const std::string& path, const TableLayout& layout);

// The same for a source already open; path only names it in the messages.
SourceRows ParseSource(std::istream& in, const std::string& path, const TableLayout& layout);

}  // namespace vrk1::catalogue
