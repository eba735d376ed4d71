#pragma once
// Records of the table tool as tab-separated UTF-8 lines. Inside a value, tab, line
// feed, carriage return and backslash are written as \t, \n, \r and \\.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/table_file.h"

namespace vrk1::dbf::tool {

std::string Escape(std::string_view text);
std::string Unescape(std::string_view text);
std::vector<std::string> SplitTabs(std::string_view line);

// The line of the table's current record; memo texts read from the memo file.
std::optional<std::string> FormatRecord(TableFile& table, bool withFlag);
// The same line with its '\n', added to the end of out (out unchanged on failure). A memo
// text is read a piece at a time; with flush, out is handed to it whenever a memo has
// made it large (flush empties it, or answers false when the output failed; then false).
bool AppendRecordLine(TableFile& table, bool withFlag, std::string& out,
                      const std::function<bool(std::string&)>& flush);

// Fills the table's record buffer from one line; memo texts are appended to the memo file
// unless storeMemos is false (a check of the line alone). false with *problem set when
// a value does not fit its field or the line is not valid UTF-8.
bool ParseRecord(TableFile& table, std::string_view line, std::string* problem,
                 bool storeMemos = true);

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool ValidUtf8(std::string_view text);

}  // namespace vrk1::dbf::tool
