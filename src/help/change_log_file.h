#pragma once
// The change log's companion file "<project>.chg" beside the project file, which keeps
// the change log and the drawing information with the project. The project file itself
// does not carry them.
#include <optional>
#include <string>
#include <string_view>

#include "help/change_log.h"

namespace vrk1 {

// The companion of a project file: its name with the extension ".chg".
std::string ChangeLogPath(const std::string& projectPath);

std::string FormatChangeLog(const ChangeLog& log);

// Nothing when the text is no whole change log file (unknown header or line, a line out
// of order, a bad number or escape, too many entries, no end line). Texts longer than
// their fields are cut.
std::optional<ChangeLog> ParseChangeLog(std::string_view text);

}  // namespace vrk1
