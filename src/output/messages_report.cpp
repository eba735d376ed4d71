#include "output/messages_report.h"

#include "util/strings.h"

namespace vrk1 {

namespace {

constexpr int kMessageColumnLength = 37;  // the message and its TAB in the TXT line

}  // namespace

Outcome OutputMessagesReport(OutputChannel& channel, const RemarksList& remarks,
                             const MessageDescriptions& descriptions, bool materialInvalid,
                             const std::function<void()>& showRemarks) {
  if (remarks.Count() == 0) {
    channel.Ask().InfoMessage("Berechnung erfolgreich ohne Fehlermeldungen");
    return Outcome::Cancelled();
  }
  if (materialInvalid) {
    if (showRemarks) showRemarks();
    return Outcome::Cancelled();
  }
  const OutputServices& services = channel.Services();
  const ReportProject project = services.project();
  channel.OutputSetHeader(services.programTitle + " V" + services.version, "Error Messages",
                          project.textLines[0], project.textLines[1], project.textLines[2], 1);
  channel.OutputOpen(ReportTarget::kAsk, project.name + ".txt");
  if (Outcome opened = channel.OpenOutputFile(); !opened) return opened;
  channel.OutputPageHeader(0, 0);
  channel.OutputLine("");
  channel.OutputLine("BEMERKUNGEN, WARNUNGEN, FEHLERMELDUNGEN");
  const bool textTarget = channel.IsTextTarget();
  if (textTarget) {
    channel.OutputLine(channel.OutputDoubleRule());
    channel.OutputLine("");
    channel.OutputLine(channel.OutputRuleLine());
  }
  for (int i = 1; i <= remarks.Count(); ++i) {
    const std::string& message = remarks.At(i);
    const MessageDescriptions::Lookup found = descriptions.Find(message);
    const bool described = found.status == MessageDescriptions::Status::Found;
    const std::string cause = described ? found.description.cause : kNoDescription;
    const std::string remedy = described ? found.description.remedy : "";
    if (channel.IsTxtTarget()) {
      channel.OutputLine(LeftStr(message + "\t", kMessageColumnLength) + cause + "\t" + remedy);
      continue;
    }
    channel.OutputParagraph(message);
    channel.OutputWrapped(cause);
    channel.OutputWrapped(remedy);
    if (textTarget && channel.Mode() != kModeCompact) channel.OutputLine(channel.OutputRuleLine());
    if (channel.IsHtmlTarget()) {
      channel.CloseHtmlTable();
      channel.OutputLine("");
      channel.OpenHtmlTable();
    }
  }
  channel.OutputPageEnd();
  return channel.OutputClose();
}

}  // namespace vrk1
