#pragma once
// Reporting the remarks list to the user: a note that there are none, or a choice of
// the remarks, each opening its cause and remedy in the message dialog.
#include <functional>

#include "help/message_descriptions.h"
#include "util/outcome.h"

namespace vrk1 {

class Prompts;
class RemarksList;
struct PromptState;

// The message dialog: shows a description and lets the user edit and save it. Provided
// by the window layer.
using DescriptionDialog = std::function<void(const RemarkDescription& description)>;

inline constexpr int kHelpRemarkChoice = 1210;
inline constexpr int kHelpRemarkDialog = 1970;

// Opens remark i (1-based): the file must be readable (else reported, failed); a remark
// without description gets the box "Meldung" saying so; otherwise the dialog.
Outcome ShowRemarkDescription(const RemarksList& remarks, int i,
                              const MessageDescriptions& descriptions, Prompts& prompts,
                              const DescriptionDialog& dialog);

// The whole report. noGui: the command line holds "/NOGUI", nothing is shown. helpLevel
// is the configured "Hilfegrad": below 2 the choice starts on "Weiter/zurück...".
void ReportRemarks(const RemarksList& remarks, const MessageDescriptions& descriptions,
                   Prompts& prompts, PromptState& flags, int helpLevel, bool noGui,
                   const DescriptionDialog& dialog);

}  // namespace vrk1
