// Closing a job: the last bytes of the report and its delivery per target.

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "output/external_programs.h"
#include "output/output_channel.h"
#include "util/code_pages.h"
#include "util/platform/directory.h"
#include "util/platform/file_io.h"
#include "util/platform/io_result.h"
#include "util/platform/program_start.h"

namespace vrk1 {

namespace {

constexpr const char* kWindowsCopy = "outwin.txt";

}  // namespace

Outcome OutputChannel::OutputClose() {
  if (!job_ || !file_.IsOpen()) {
    // A cancelled or failed report delivers nothing and leaves no half file behind.
    file_.Discard();
    return job_ ? Outcome::Failed() : job_;
  }
  const bool pagedTarget = target_ == ReportTarget::kScreen ||
                           target_ == ReportTarget::kTextPrinter ||
                           target_ == ReportTarget::kWindowsPrinter;
  if (pagedTarget && lines_ > 0 &&
      (settings_.printoutHeaderMode == kHeaderFirstPageOnly || mode_ == kModeCompact)) {
    WriteRaw("\f");
  }
  if (IsHtmlTarget()) {
    CloseHtmlTable();
    WriteRawLine("</BODY>");
    WriteRawLine("</HTML>");
  }
  if (!job_) {
    // A write of the closing lines failed: reported there, and the file is lost.
    file_.Discard();
    return job_;
  }
  if (Outcome closed = prompts_.CheckClosed(file_.Close()); !closed) {
    if (!replaceAtClose_) (void)platform::RemoveFile(fileName_);
    return closed;
  }
  prompts_.BeginWait();
  Outcome delivered = Deliver();
  prompts_.EndWait();
  return delivered;
}

Outcome OutputChannel::Deliver() {
  const std::string windowsCopy = TempFolder() + kWindowsCopy;
  switch (target_) {
    case ReportTarget::kScreen: {
      Outcome copied = CopyForWindows(windowsCopy);
      if (copied && services_.showText) services_.showText(fileName_);
      if (copied && !services_.showText) {
        copied = prompts_.Fail(Oem("Die Bildschirmausgabe braucht ein Fenster: ") + windowsCopy);
      }
      (void)platform::RemoveFile(fileName_);
      return copied;
    }
    case ReportTarget::kTextPrinter: {
      const std::string command =
          settings_
              .rawPrintCommands[std::clamp(settings_.printerPort, 1,
                                           static_cast<int>(settings_.rawPrintCommands.size())) -
                                1];
      const std::string failure = services_.rawPrint ? services_.rawPrint(command, fileName_)
                                                     : Oem("Kein Druckbefehl verfügbar");
      (void)platform::RemoveFile(fileName_);
      if (failure.empty()) return Outcome::Done();
      return prompts_.Fail(failure);
    }
    case ReportTarget::kFile:
    case ReportTarget::kDosFile: {
      Outcome copied = CopyForWindows(windowsCopy);
      if (copied && target_ == ReportTarget::kFile) {
        prompts_.InfoMessage(fileName_ + " " + "und Windows-Datei" + " " + kWindowsCopy + " " +
                             "wurden angelegt.");
      }
      return copied;
    }
    case ReportTarget::kWindowsPrinter: {
      Outcome printed = Outcome::Done();
      if (services_.printText) {
        services_.printText(fileName_);
      } else {
        printed = prompts_.Fail(Oem("Kein Drucker verfügbar"));
      }
      (void)platform::RemoveFile(fileName_);
      return printed;
    }
    case ReportTarget::kExternalText: {
      // The copy is made first, so that a program that cannot start leaves the user a
      // file to open by hand.
      Outcome copied = CopyForWindows(windowsCopy);
      return copied ? StartOn(settings_.textProgram, windowsCopy) : copied;
    }
    case ReportTarget::kTxtFile:
    case ReportTarget::kTxtNamedFile: {
      const std::string delivered = DeliveredFileName();
      ++exportCounter_;
      if (delivered == fileName_) return CopyForWindows(fileName_);
      // A project may itself be named "….txt": the sheet must never replace its own input.
      const ReportProject project = services_.project();
      if (!project.file.empty() && platform::SameFile(delivered, project.file)) {
        return prompts_.Fail(Oem("Die Textdatei würde die Projektdatei überschreiben: ") +
                             delivered);
      }
      // Every TXT file a spreadsheet reads is in the Windows code page: the copy, and the
      // report itself, whichever way the target was chosen.
      Outcome copied = CopyForWindows(delivered);
      if (!copied || target_ == ReportTarget::kTxtFile)
        return copied ? CopyForWindows(fileName_) : copied;
      // The project's sheet ("/I") is whole; the report in the run folder serves nothing
      // after it, so a failure there is said, and the sheet is no failure for it.
      if (const int code = WriteWindowsCopy(fileName_); code != kIoOk) {
        prompts_.InfoMessage(Oem("Die Arbeitskopie ") + fileName_ +
                             Oem(" konnte nicht geschrieben werden (") +
                             WriteFailureCause(code).value_or("Fehler " + std::to_string(code)) +
                             "); " + delivered + Oem(" ist vollständig geschrieben."));
      }
      return Outcome::Done();
    }
    case ReportTarget::kHtmlFile:
      if (settings_.htmlBrowser.empty()) return Outcome::Done();
      return StartOn(settings_.htmlBrowser, fileName_);
    case ReportTarget::kAsk:  // never a job's target: ChooseTarget gave it one
    case ReportTarget::kCaptionsOnly:
      break;
  }
  return Outcome::Done();
}

Outcome OutputChannel::CopyForWindows(const std::string& copyName) {
  return prompts_.CheckCreated(WriteWindowsCopy(copyName));
}

int OutputChannel::WriteWindowsCopy(const std::string& copyName) {
  const auto report = platform::ReadWholeFile(fileName_, platform::kMaxDataReadSize);
  return report ? platform::ReplaceFile(copyName, ReportForWindows(settings_.numbers, *report))
                : kIoReadError;
}

Outcome OutputChannel::StartOn(const std::string& program, const std::string& file) {
  int start = ENOENT;
  if (ProgramIsThere(program) && services_.startProgram) {
    std::vector<std::string> args = platform::CommandArguments(program);
    args.push_back(file);
    start = services_.startProgram(args);
    if (start == 0) return Outcome::Done();
  }
  return prompts_.Fail(NotStartedMessage(program, file, start));
}

std::string OutputChannel::DeliveredFileName() const {
  switch (target_) {
    case ReportTarget::kTxtFile:
      // A name the user chose is the file; otherwise the numbered copy beside the report.
      return replaceAtClose_ ? fileName_
                             : TempFolder() + "$$" + std::to_string(exportCounter_ + 1) + ".txt";
    case ReportTarget::kTxtNamedFile:
      return services_.project().name + ".txt";
    default:
      return fileName_;
  }
}

}  // namespace vrk1
