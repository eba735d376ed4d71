#include "output/change_log_output.h"

#include "help/change_log_report.h"
#include "util/code_pages.h"

namespace vrk1 {

Outcome OutputChangeLogReport(OutputChannel& channel, const ChangeLog& log, ReportTarget target,
                              int indexStyle) {
  const OutputServices& services = channel.Services();
  const ReportProject project = services.project();
  channel.OutputSetHeader(services.programTitle + " V" + services.version,
                          Oem(kChangeReportHeading), project.textLines[0], project.textLines[1],
                          project.textLines[2], 0);
  channel.OutputOpen(target, project.name + ".TXT");
  if (Outcome opened = channel.OpenOutputFile(); !opened) return opened;
  if (target != ReportTarget::kScreen) channel.OutputPageHeader(0, 0);
  for (const ChangeReportLine& line : ChangeReportBody(log, indexStyle)) {
    switch (line.kind) {
      case ChangeReportLine::Kind::Text:
        channel.OutputLine(line.text);
        break;
      case ChangeReportLine::Kind::DoubleRule:
        channel.OutputLine(channel.OutputDoubleRule());
        break;
      case ChangeReportLine::Kind::SingleRule:
        channel.OutputLine(channel.OutputRuleLine());
        break;
    }
  }
  return channel.OutputClose();
}

}  // namespace vrk1
