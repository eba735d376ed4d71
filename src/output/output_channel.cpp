#include "output/output_channel.h"

#include <algorithm>
#include <utility>

#include "output/external_programs.h"
#include "util/platform/program_start.h"
#include "util/scope_exit.h"
#include "util/strings.h"
#include "util/visible_text.h"

namespace vrk1 {

namespace {

constexpr std::string_view kMargin = "       ";  // the left margin of every listing line
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFormFeed = "\f";
constexpr std::string_view kFormFeedLine = "\f\r\n";
constexpr int kHeaderTextLength = 65;
constexpr int kNameHeadLength = 30;
constexpr int kHeadLength = 10;

// Columns of the 72-column layout.
constexpr int kSideColumn = 1;
constexpr int kRightSideColumn = 70;
constexpr int kTextColumn = 6;
constexpr int kDateColumn = 53;
constexpr int kTimeColumn = 64;
constexpr int kPageOfColumn = 60;
constexpr int kPageColumn = 64;
constexpr int kSymbolColumn = 35;
constexpr int kUnitColumn = 44;
constexpr int kValue1Column = 51;
constexpr int kValue2Column = 62;
constexpr int kValueColumn = 56;

std::string Cut(std::string_view text, size_t length) {
  return std::string(text.substr(0, length));
}

}  // namespace

OutputChannel::OutputChannel(Settings& settings, Prompts& prompts, OutputServices services)
    : settings_(settings), prompts_(prompts), services_(std::move(services)) {
  if (!services_.now) services_.now = [] { return LocalNow(); };
  if (!services_.project) services_.project = [] { return ReportProject{}; };
  if (!services_.startProgram) services_.startProgram = platform::StartDetached;
  if (!services_.rawPrint) services_.rawPrint = RawPrint;
  TakeMode();
}

void OutputChannel::TakeMode() {
  mode_ = settings_.ruleStyle;
  frame_ = FrameFor(mode_);
}

bool OutputChannel::IsTextTarget() const {
  return !IsTxtTarget() && !IsHtmlTarget();
}

std::string OutputChannel::TempFolder() const {
  // The fixed report names ($OUT1.TMP ...) belong to this program alone.
  std::string folder = settings_.runFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string OutputChannel::ForWindows(std::string_view oem) const {
  return LineForWindows(settings_.numbers, oem);
}

void OutputChannel::OutputSetHeader(std::string_view title, std::string_view line1,
                                    std::string_view line2, std::string_view line3,
                                    std::string_view line4, int32_t pageTotal) {
  header_ = {Cut(title, kHeaderTextLength), Cut(line1, kHeaderTextLength),
             Cut(line2, kHeaderTextLength), Cut(line3, kHeaderTextLength),
             Cut(line4, kHeaderTextLength)};
  if (header_[0].empty()) header_[0] = services_.programTitle + "  V" + services_.version;
  pageTotal_ = pageTotal;
  pages_ = 0;
  lines_ = 0;
}

void OutputChannel::OutputSetColumns(std::string_view nameHead, std::string_view head2,
                                     std::string_view head3, std::string_view head4,
                                     std::string_view head5) {
  columns_ = {Cut(nameHead, kNameHeadLength), Cut(head2, kHeadLength), Cut(head3, kHeadLength),
              Cut(head4, kHeadLength), Cut(head5, kHeadLength)};
}

Outcome OutputChannel::WithDefaultTarget(ReportTarget target,
                                         const std::function<Outcome()>& report) {
  // Restored also when an engine error ends the report half-way.
  const ScopeExit restore([this, device = settings_.textDevice, ask = settings_.askTextDevice] {
    settings_.textDevice = device;
    settings_.askTextDevice = ask;
  });
  settings_.textDevice = ReportTargetNumber(target);
  settings_.askTextDevice = false;
  return report();
}

// --- Physical writes ---------------------------------------------------------------

void OutputChannel::WriteRaw(std::string_view bytes) {
  const int code = IsHtmlTarget() ? file_.Write(ForWindows(bytes)) : file_.Write(bytes);
  // The first failure is reported once; the report goes on but is lost.
  if (code != 0 && job_) job_ = prompts_.CheckLineWritten(code);
}

void OutputChannel::WriteRawLine(std::string_view bytes) {
  WriteContent(bytes);
  WriteRaw(kLineEnd);
}

void OutputChannel::WriteContent(std::string_view bytes) {
  // A control character in a report text would end its line or page, or the file for a
  // reader that stops at EOF; the TXT targets keep the tabs between their columns.
  if (!HasControlCharacter(bytes)) return WriteRaw(bytes);
  std::string visible(bytes);
  for (char& c : visible) {
    if (IsControlCharacter(c) && !(c == '\t' && IsTxtTarget())) c = kControlSubstitute;
  }
  WriteRaw(visible);
}

// --- Lines and pages -----------------------------------------------------------------

void OutputChannel::CountAndCheckPage() {
  ++lines_;
  // A header box taller than the page must not break itself (endless recursion).
  if (lines_ >= pageLength_ && !writingHeader_) PageBreak();
}

void OutputChannel::PageBreak() {
  if (settings_.printoutHeaderMode == kHeaderFirstPageOnly) {
    WriteRaw(kFormFeedLine);
    lines_ = 0;
  } else if (repeatHeader_) {
    EndPage();
    const bool nested = writingHeader_;
    writingHeader_ = true;
    OutputPageHeader(0, headerStyle_);
    OutputLine("");
    writingHeader_ = nested;
  } else {
    EndPage();
  }
}

void OutputChannel::OutputLine(std::string_view text) {
  const bool rule = text == frame_.singleRule || text == frame_.doubleRule;
  if (IsTxtTarget()) {
    // The report's own tabs separate its cells; no cell may start a formula.
    if (!rule && text != kDroppedLine) WriteRawLine(SheetLine(text));
    return;
  }
  if (IsHtmlTarget()) {
    CloseHtmlTable();
    ++lines_;
    if (!rule && text != kDroppedLine) WriteRawLine("<br>" + HtmlEscaped(text));
    return;
  }
  if (text == kDroppedLine) return;
  CountAndCheckPage();
  WriteRawLine(std::string(kMargin) + std::string(text));
}

void OutputChannel::OutputCellLine(std::string_view text) {
  if (IsTxtTarget()) {
    if (text != kDroppedLine) WriteRawLine(SheetCell(text));
  } else {
    OutputLine(text);
  }
}

void OutputChannel::OutputText(std::string_view text) {
  if (IsTxtTarget()) {
    WriteContent(SheetLine(text));
  } else if (IsHtmlTarget()) {
    WriteContent("<br>" + HtmlEscaped(text));
  } else if (text != kDroppedLine) {
    CountAndCheckPage();
    WriteContent(std::string(kMargin) + std::string(text));
  }
}

void OutputChannel::OutputPageEnd() {
  if (target_ == ReportTarget::kWindowsPrinter) return EndSection();
  EndPage();
}

void OutputChannel::OutputSectionEnd() {
  // The screen shows what its viewer prints: a sheet's sections fill its pages as they do
  // on the printer, so a sheet that fits one page is printed on one from the viewer too.
  if (target_ == ReportTarget::kScreen) return EndSection();
  OutputPageEnd();
}

void OutputChannel::EndSection() {
  // Sections follow each other on the page: the next header decides whether it still fits
  // (HeaderBox), the page fills before paper is fed.
  if (lines_ > 0) {
    sectionEnded_ = true;
    return;
  }
  EndPage();
}

void OutputChannel::EndPage() {
  sectionEnded_ = false;
  if (!IsTextTarget()) return;
  if (mode_ == kModeCompact && lines_ < pageLength_ / 2) return;
  if (target_ == ReportTarget::kScreen || target_ == ReportTarget::kWindowsPrinter) {
    WriteRaw(kFormFeedLine);
  } else if (target_ == ReportTarget::kTextPrinter) {
    WriteRaw(kFormFeed);
  }
  lines_ = 0;
}

// --- Header block --------------------------------------------------------------------

void OutputChannel::KeepTogether(int lines) {
  keepLines_ = lines;
  // Before a section's header, that header decides (ContinueSection).
  if (sectionEnded_ || lines_ == 0 || !IsTextTarget()) return;
  if (lines_ + lines > pageLength_) {
    keepLines_ = 0;
    PageBreak();
  }
}

bool OutputChannel::ContinueSection(int style) {
  // A blank line, and the column heads of a table in their own box; the section goes on
  // the next page when that, its title (six lines) and its first two rows with their
  // rules, or its whole block, would not fit: a head never ends a page alone.
  constexpr int kFirstLinesKept = 6 + 2 * 2;
  const int headLines = style == 1 ? 5 : 1;
  const int kept = std::max(kFirstLinesKept, keepLines_);
  keepLines_ = 0;
  if (lines_ + headLines + kept > pageLength_) return false;
  sectionEnded_ = false;
  headerStyle_ = style;
  OutputLine("");
  if (style == 1) {
    OutputLine(frame_.boxTop);
    OutputColumnHead();
  }
  return true;
}

std::string OutputChannel::BoxLine(std::initializer_list<BoxText> texts) const {
  std::string line(kLayoutWidth - 1, ' ');
  InsertAt(line, std::string(1, frame_.side), kSideColumn);
  for (const BoxText& text : texts) InsertAt(line, text.content, text.column);
  InsertAt(line, std::string(1, frame_.side), kRightSideColumn);
  return line;
}

std::string OutputChannel::ProjectFileText(const ReportProject& project) const {
  if (!project.typedName.empty()) return project.typedName;
  if (project.name.empty()) return "";  // no project yet: no "/folder/.vrk"
  const std::string name = project.name + "." + services_.projectExtension;
  std::string folder = project.folder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const std::string full = folder + name;
  return full.size() >= static_cast<size_t>(kRuleWidth) ? name : full;
}

void OutputChannel::OutputPageHeader(int pageNo, int style) {
  const bool firstPage = pageNo == 1 || (pageNo == 0 && pages_ == 0);
  if (IsTxtTarget()) {
    if (firstPage) HeaderTxt();
    return;
  }
  if (IsHtmlTarget()) {
    if (firstPage) HeaderHtml();
    return;
  }
  HeaderBox(pageNo, firstPage, style);
}

void OutputChannel::HeaderBox(int pageNo, bool firstPage, int style) {
  if (pause_ && job_ &&
      prompts_.AskYesNoCancel("Blatt in Drucker einlegen.  Fortfahren ?") !=
          YesNoCancelAnswer::Yes) {
    job_ = Outcome::Cancelled();
  }
  if (!job_) return;
  if (settings_.printoutHeaderMode == kHeaderFirstPageOnly && !firstPage) {
    WriteRawLine(" ");
    return;
  }
  if (mode_ == kModeCompact && !firstPage && lines_ < pageLength_ / 2) return;
  if (sectionEnded_) {
    if (ContinueSection(style)) return;
    EndPage();
  }
  lines_ = 0;
  headerStyle_ = style;
  ++pages_;
  const bool nested = writingHeader_;
  writingHeader_ = true;
  if (pageNo == 0) pageNo = pages_;
  if (mode_ == kModeCompact) OutputLine("");
  for (int i = 0; i < settings_.headerSpaceLines; ++i) OutputLine("");
  OutputLine(frame_.boxTop);

  std::string pageLabel;
  int pageLabelColumn = kPageColumn;
  if (settings_.printoutHeaderMode != kHeaderFirstPageOnly) {
    pageLabel = "Bl." + PadLeft(std::to_string(pageNo), 2);
    if (pageTotal_ != 0) {
      pageLabel += "/" + PadLeft(std::to_string(pageTotal_), 2);
      pageLabelColumn = kPageOfColumn;
    }
  }
  const std::string first = BoxLine({{header_[0], kTextColumn}, {pageLabel, pageLabelColumn}});
  OutputLine(first);

  const LocalDateTime now = services_.now();
  const std::string dated =
      BoxLine({{TodayText(settings_.numbers, now), kDateColumn}, {NowTimeText(now), kTimeColumn}});
  OutputLine(dated);

  OutputLine(BoxLine({{ProjectFileText(services_.project()), kTextColumn}}));
  OutputLine(frame_.boxMiddle);
  for (int i = 1; i <= 4; ++i) {
    if (i == 4 && header_[4].empty()) continue;
    OutputLine(BoxLine({{header_[i], kTextColumn}}));
  }
  if (style == 1) {
    OutputLine(frame_.boxMiddle);
    OutputColumnHead();
  } else {
    OutputLine(frame_.boxBottom);
  }
  writingHeader_ = nested;
}

void OutputChannel::HeaderTxt() {
  const LocalDateTime now = services_.now();
  OutputLine(services_.programTitle + " V" + services_.version + "\t" +
             TodayText(settings_.numbers, now) + "\t" + NowTimeText(now));
  OutputLine(RemoveBlanks(DeliveredFileName()));
  for (const std::string& line : services_.project().textLines) OutputCellLine(line);
  OutputLine(" ");
  ++pages_;
}

void OutputChannel::HeaderHtml() {
  const std::string title = HtmlEscaped(services_.programTitle + " V" + services_.version);
  WriteRawLine("<!-- " + RemoveBlanks(fileName_) + " -->");
  WriteRawLine("<HTML>");
  // The page names its character set, so that umlauts show right in every browser.
  WriteRawLine(
      "<head><meta http-equiv=\"Content-Type\" content=\"text/html; "
      "charset=windows-1252\"><title>" +
      title + "</title></head>");
  WriteRawLine("<BODY BGCOLOR=\"C0C0C0\">");
  WriteRawLine("<hr>");
  CloseHtmlTable();
  ++lines_;
  WriteRawLine("<br><h4>" + title + "</h4>");
  WriteRawLine("<hr>");
  for (int i = 1; i <= 4; ++i) WriteRawLine("<h5>" + HtmlEscaped(header_[i]) + "</h5>");
  WriteRawLine("<hr>");
  ++pages_;
}

// --- Column heads, rows and paragraphs ----------------------------------------------

void OutputChannel::OpenHtmlTable() {
  CloseHtmlTable();
  WriteRawLine("<TABLE BORDER = \"2\" WIDTH= \"100%\">");
  htmlTableOpen_ = true;
}

void OutputChannel::CloseHtmlTable() {
  if (!htmlTableOpen_) return;
  htmlTableOpen_ = false;
  WriteRawLine("</TABLE>");
}

void OutputChannel::OutputColumnHead() {
  if (IsTxtTarget()) {
    OutputLine(columns_[0] + "\t" + columns_[1] + "\t" + columns_[2] + "\t" + columns_[3] + "\t" +
               columns_[4]);
    return;
  }
  if (IsHtmlTarget()) {
    OpenHtmlTable();
    std::string row = "<TR><TD><CENTER>" + HtmlEscaped(columns_[0]) + "</CENTER></TD>";
    for (int i = 1; i < 5; ++i) row += "<TD>" + HtmlEscaped(columns_[i]) + "</TD>";
    WriteRawLine(row + "</TR>");
    return;
  }
  std::string line(kLayoutWidth - 3, ' ');
  InsertAt(line, std::string(1, frame_.side), kSideColumn);
  InsertAt(line, columns_[0], kSideColumn);
  InsertAt(line, columns_[1], kSymbolColumn);
  InsertAt(line, columns_[2], kUnitColumn);
  InsertAt(line, columns_[3], kValue1Column);
  InsertAt(line, columns_[4], kValue2Column);
  InsertAt(line, std::string(1, frame_.side), kRightSideColumn);
  OutputLine(line);
  OutputLine(frame_.boxBottom);
  OutputLine("");
}

std::string OutputChannel::TxtValue(std::string_view value) const {
  return SpreadsheetNumber(settings_.numbers, value);
}

void OutputChannel::OutputRow4(std::string_view name, std::string_view symbol,
                               std::string_view unit, std::string_view value) {
  if (IsTxtTarget()) {
    WriteRawLine(SheetCell(name) + "\t" + SheetCell(symbol) + "\t" + SheetCell(unit) + "\t" +
                 SheetCell(TxtValue(value)));
    return;
  }
  if (IsHtmlTarget()) {
    if (!htmlTableOpen_) OpenHtmlTable();
    WriteRawLine("<TR><TD>" + HtmlEscaped(name) + "</TD><TD>" + HtmlEscaped(symbol) + "</TD><TD>" +
                 HtmlEscaped(unit) + "</TD><TD><DIV ALIGN=RIGHT>" + HtmlEscaped(value) +
                 "</DIV></TD></TR>");
    return;
  }
  const std::string line = ColumnsLine(
      kLayoutWidth - 4,
      {{name, kSideColumn}, {symbol, kSymbolColumn}, {unit, kUnitColumn}, {value, kValueColumn}});
  OutputLine(line);
  if (mode_ != kModeCompact) OutputLine(frame_.singleRule);
}

void OutputChannel::OutputRow5(std::string_view name, std::string_view symbol,
                               std::string_view unit, std::string_view value1,
                               std::string_view value2) {
  if (IsTxtTarget()) {
    WriteRawLine(SheetCell(name) + "\t" + SheetCell(symbol) + "\t" + SheetCell(unit) + "\t" +
                 SheetCell(TxtValue(value1)) + "\t" + SheetCell(TxtValue(value2)));
    return;
  }
  if (IsHtmlTarget()) {
    if (!htmlTableOpen_) OutputColumnHead();
    WriteRawLine("<TR><TD>" + HtmlEscaped(name) + "</TD><TD>" + HtmlEscaped(symbol) + "</TD><TD>" +
                 HtmlEscaped(unit) + "</TD><TD>" + HtmlEscaped(value1) + "</TD><TD>" +
                 HtmlEscaped(value2) + "</TD></TR>");
    return;
  }
  const std::string line = ColumnsLine(kLayoutWidth - 4, {{name, kSideColumn},
                                                          {symbol, kSymbolColumn},
                                                          {unit, kUnitColumn},
                                                          {value1, kValue1Column},
                                                          {value2, kValue2Column}});
  OutputLine(line);
  if (mode_ != kModeCompact) OutputLine(frame_.singleRule);
}

void OutputChannel::OutputParagraph(std::string_view text) {
  if (!IsHtmlTarget()) {
    OutputCellLine(text);
    return;
  }
  if (!htmlTableOpen_) OpenHtmlTable();
  WriteRawLine("<TR><TD>" + HtmlEscaped(text) + "</TD></TR>");
}

void OutputChannel::OutputWrapped(std::string_view text) {
  if (text.empty()) return;
  if (!IsTextTarget() || text.size() < static_cast<size_t>(kLayoutWidth + 1)) {
    OutputParagraph(text);
    return;
  }
  for (const std::string& piece : CutIntoPieces(text)) OutputParagraph(piece);
}

}  // namespace vrk1
