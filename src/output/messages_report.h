#pragma once
// The report of the remarks, warnings and errors a calculation collected, each with the
// cause and remedy of the message description file.
#include <functional>

#include "help/message_descriptions.h"
#include "output/output_channel.h"
#include "util/outcome.h"
#include "util/remarks_list.h"

namespace vrk1 {

// Writes the report on the target the user chooses (or the configured one). With no
// remarks it says so; for a material marked invalid it shows the remarks through
// showRemarks instead. Not done when nothing was delivered.
Outcome OutputMessagesReport(OutputChannel& channel, const RemarksList& remarks,
                             const MessageDescriptions& descriptions, bool materialInvalid,
                             const std::function<void()>& showRemarks);

}  // namespace vrk1
