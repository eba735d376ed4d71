// The paint of the plot window: every record of the list, in order, onto the screen and,
// while a printout runs, onto the printer with the print transform.
#include <algorithm>
#include <cmath>

#include "graphics/cad_pens.h"
#include "graphics/plot_math.h"
#include "graphics/plot_model.h"

namespace vrk1 {

namespace {

// Text state at the start of every paint.
constexpr int kStartTextColour = 1;
constexpr double kStartTextSize = 3.5;
// Where the top-left corner of a text lies from its point, in text heights.
constexpr double kAnchorAcross = 0.7;
constexpr double kAnchorUp = 0.75;
constexpr long long kMaxPenWidth = 1000;
constexpr double kMaxPaperWeightMm = 10;
constexpr Rgb kPrintFrameColour = 0x00FFFF;
// Font style bits.
constexpr int kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8, kAllStyles = 15;

long long IntField(double v) {
  constexpr double kLimit = 1e15;
  return static_cast<long long>(v > kLimit ? kLimit : v < -kLimit ? -kLimit : v);
}

// A device coordinate of a window record, kept inside the range transforms work in.
int DeviceField(double v) {
  return static_cast<int>(std::clamp(IntField(v), -1000000000LL, 1000000000LL));
}

DeviceBox Ordered(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

}  // namespace

const std::vector<Record>& PlotModel::Parsed() {
  if (parsedValid_ && parsedVersion_ == list_.Version()) return parsed_;
  parsed_.clear();
  parsed_.reserve(list_.Size());
  for (const std::string& line : list_.Lines()) {
    if (auto record = ParseRecord(line)) parsed_.push_back(std::move(*record));
  }
  parsedVersion_ = list_.Version();
  parsedValid_ = true;
  return parsed_;
}

// One replay of the list: the pens and text style the records set on the way, and each
// drawing record onto the screen and, while printing, the printer.
class PlotModel::Replay {
 public:
  Replay(PlotModel& model, ReplayTarget* screen, ReplayTarget* printer, PageSize page)
      : model_(model),
        options_(model.options_),
        screen_(screen),
        printer_(printer),
        page_(page),
        printerWidth_(PaperWidth()) {}

  // The pens every replay starts with, and the print border.
  void Begin() {
    for (ReplayTarget* t : {screen_, printer_}) {
      if (!t) continue;
      t->SetColour(kBlack);
      t->SetLineStyle(LineStyle::kSolid);
      t->SetLineWidth(t == printer_ ? printerWidth_ : 1);
    }
    if (printer_ && options_.printBorder) {
      const WorldRect& w = model_.world_;
      printer_->Frame(
          Ordered(model_.Xp(w.x1, page_), model_.Yp(w.y1, page_), model_.Xp(w.x2, page_),
                  model_.Yp(w.y2, page_)),
          options_.printColour == kColourPrint ? PaperColour(kPrintFrameColour) : kBlack);
    }
  }

  // False when a window record gives no valid world: nothing more is drawn.
  bool Play(const Record& r) {
    const auto& n = r.n;
    switch (r.code) {
      case RecordCode::kWindow:
        return TakeWindow(r);
      case RecordCode::kColour:
        SetColour(IntField(n[0]));
        break;
      case RecordCode::kLineStyle:
        paperStyle_ = LineStyleOf(IntField(n[0]));
        for (ReplayTarget* t : {screen_, printer_}) {
          if (t) t->SetLineStyle(paperStyle_);
        }
        ApplyPaperWidth();
        break;
      case RecordCode::kLineWidth:
        screenWidth_ = static_cast<int>(std::clamp(IntField(n[0]), 0LL, kMaxPenWidth));
        if (screen_) screen_->SetLineWidth(screenWidth_);
        ApplyPaperWidth();
        break;
      case RecordCode::kPaperWeight:
        paperWeight_ = std::clamp(n[0], 0.0, kMaxPaperWeightMm);
        ApplyPaperWidth();
        break;
      case RecordCode::kTextStyle:
        textHeight_ = n[kTextStyleHeight] * kTextHeightScale * options_.textHeightFactor;
        textWidth_ = n[kTextStyleWidth] * kTextWidthScale * options_.textWidthFactor;
        textAngle_ = n[kTextStyleAngle];
        break;
      case RecordCode::kText:
        DrawText(r);
        break;
      default:
        for (ReplayTarget* t : {screen_, printer_}) {
          if (t) DrawShape(*t, t == printer_, r);
        }
        break;
    }
    return true;
  }

 private:
  bool TakeWindow(const Record& r) {
    const auto& n = r.n;
    model_.viewLeft_ = DeviceField(n[kWindowLeft]);
    model_.viewTop_ = DeviceField(n[kWindowTop]);
    model_.viewRight_ = DeviceField(n[kWindowRight]);
    model_.viewBottom_ = DeviceField(n[kWindowBottom]);
    model_.world_ = {n[kWindowWorldX1], n[kWindowWorldY1], n[kWindowWorldX2], n[kWindowWorldY2]};
    if (!model_.WorldValid()) return false;
    // A zoom stays in force over a replay.
    const ZoomRect& zoom = model_.zoom_;
    model_.DeriveScale(zoom.x1, zoom.y1, zoom.x2, zoom.y2);
    return true;
  }

  // Paper has its own colours: the background is never printed, a pen too light for white
  // paper is printed dark, and a monochrome printout is black.
  Rgb PaperColourOf(int colour) const {
    return colour == 0                            ? kPaperWhite
           : options_.printColour == kColourPrint ? PaperColour(PaletteColour(colour))
                                                  : kBlack;
  }
  Rgb ScreenColourOf(int colour) const {
    return colour == 0             ? options_.backgroundColour
           : options_.colourScreen ? PaletteColour(colour)
                                   : kBlack;
  }

  void SetColour(long long c) {
    if (c < 0 || c > kMaxColour) return;
    const int colour = static_cast<int>(c);
    if (screen_) screen_->SetColour(ScreenColourOf(colour));
    if (printer_) printer_->SetColour(PaperColourOf(colour));
    textColour_ = colour;
  }

  // Lines on paper take the weight of their pen in millimetres, not screen pixels; a
  // picture that names no pen weight (help pictures) takes its screen widths.
  int PaperWidth() const {
    const double weight = paperWeight_ >= 0 ? paperWeight_ : screenWidth_ * kMmPerScreenPixel;
    return std::max(
        1, Nearest(PaperStrokeWeightMm(weight, paperStyle_) * PlotModel::DotsPerMm(page_)));
  }
  void ApplyPaperWidth() {
    if (!printer_ || PaperWidth() == printerWidth_) return;
    printerWidth_ = PaperWidth();
    printer_->SetLineWidth(printerWidth_);
  }

  DevicePoint Point(bool toPrinter, double x, double y) const {
    return toPrinter ? DevicePoint{model_.Xp(x, page_), model_.Yp(y, page_)}
                     : DevicePoint{model_.X(x), model_.Y(y)};
  }
  DeviceBox Box(bool toPrinter, double x1, double y1, double x2, double y2) const {
    const DevicePoint a = Point(toPrinter, x1, y1), b = Point(toPrinter, x2, y2);
    return Ordered(a.x, a.y, b.x, b.y);
  }

  // Texts go to the printer while one prints, else to the screen.
  void DrawText(const Record& r) {
    ReplayTarget* target = printer_ ? printer_ : screen_;
    if (!target) return;
    const bool toPrinter = target == printer_;
    const double a = textAngle_ * kDegToRad;
    const double ax = r.n[0] - std::sin(a) * kAnchorAcross * textHeight_;
    const double ay = r.n[1] + std::cos(a) * kAnchorUp * textHeight_;
    TextRun run;
    run.text = r.text;
    run.face = options_.fontName;
    run.topLeft = Point(toPrinter, ax, ay);
    run.height = toPrinter ? model_.SYp(textHeight_, page_) : model_.SY(textHeight_);
    run.width = toPrinter ? model_.SXp(textWidth_, page_) : model_.SX(textWidth_);
    run.escapement = Nearest(std::fmod(textAngle_, 3600.0) * 10);
    const int style =
        options_.fontStyle >= 1 && options_.fontStyle <= kAllStyles ? options_.fontStyle : 0;
    run.bold = style & kBold;
    run.italic = style & kItalic;
    run.underline = style & kUnderline;
    run.strikeOut = style & kStrikeOut;
    run.colour = toPrinter ? PaperColourOf(textColour_) : ScreenColourOf(textColour_);
    target->Text(run);
  }

  void DrawShape(ReplayTarget& t, bool toPrinter, const Record& r) const {
    const auto& n = r.n;
    switch (r.code) {
      case RecordCode::kCircle:
        t.Ellipse(Box(toPrinter, n[0] - n[2], n[1] + n[2], n[0] + n[2], n[1] - n[2]));
        break;
      case RecordCode::kLine:
        t.Line(Point(toPrinter, n[0], n[1]), Point(toPrinter, n[2], n[3]));
        break;
      case RecordCode::kArc:
        t.Arc(Box(toPrinter, n[0], n[1], n[2], n[3]), Point(toPrinter, n[4], n[5]),
              Point(toPrinter, n[6], n[7]));
        break;
      case RecordCode::kSolid:
        t.Polygon({Point(toPrinter, n[0], n[1]), Point(toPrinter, n[2], n[3]),
                   Point(toPrinter, n[4], n[5]), Point(toPrinter, n[6], n[7])});
        break;
      default:
        break;
    }
  }

  PlotModel& model_;
  const PlotOptions& options_;
  ReplayTarget* screen_;
  ReplayTarget* printer_;
  PageSize page_;
  int textColour_ = kStartTextColour;
  double textHeight_ = kStartTextSize;
  double textWidth_ = kStartTextSize;
  double textAngle_ = 0;
  LineStyle paperStyle_ = LineStyle::kSolid;
  int screenWidth_ = 1;
  double paperWeight_ = -1;
  int printerWidth_;
};

void PlotModel::Paint(ReplayTarget* screen, ReplayTarget* printer, PageSize page) {
  if (!printing_) printer = nullptr;
  if (view_) view_->SetWaitCursor();
  currentLineStyle_ = 99;
  currentLineWidth_ = 1;
  Replay replay(*this, screen, printer, page);
  replay.Begin();
  for (const Record& r : Parsed()) {
    if (!replay.Play(r)) break;
  }
  if (view_) view_->SetOldCursor();
}

}  // namespace vrk1
