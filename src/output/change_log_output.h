#pragma once
// The change log report through the output channel: the program title and version, the
// heading "Änderungsprotokoll" and the three text lines in the header, then the body of
// ChangeReportBody with the rules of the configured character mode.
#include "help/change_log.h"
#include "output/output_channel.h"
#include "util/outcome.h"

namespace vrk1 {

// Writes the report into "<project>.TXT" on the target (0: the user's choice or the
// configured one). The screen, asked for by number, gets no header block. indexStyle is
// the configured drawing index style. Not done when nothing was delivered.
Outcome OutputChangeLogReport(OutputChannel& channel, const ChangeLog& log, ReportTarget target,
                              int indexStyle);

}  // namespace vrk1
