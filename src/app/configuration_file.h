#pragma once
// The configuration file vrk1.cfg: label and value lines in a fixed order, CR LF ended,
// texts in the OEM set. Reading is positional (labels are for the human reader) and
// accepts files that end early at the marked points: the settings after such an end
// keep their defaults. Writing always writes the whole file.
#include <string>
#include <string_view>

#include "util/settings.h"

namespace vrk1 {

// Reads the configuration text into settings. Values that fail their check take their
// defaults; a text that ends between two places where it may end keeps the settings as
// they were at the earlier place. currentFolder fills an empty data folder.
void ParseConfiguration(std::string_view text, Settings& settings,
                        const std::string& currentFolder);

// The configuration text of settings, with "." as decimal mark whatever the setting.
std::string FormatConfiguration(const Settings& settings);

}  // namespace vrk1
