#pragma once
// Where a text report goes. The numbers are those of the configuration ("Text Device") and
// of the "Ausgabe auf .." choice; a switch over the targets names each one, so that a new
// target cannot be forgotten where the channel opens, fills and closes a job.
#include <optional>

namespace vrk1 {

enum class ReportTarget {
  kAsk = 0,  // ask, or the configured default
  kScreen = 1,
  kTextPrinter = 2,
  kFile = 3,
  kWindowsPrinter = 4,
  kExternalText = 5,
  kTxtFile = 6,
  kHtmlFile = 7,
  kDosFile = 8,
  kTxtNamedFile = 9,
  kCaptionsOnly = 90,  // set up the captions, open nothing
};

constexpr int ReportTargetNumber(ReportTarget target) {
  return static_cast<int>(target);
}

// The target a job can run on of a configured or chosen number 1 … 9; nothing for any
// other number.
constexpr std::optional<ReportTarget> ReportTargetFromNumber(int number) {
  if (number < ReportTargetNumber(ReportTarget::kScreen) ||
      number > ReportTargetNumber(ReportTarget::kTxtNamedFile)) {
    return std::nullopt;
  }
  return static_cast<ReportTarget>(number);
}

}  // namespace vrk1
