#pragma once
// The body of the change log report: creation date and author, what the drawing replaces
// and is replaced by, then one block per change under a column line. The output channel
// writes the lines and draws the rules in the configured rule style.
#include <string>
#include <vector>

#include "help/change_log.h"

namespace vrk1 {

struct ChangeReportLine {
  enum class Kind { Text, DoubleRule, SingleRule };
  Kind kind = Kind::Text;
  std::string text;  // OEM; for Text only

  bool operator==(const ChangeReportLine&) const = default;
};

// The first header line of the report.
inline constexpr const char* kChangeReportHeading = "Änderungsprotokoll";  // UTF-8

// The index of change i (1-based): the number with index style 1, otherwise the letter
// "a", "b", ... .
std::string ChangeIndex(int i, int indexStyle);

std::vector<ChangeReportLine> ChangeReportBody(const ChangeLog& log, int indexStyle);

}  // namespace vrk1
