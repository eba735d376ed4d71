// Opening a job: the target, the output file's name, the questions before writing.
#include <algorithm>

#include "output/output_channel.h"
#include "util/code_pages.h"
#include "util/platform/directory.h"
#include "util/platform/file_io.h"
#include "util/platform/file_status.h"
#include "util/platform/io_result.h"

namespace vrk1 {

namespace {

constexpr std::array<const char*, 7> kTargetCaptions = {
    "Bildschirm",
    "Textdrucker",
    "Datei",
    "Windows-Drucker",
    "externes Textprogramm",
    "TXT File (Excel, QPRO ...)",
    "HTML File (Netscape, Internet Explorer ...)"};
constexpr int kOfferedTargets = 7;
constexpr int kTemporaryNames = 10;  // $OUT1.TMP .. $OUT10.TMP
constexpr const char* kPrinterSetupFile = "TEXT.HXP";

// Whether a file can be made under the name's folder: a scratch file is created beside
// it and removed, so an existing file keeps its content until the report replaces it.
bool NameIsUsable(const std::string& oemName) {
  if (platform::FileNameOf(oemName).empty() || platform::IsFolder(oemName)) return false;
  return platform::CanCreateBeside(oemName);
}

}  // namespace

void OutputChannel::OutputOpen(ReportTarget requested, std::string fileName) {
  file_.Discard();
  job_ = Outcome::Done();
  TakeMode();
  htmlTableOpen_ = false;
  const ReportProject project = services_.project();
  if (fileName.empty()) fileName = project.name;
  if (!platform::FileNameHasDot(fileName)) fileName += ".txt";
  if (requested == ReportTarget::kCaptionsOnly) {
    for (int i = 0; i < kOfferedTargets; ++i) prompts_.Options().Set(i + 1, kTargetCaptions[i]);
    return;
  }
  job_ = ChooseTarget(requested);
  if (job_) job_ = PrepareTarget(fileName);
}

Outcome OutputChannel::ChooseTarget(ReportTarget requested) {
  // A configured number that names no target shows the report on the screen.
  target_ = ReportTargetFromNumber(settings_.textDevice).value_or(ReportTarget::kScreen);
  if (requested != ReportTarget::kAsk) {
    target_ = requested;
  } else if (settings_.askTextDevice) {
    for (int i = 0; i < kOfferedTargets; ++i) prompts_.Options().Set(i + 1, kTargetCaptions[i]);
    const int configured = ReportTargetNumber(target_);
    int choice = configured <= kOfferedTargets ? configured : 1;
    if (Outcome asked = prompts_.AskChoice("Ausgabe auf ..", kOfferedTargets, choice); !asked) {
      return asked;
    }
    target_ = ReportTargetFromNumber(choice).value_or(ReportTarget::kScreen);
  }
  return Outcome::Done();
}

Outcome OutputChannel::PrepareTarget(const std::string& fileName) {
  pause_ = false;
  replaceAtClose_ = false;
  sectionEnded_ = false;
  pageLength_ = settings_.linesPerPage;
  keepLines_ = 0;
  const bool printed = target_ == ReportTarget::kWindowsPrinter || target_ == ReportTarget::kScreen;
  if (printed && services_.printerLinesPerPage) {
    // The page the report is printed on, in the font the printer really sets it in: the
    // printer's own job, and the screen's, which its viewer prints (a page the configured
    // count makes longer than the sheet would spill a few lines onto a sheet of its own).
    if (const int lines = services_.printerLinesPerPage(); lines > 0) {
      pageLength_ = target_ == ReportTarget::kScreen ? std::min(pageLength_, lines) : lines;
    }
  }
  lines_ = 0;
  pages_ = 0;
  switch (target_) {
    case ReportTarget::kTextPrinter: {
      const YesNoCancelAnswer pause = prompts_.AskYesNoCancel("Pause nach jeder Seite ?");
      if (pause == YesNoCancelAnswer::Cancel) return Outcome::Cancelled();
      pause_ = pause == YesNoCancelAnswer::Yes;
      // The report is gathered in a file and fed to the port's print command at close.
      return CreateNamedFile(TempFolder() + "LPT" + std::to_string(settings_.printerPort) + ".TMP");
    }
    case ReportTarget::kFile:
      replaceAtClose_ = true;
      return AskFileName(fileName, "txt", "Textdatei (*.txt)");
    case ReportTarget::kTxtFile:
    case ReportTarget::kTxtNamedFile:
      if (settings_.askTextDevice) {
        replaceAtClose_ = true;
        return AskFileName(fileName, "txt", "Textdatei (*.txt)");
      }
      fileName_ = TempFolder() + "$$$" + std::to_string(exportCounter_ + 1) + ".txt";
      return Outcome::Done();
    case ReportTarget::kHtmlFile:
      if (!settings_.htmlBrowser.empty()) {
        fileName_ = TempFolder() + services_.programBaseName + ".htm";
        return CheckOverwrite(fileName_);
      }
      replaceAtClose_ = true;
      return AskFileName(fileName, "htm", "HTML (*.htm)");
    case ReportTarget::kDosFile:
      return CreateNamedFile(TempFolder() + "OUTDOS.TXT");
    case ReportTarget::kScreen:
    case ReportTarget::kWindowsPrinter:
    case ReportTarget::kExternalText:
    case ReportTarget::kAsk:  // never a job's target: ChooseTarget gave it one
    case ReportTarget::kCaptionsOnly:
      break;
  }
  // Gathered in a file of its own, which the close delivers.
  return CreateTemporaryFile();
}

Outcome OutputChannel::AskFileName(const std::string& preset, const char* extension,
                                   const char* filter) {
  const ReportProject project = services_.project();
  FileDialogRequest request;
  request.caption = "Speichern unter";
  request.folder = project.folder;
  request.filter = filter;
  request.name = platform::FileNameOf(platform::WithExtension(preset, extension));
  const std::optional<std::string> chosen = prompts_.AskSaveFile(request);
  if (!chosen) return Outcome::Cancelled();
  if (Outcome usable = CheckOverwrite(*chosen); !usable) return usable;
  fileName_ = *chosen;
  return Outcome::Done();
}

Outcome OutputChannel::CheckOverwrite(const std::string& name) {
  if (platform::FileExists(name) && name.find("aktuell") == std::string::npos &&
      prompts_.AskYesNoCancel(name + " existiert bereits.   " + Oem("Überschreiben") + " ?") !=
          YesNoCancelAnswer::Yes) {
    return Outcome::Cancelled();
  }
  if (!NameIsUsable(name)) return prompts_.Fail(Oem("Ungültiger Dateiname \"") + name + "\" !");
  return Outcome::Done();
}

Outcome OutputChannel::CreateNamedFile(const std::string& name) {
  if (Outcome created = prompts_.CheckCreated(CreateEmptyFile(name)); !created) return created;
  fileName_ = name;
  return Outcome::Done();
}

Outcome OutputChannel::CreateTemporaryFile() {
  int code = kIoOk;
  for (int i = 1; i <= kTemporaryNames; ++i) {
    const std::string name = TempFolder() + "$OUT" + std::to_string(i) + ".TMP";
    code = CreateEmptyFile(name);
    if (code == kIoOk) {
      fileName_ = name;
      return Outcome::Done();
    }
  }
  return prompts_.CheckCreated(code);
}

Outcome OutputChannel::OpenOutputFile() {
  if (!job_) return job_;
  if (Outcome opened = prompts_.CheckCreated(file_.Open(fileName_, replaceAtClose_)); !opened) {
    job_ = opened;
    return job_;
  }
  htmlTableOpen_ = false;
  if (target_ == ReportTarget::kTextPrinter) {
    // The printer's set-up sequence goes ahead of the report.
    if (auto setup = platform::ReadWholeFile(kPrinterSetupFile)) WriteRaw(*setup);
  }
  return job_;
}

}  // namespace vrk1
