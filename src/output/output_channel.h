#pragma once
// The one output channel of the text reports. A report is written line by line in a
// 72-column layout; the channel turns it into what the target needs (a framed, paged
// listing; tab-separated text; an HTML page), counts lines and pages, writes the header
// box, and delivers the result at close (text viewer, printer, file, external program,
// browser).
//
// Owns the job state and the output file; borrows the settings and prompts, which must
// outlive it. One job at a time: OutputOpen -> (done) -> OpenOutputFile -> header, lines
// and rows -> OutputClose. A cancelled question or a failed write ends the job: later
// writes do nothing, and the file is discarded by the next open or close, which answer
// the job's outcome.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/output_file.h"
#include "output/output_layout.h"
#include "util/dates.h"
#include "util/outcome.h"
#include "util/prompts.h"
#include "util/report_target.h"
#include "util/settings.h"

namespace vrk1 {

// Header modes ("printout with header=1, header page 1 only=2").
constexpr int kHeaderEveryPage = 1;
constexpr int kHeaderFirstPageOnly = 2;

// What the shell tells the channel about the work in hand, asked for at each use.
struct ReportProject {
  std::string name;                      // project name, "" for none
  std::string folder;                    // project folder
  std::string typedName;                 // the project file as named on the command line, else ""
  std::array<std::string, 3> textLines;  // the project's description lines (OEM)
  std::string file{};                    // the project file read last; never written over
};

// What the channel needs from outside the core: the program's names, the project, and
// the deliveries that need a window or another program.
struct OutputServices {
  std::string programTitle = "VRK1";
  std::string version;
  std::string programBaseName = "vrk1";  // names the HTML file
  std::string projectExtension = "vrk";
  std::function<ReportProject()> project;
  // Shows the report in the text viewer, modal.
  std::function<void(const std::string& reportFile)> showText;
  // Prints a report file on the Windows printer (page range dialog).
  std::function<void(const std::string& reportFile)> printText;
  // Starts a program detached: 0, or the errno of a failed start.
  std::function<int(const std::vector<std::string>& args)> startProgram;
  // How many lines of the printout font the Windows printer's page holds; none or 0:
  // the configured lines per page.
  std::function<int()> printerLinesPerPage;
  // Feeds a file to a raw print command or device: 0, or a message.
  std::function<std::string(const std::string& command, const std::string& file)> rawPrint;
  std::function<LocalDateTime()> now;
};

class OutputChannel {
 public:
  OutputChannel(Settings& settings, Prompts& prompts, OutputServices services);

  OutputServices& Services() { return services_; }

  // Prepares a job on the target (0 = ask or the configured default). fileName "" means
  // the project name; a name without "." gets ".txt". The job is cancelled with the
  // target or file question, or failed (reported) when no file can be made.
  void OutputOpen(ReportTarget target, std::string fileName);
  // Opens the job's output file for writing, emptied: the job's outcome, failed (reported)
  // also when the file cannot be opened.
  Outcome OpenOutputFile();
  // Finishes the job and delivers it; not done when it was not written whole or could not
  // be delivered.
  Outcome OutputClose();
  // The job so far: done until a question was cancelled or a write failed.
  const Outcome& Job() const { return job_; }

  void OutputSetHeader(std::string_view title, std::string_view line1, std::string_view line2,
                       std::string_view line3, std::string_view line4, int32_t pageTotal);
  void OutputSetColumns(std::string_view nameHead, std::string_view head2, std::string_view head3,
                        std::string_view head4, std::string_view head5);
  void OutputSetRepeatHeader(bool repeat) { repeatHeader_ = repeat; }
  // Runs a report (which opens with target 0) on the given target without the target
  // question, as the export paths do; the configured default and question are restored.
  Outcome WithDefaultTarget(ReportTarget target, const std::function<Outcome()>& report);

  void OutputPageHeader(int pageNo, int style);
  // A line; on the TXT targets its tabs separate cells, none of which may start a formula.
  void OutputLine(std::string_view text);
  // A line that is one cell whatever it holds (catalogue and project texts): on the TXT
  // targets a tab in it is shown as "?", as in a table's cells; elsewhere OutputLine.
  void OutputCellLine(std::string_view text);
  void OutputText(std::string_view text);
  void OutputParagraph(std::string_view text);
  void OutputWrapped(std::string_view text);
  void OutputRow4(std::string_view name, std::string_view symbol, std::string_view unit,
                  std::string_view value);
  void OutputRow5(std::string_view name, std::string_view symbol, std::string_view unit,
                  std::string_view value1, std::string_view value2);
  void OutputColumnHead();
  std::string OutputRuleLine() const { return frame_.singleRule; }
  std::string OutputDoubleRule() const { return frame_.doubleRule; }
  void OutputPageEnd();
  // The end of a section of a sheet (data sheet, comparison): a page end, except where
  // pages are printed, there the next section follows on the page when it fits.
  void OutputSectionEnd();
  // The next `lines` lines are one block (a safety block, a table of a few rows), which no
  // page break may split. Before a section's header: the section goes below the last one
  // only when its head and the whole block fit there. Inside a section: a page that cannot
  // hold the block is fed first.
  void KeepTogether(int lines);
  // The lines a row of OutputRow4 or OutputRow5 takes: the row and, but in compact mode,
  // its rule.
  int RowLines() const { return mode_ == kModeCompact ? 1 : 2; }

  ReportTarget OutputTarget() const { return target_; }
  const std::string& OutputFileName() const { return fileName_; }
  // The file the user receives from the job: the output file, or for the TXT targets the
  // copy that is handed on (the numbered one in the temporary folder, the project's).
  std::string DeliveredFileName() const;
  int32_t ExportCounter() const { return exportCounter_; }
  bool IsTextTarget() const;
  bool IsTxtTarget() const {
    return target_ == ReportTarget::kTxtFile || target_ == ReportTarget::kTxtNamedFile;
  }
  bool IsHtmlTarget() const { return target_ == ReportTarget::kHtmlFile; }
  int Mode() const { return mode_; }

  // Writes bytes as they are (printer setup, form feeds); HTML lines are converted to the
  // Windows code page.
  void WriteRaw(std::string_view bytes);
  // A line of report text with the line end (used by the column report): its control
  // characters are shown as kControlSubstitute, except the tabs of the TXT targets.
  void WriteRawLine(std::string_view bytes);
  // Closes an open HTML table; opens a new one (closing an open one first).
  void CloseHtmlTable();
  void OpenHtmlTable();
  // The Windows-code-page form of a line, as the HTML page and Windows files carry it.
  std::string ForWindows(std::string_view oem) const;
  // The temporary folder with a trailing "/".
  std::string TempFolder() const;

  Prompts& Ask() { return prompts_; }
  const Settings& Config() const { return settings_; }

 private:
  // Opening (output_open.cpp).
  Outcome ChooseTarget(ReportTarget requested);
  Outcome PrepareTarget(const std::string& fileName);
  // The name the user chose for the job's file, checked.
  Outcome AskFileName(const std::string& preset, const char* extension, const char* filter);
  Outcome CheckOverwrite(const std::string& name);
  Outcome CreateTemporaryFile();
  Outcome CreateNamedFile(const std::string& name);
  // Closing (output_close.cpp).
  Outcome Deliver();
  Outcome CopyForWindows(const std::string& copyName);
  // Writes the report in the Windows code page as copyName; the I/O result code.
  int WriteWindowsCopy(const std::string& copyName);
  Outcome StartOn(const std::string& program, const std::string& file);
  void WriteContent(std::string_view bytes);

  void CountAndCheckPage();
  void PageBreak();
  // Feeds the page: the form feed of the paged targets, the line count starts again.
  void EndPage();
  // Ends a section: the page is fed only when the next section does not fit on it.
  void EndSection();
  // Starts a section below the last one on the same page, when it fits.
  bool ContinueSection(int style);
  void HeaderBox(int pageNo, bool firstPage, int style);
  void HeaderTxt();
  void HeaderHtml();
  struct BoxText {
    std::string_view content;
    int column;
  };
  // A box line: the side characters at columns 1 and 70, the texts at their columns.
  std::string BoxLine(std::initializer_list<BoxText> texts) const;
  void TakeMode();
  std::string TxtValue(std::string_view value) const;
  std::string ProjectFileText(const ReportProject& project) const;

  Settings& settings_;
  Prompts& prompts_;
  OutputServices services_;

  Outcome job_;
  ReportTarget target_ = ReportTarget::kScreen;
  int mode_ = kModeBoxDrawing;  // character mode of the job
  FrameCharacters frame_;
  int32_t lines_ = 0;                  // counted lines on the current page
  int32_t pageLength_ = 66;            // lines per page of the job's target
  bool sectionEnded_ = false;          // a section ended on the page, which is not fed yet
  int32_t pages_ = 0;                  // pages started in the job
  int headerStyle_ = 0;                // 1 header box with column heads, 0 plain box
  bool writingHeader_ = false;         // inside HeaderBox: no page breaks
  int32_t keepLines_ = 0;              // lines of the block the next section starts with
  bool repeatHeader_ = true;           // automatic page breaks repeat the header box
  bool pause_ = false;                 // ask before each page (text printer)
  std::array<std::string, 5> header_;  // title and four lines
  int32_t pageTotal_ = 0;
  std::array<std::string, 5> columns_ = {"", "Zeichen", "Einheit", "1", "2"};
  bool htmlTableOpen_ = false;
  std::string fileName_ = "$out.tmp";  // the job's output file (OEM)
  bool replaceAtClose_ = false;        // the output file is one the user keeps
  int32_t exportCounter_ = 0;          // TXT exports of the run
  OutputFile file_;
};

}  // namespace vrk1
