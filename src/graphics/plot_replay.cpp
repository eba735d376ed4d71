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

void PlotModel::Paint(ReplayTarget* screen, ReplayTarget* printer, PageSize page) {
  if (!printing_) printer = nullptr;
  if (view_) view_->SetWaitCursor();
  ReplayTarget* textTarget = printer ? printer : screen;
  currentLineStyle_ = 99;
  currentLineWidth_ = 1;
  int textColour = kStartTextColour;
  double textHeight = kStartTextSize, textWidth = kStartTextSize, textAngle = 0;
  // Paper has its own colours: the background is never printed, a pen too light for white
  // paper is printed dark, and a monochrome printout is black.
  auto paperColour = [&](int colour) {
    return colour == 0                            ? kPaperWhite
           : options_.printColour == kColourPrint ? PaperColour(PaletteColour(colour))
                                                  : kBlack;
  };
  // Lines on paper take the weight of their pen in millimetres, not screen pixels; a
  // picture that names no pen weight (help pictures) takes its screen widths.
  LineStyle paperStyle = LineStyle::kSolid;
  int screenWidth = 1;
  double paperWeight = -1;
  auto paperWidth = [&] {
    const double weight = paperWeight >= 0 ? paperWeight : screenWidth * kMmPerScreenPixel;
    return std::max(1, Nearest(PaperStrokeWeightMm(weight, paperStyle) * DotsPerMm(page)));
  };
  int printerWidth = paperWidth();
  auto applyPaperWidth = [&] {
    if (!printer || paperWidth() == printerWidth) return;
    printerWidth = paperWidth();
    printer->SetLineWidth(printerWidth);
  };
  for (ReplayTarget* t : {screen, printer}) {
    if (!t) continue;
    t->SetColour(kBlack);
    t->SetLineStyle(LineStyle::kSolid);
    t->SetLineWidth(t == printer ? printerWidth : 1);
  }
  if (printer && options_.printBorder) {
    printer->Frame(
        Ordered(Xp(world_.x1, page), Yp(world_.y1, page), Xp(world_.x2, page), Yp(world_.y2, page)),
        options_.printColour == kColourPrint ? PaperColour(kPrintFrameColour) : kBlack);
  }
  auto pt = [&](bool toPrinter, double x, double y) {
    return toPrinter ? DevicePoint{Xp(x, page), Yp(y, page)} : DevicePoint{X(x), Y(y)};
  };
  auto box = [&](bool toPrinter, double x1, double y1, double x2, double y2) {
    DevicePoint a = pt(toPrinter, x1, y1), b = pt(toPrinter, x2, y2);
    return Ordered(a.x, a.y, b.x, b.y);
  };

  for (const Record& r : Parsed()) {
    const auto& n = r.n;
    switch (r.code) {
      case RecordCode::kWindow: {
        viewLeft_ = DeviceField(n[kWindowLeft]);
        viewTop_ = DeviceField(n[kWindowTop]);
        viewRight_ = DeviceField(n[kWindowRight]);
        viewBottom_ = DeviceField(n[kWindowBottom]);
        world_ = {n[kWindowWorldX1], n[kWindowWorldY1], n[kWindowWorldX2], n[kWindowWorldY2]};
        if (!WorldValid()) {
          if (view_) view_->SetOldCursor();
          return;
        }
        // A zoom stays in force over a replay.
        DeriveScale(zoom_.x1, zoom_.y1, zoom_.x2, zoom_.y2);
        break;
      }
      case RecordCode::kColour: {
        const long long c = IntField(n[0]);
        if (c < 0 || c > kMaxColour) break;
        const int colour = static_cast<int>(c);
        const Rgb background = options_.backgroundColour;
        if (screen) {
          screen->SetColour(colour == 0             ? background
                            : options_.colourScreen ? PaletteColour(colour)
                                                    : kBlack);
        }
        if (printer) printer->SetColour(paperColour(colour));
        textColour = colour;
        break;
      }
      case RecordCode::kLineStyle:
        paperStyle = LineStyleOf(IntField(n[0]));
        for (ReplayTarget* t : {screen, printer}) {
          if (t) t->SetLineStyle(paperStyle);
        }
        applyPaperWidth();
        break;
      case RecordCode::kLineWidth: {
        screenWidth = static_cast<int>(std::clamp(IntField(n[0]), 0LL, kMaxPenWidth));
        if (screen) screen->SetLineWidth(screenWidth);
        applyPaperWidth();
        break;
      }
      case RecordCode::kPaperWeight:
        paperWeight = std::clamp(n[0], 0.0, kMaxPaperWeightMm);
        applyPaperWidth();
        break;
      case RecordCode::kTextStyle:
        textHeight = n[kTextStyleHeight] * kTextHeightScale * options_.textHeightFactor;
        textWidth = n[kTextStyleWidth] * kTextWidthScale * options_.textWidthFactor;
        textAngle = n[kTextStyleAngle];
        break;
      case RecordCode::kText: {
        if (!textTarget) break;
        const bool toPrinter = textTarget == printer;
        const double a = textAngle * kDegToRad;
        const double ax = n[0] - std::sin(a) * kAnchorAcross * textHeight;
        const double ay = n[1] + std::cos(a) * kAnchorUp * textHeight;
        TextRun run;
        run.text = r.text;
        run.face = options_.fontName;
        run.topLeft = pt(toPrinter, ax, ay);
        run.height = toPrinter ? SYp(textHeight, page) : SY(textHeight);
        run.width = toPrinter ? SXp(textWidth, page) : SX(textWidth);
        run.escapement = Nearest(std::fmod(textAngle, 3600.0) * 10);
        const int style =
            options_.fontStyle >= 1 && options_.fontStyle <= kAllStyles ? options_.fontStyle : 0;
        run.bold = style & kBold;
        run.italic = style & kItalic;
        run.underline = style & kUnderline;
        run.strikeOut = style & kStrikeOut;
        if (toPrinter) {
          run.colour = paperColour(textColour);
        } else {
          run.colour = textColour == 0          ? options_.backgroundColour
                       : !options_.colourScreen ? kBlack
                                                : PaletteColour(textColour);
        }
        textTarget->Text(run);
        break;
      }
      default:
        for (bool toPrinter : {false, true}) {
          ReplayTarget* t = toPrinter ? printer : screen;
          if (!t) continue;
          switch (r.code) {
            case RecordCode::kCircle:
              t->Ellipse(box(toPrinter, n[0] - n[2], n[1] + n[2], n[0] + n[2], n[1] - n[2]));
              break;
            case RecordCode::kLine:
              t->Line(pt(toPrinter, n[0], n[1]), pt(toPrinter, n[2], n[3]));
              break;
            case RecordCode::kArc:
              t->Arc(box(toPrinter, n[0], n[1], n[2], n[3]), pt(toPrinter, n[4], n[5]),
                     pt(toPrinter, n[6], n[7]));
              break;
            case RecordCode::kSolid:
              t->Polygon({pt(toPrinter, n[0], n[1]), pt(toPrinter, n[2], n[3]),
                          pt(toPrinter, n[4], n[5]), pt(toPrinter, n[6], n[7])});
              break;
            default:
              break;
          }
        }
        break;
    }
  }
  if (view_) view_->SetOldCursor();
}

}  // namespace vrk1
