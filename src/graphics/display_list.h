#pragma once
// The plot window's recorded picture: one text record per drawing operation, replayed
// on every paint. A record is the record code, then its fields, all separated by ";":
//
//   3;x;y;r                       circle
//   4;x1;y1;x2;y2                 line
//   5;l;t;r;b;xs;ys;xe;ye          arc in the world box l..r x t..b, counter-clockwise
//                                 from the start point to the end point
//   6;x;y;text                    text; the text is everything after the third ";"
//   7;x1;y1;x2;y2;x3;y3;x4;y4     filled four-corner polygon
//   8;n                           colour number
//   9;height;width;font;angle     text style (the font number is kept, not used)
//   10;L;T;R;B;wx1;wy1;wx2;wy2    window: device rectangle (integers), world limits
//   11;n                          line style
//   12;w                          line width
//   13;mm                         line weight on paper of the following lines; the
//                                 screen ignores it, a printout draws by it
//
// Reals are written in general notation with 8 significant digits and "." as decimal
// point whatever the locale; integers as plain decimal.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrk1 {

enum class RecordCode : int {
  kCircle = 3,
  kLine = 4,
  kArc = 5,
  kText = 6,
  kSolid = 7,
  kColour = 8,
  kTextStyle = 9,
  kWindow = 10,
  kLineStyle = 11,
  kLineWidth = 12,
  kPaperWeight = 13,
};

// Number fields each record code carries (the text of code 6 comes on top).
constexpr std::size_t kMaxRecordNumbers = 8;
int RecordNumberCount(RecordCode code);

// Field positions inside the parsed numbers of the records that name them.
constexpr std::size_t kTextStyleHeight = 0;
constexpr std::size_t kTextStyleWidth = 1;
constexpr std::size_t kTextStyleFont = 2;
constexpr std::size_t kTextStyleAngle = 3;
constexpr std::size_t kWindowLeft = 0;
constexpr std::size_t kWindowTop = 1;
constexpr std::size_t kWindowRight = 2;
constexpr std::size_t kWindowBottom = 3;
constexpr std::size_t kWindowWorldX1 = 4;
constexpr std::size_t kWindowWorldY1 = 5;
constexpr std::size_t kWindowWorldX2 = 6;
constexpr std::size_t kWindowWorldY2 = 7;

// One record read back from its text.
struct Record {
  RecordCode code = RecordCode::kLine;
  std::array<double, kMaxRecordNumbers> n{};
  std::string text;  // code 6 only
};

// A real in the list's notation: general, 8 significant digits, locale-free.
std::string FormatListReal(double value);

// Reads a record. Codes this window does not know, too few fields, fields that are not
// finite numbers: nothing (the replay skips such a line rather than draw garbage).
std::optional<Record> ParseRecord(std::string_view line);

// The recorded lines. Every change raises the version, so a parsed copy can tell when
// it is stale.
class DisplayList {
 public:
  void Clear();
  void Append(std::string line);
  const std::vector<std::string>& Lines() const { return lines_; }
  std::size_t Size() const { return lines_.size(); }
  std::uint64_t Version() const { return version_; }

  // The record writers of the drawing operations.
  void AddCircle(double x, double y, double r);
  void AddLine(double x1, double y1, double x2, double y2);
  void AddArc(double left, double top, double right, double bottom, double xs, double ys, double xe,
              double ye);
  void AddText(double x, double y, std::string_view text);
  void AddSolid(const std::array<double, 8>& corners);
  void AddColour(int n);
  void AddTextStyle(double height, double width, int font, double angle);
  void AddWindow(int left, int top, int right, int bottom, double wx1, double wy1, double wx2,
                 double wy2);
  void AddLineStyle(int n);
  void AddLineWidth(int w);
  void AddPaperWeight(double mm);

 private:
  std::vector<std::string> lines_;
  std::uint64_t version_ = 0;  // raised by every change
};

}  // namespace vrk1
