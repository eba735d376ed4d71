#include "help/hpgl_interpreter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "util/code_pages.h"
#include "util/math_helpers.h"

namespace vrk1 {
namespace {

constexpr char kEndOfText = 3;              // ends the text of LB
constexpr int kUmlautSet = 3;               // CS 3: "}" after a vowel makes it an umlaut
constexpr int kMaxPeBits = 60;              // digits past this would overflow; they are dropped
constexpr double kDefaultCharWidth = 0.19;  // SI defaults, cm
constexpr double kDefaultCharHeight = 0.27;

bool IsBlank(char c) {
  return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char ToUpper(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// One pass over the data. Owns the pen state; borrows the data and canvas.
class Interpreter {
 public:
  Interpreter(std::string_view data, HpglCanvas& canvas) : data_(data), canvas_(canvas) {}

  void Run() {
    canvas_.Colour(HpglPenColour(1));
    for (;;) {
      SkipBetweenCommands();
      if (pos_ + 2 > data_.size()) return;
      const std::string command{ToUpper(data_[pos_]), ToUpper(data_[pos_ + 1])};
      pos_ += 2;
      Execute(command);
    }
  }

 private:
  // How a numeric parameter ended.
  enum class End { Comma, Semicolon, Other };

  struct Parameter {
    std::optional<double> value;  // nothing: the parameter was empty
    End end = End::Other;
  };

  void Execute(const std::string& command) {
    if (command == "PU" || command == "PD") {
      penDown_ = command == "PD";
      PlotAbsolute();
    } else if (command == "PA") {
      PlotAbsolute();
    } else if (command == "SP") {
      const Parameter pen = ReadParameter();
      canvas_.Colour(HpglPenColour(pen.value ? int(std::lround(*pen.value)) : 1));
      SkipRest(pen.end);
    } else if (command == "CI") {
      const Parameter radius = ReadParameter();
      if (radius.value) canvas_.Circle(X(), Y(), *radius.value * kMillimetresPerPlotterUnit);
      SkipRest(radius.end);
    } else if (command == "AA") {
      ArcAbsolute();
    } else if (command == "SI") {
      ReadPair(charWidth_, charHeight_, kDefaultCharWidth, kDefaultCharHeight);
    } else if (command == "DI") {
      ReadPair(run_, rise_, 1.0, 0.0);
    } else if (command == "CS") {
      const Parameter set = ReadParameter();
      charSet_ = set.value ? int(std::lround(*set.value)) : 0;
      SkipRest(set.end);
    } else if (command == "LB") {
      Label();
    } else if (command == "PE") {
      PolylineEncoded();
    } else {
      SkipToSemicolon();
    }
  }

  double X() const { return x_ * kMillimetresPerPlotterUnit; }
  double Y() const { return y_ * kMillimetresPerPlotterUnit; }

  void MoveTo(double x, double y, bool draw) {
    if (draw) {
      canvas_.Line(X(), Y(), x * kMillimetresPerPlotterUnit, y * kMillimetresPerPlotterUnit);
    }
    x_ = x;
    y_ = y;
  }

  void SkipBetweenCommands() {
    while (pos_ < data_.size() && (IsBlank(data_[pos_]) || data_[pos_] == ';')) ++pos_;
  }

  // A number up to "," or ";" (both taken), or up to the next command's letter (left
  // for it). Blanks, line ends and the letters P and A inside a number are passed over.
  Parameter ReadParameter() {
    Parameter p;
    std::string digits;
    while (pos_ < data_.size()) {
      const char c = data_[pos_];
      if (c == ',' || c == ';') {
        ++pos_;
        p.end = c == ',' ? End::Comma : End::Semicolon;
        break;
      }
      const char upper = ToUpper(c);
      if (IsLetter(c) && upper != 'P' && upper != 'A') break;
      if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') digits += c;
      ++pos_;
    }
    if (digits.empty()) return p;
    double value = 0;
    if (digits.front() == '+') digits.erase(0, 1);
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    p.value = value;
    return p;
  }

  void SkipToSemicolon() {
    while (pos_ < data_.size() && data_[pos_] != ';') ++pos_;
    if (pos_ < data_.size()) ++pos_;
  }

  // Parameters beyond those a command uses are passed over.
  void SkipRest(End end) {
    if (end == End::Comma) SkipToSemicolon();
  }

  // A parameter that the end of the data or the next command cut off before it began.
  static bool Missing(const Parameter& p) { return !p.value && p.end == End::Other; }

  // Coordinate pairs until ";"; a list without parameters moves nowhere, and a pair cut
  // off by the end of the data is not plotted.
  void PlotAbsolute() {
    for (;;) {
      const Parameter x = ReadParameter();
      if (x.end != End::Comma) return;
      const Parameter y = ReadParameter();
      if (Missing(y)) return;
      MoveTo(x.value.value_or(0), y.value.value_or(0), penDown_);
      if (y.end != End::Comma) return;
    }
  }

  // Two parameters, or the defaults when there are none.
  void ReadPair(double& a, double& b, double defaultA, double defaultB) {
    const Parameter first = ReadParameter();
    if (!first.value && first.end != End::Comma) {
      if (first.end == End::Semicolon) {
        a = defaultA;
        b = defaultB;
      }
      return;
    }
    if (first.end != End::Comma) return;
    const Parameter second = ReadParameter();
    if (Missing(second)) return;
    a = first.value.value_or(0);
    b = second.value.value_or(0);
    SkipRest(second.end);
  }

  void ArcAbsolute() {
    Parameter p[3];
    for (Parameter& q : p) {
      q = ReadParameter();
      if (q.end != End::Comma) break;
    }
    const bool complete = p[0].end == End::Comma && p[1].end == End::Comma && !Missing(p[2]);
    if (!complete) return;
    SkipRest(p[2].end);  // the chord angle
    const double cx = p[0].value.value_or(0), cy = p[1].value.value_or(0);
    const double sweep = std::clamp(p[2].value.value_or(0), -360.0, 360.0);
    const double r = std::hypot(x_ - cx, y_ - cy);
    const double start = RadToDeg(std::atan2(y_ - cy, x_ - cx));
    const double end = start + sweep;
    if (penDown_ && r > 0 && sweep != 0) {
      const double k = kMillimetresPerPlotterUnit;
      canvas_.Arc(cx * k, cy * k, std::min(start, end), std::max(start, end), r * k);
    }
    x_ = cx + r * std::cos(DegToRad(end));
    y_ = cy + r * std::sin(DegToRad(end));
  }

  void Label() {
    std::string text;
    while (pos_ < data_.size() && data_[pos_] != kEndOfText) {
      const char c = data_[pos_++];
      if (c == '\r' || c == '\n') continue;
      if (c == '}' && charSet_ == kUmlautSet && !text.empty()) {
        if (const char umlaut = Umlaut(text.back())) {
          text.back() = umlaut;
          continue;
        }
      }
      text += c;
    }
    if (pos_ < data_.size()) ++pos_;
    const double angle = RadToDeg(VectorAngle(rise_, run_));
    canvas_.TextStyle(angle, charHeight_ * 10, charWidth_ * 10);
    canvas_.Text(text, X(), Y());
  }

  static char Umlaut(char vowel) {
    static const std::string vowels = "AOUaou";
    static const std::string umlauts = Oem("ÄÖÜäöü");
    const size_t i = vowels.find(vowel);
    return i == std::string::npos ? 0 : umlauts[i];
  }

  void PolylineEncoded() {
    bool base32 = false;
    bool absoluteNext = false;
    bool penUpNext = false;
    // The x of a pair whose y is still to come (a plain pair of values: GCC misreads an
    // optional here as used uninitialized).
    bool havePendingX = false;
    double pendingX = 0.0;
    while (pos_ < data_.size()) {
      const unsigned char c = static_cast<unsigned char>(data_[pos_]);
      if (c == ';') {
        ++pos_;
        break;
      }
      if (c == '7') {
        base32 = true;
        ++pos_;
      } else if (c == '=') {
        absoluteNext = true;
        ++pos_;
      } else if (c == '<') {
        penUpNext = true;
        ++pos_;
      } else if (c == '>') {
        pos_ += 2;  // the flag and the one character it carries
      } else if (c == ':') {
        ++pos_;
        PenFromCharacter(base32);
      } else if (c >= 63 && c != 127 && c != 255) {
        const PeNumber number = DecodePeNumber(data_, pos_, base32);
        if (!havePendingX) {
          pendingX = number.Value();
          havePendingX = true;
          continue;
        }
        const double dx = pendingX, dy = number.Value();
        havePendingX = false;
        const double x = absoluteNext ? dx : x_ + dx;
        const double y = absoluteNext ? dy : y_ + dy;
        MoveTo(x, y, !penUpNext);
        absoluteNext = false;
        penUpNext = false;
      } else {
        ++pos_;
      }
    }
    penDown_ = true;
  }

  void PenFromCharacter(bool base32) {
    while (pos_ < data_.size() && IsBlank(data_[pos_])) ++pos_;
    if (pos_ >= data_.size() || data_[pos_] == ';') return;
    const unsigned char c = static_cast<unsigned char>(data_[pos_++]);
    const int digit = base32 ? (c >= 95 ? c - 95 : c - 63) : (c >= 191 ? c - 191 : c - 63);
    canvas_.Colour(HpglPenColour(std::clamp(digit >> 1, 1, 15)));
  }

  std::string_view data_;
  HpglCanvas& canvas_;
  size_t pos_ = 0;
  double x_ = 0, y_ = 0;  // current point, plotter units
  bool penDown_ = false;
  double charWidth_ = kDefaultCharWidth, charHeight_ = kDefaultCharHeight;  // cm
  double run_ = 1, rise_ = 0;                                               // text direction
  int charSet_ = 0;
};

}  // namespace

int HpglPenColour(int pen) {
  static constexpr int kColours[] = {12, 14, 10, 11, 9, 13, 15};
  return pen >= 1 && pen <= 7 ? kColours[pen - 1] : pen;
}

PeNumber DecodePeNumber(std::string_view text, size_t& pos, bool base32) {
  const int bits = base32 ? 5 : 6;
  const unsigned first = 63;
  const unsigned lastContinue = base32 ? 94 : 126;
  const unsigned firstEnd = base32 ? 95 : 191;
  const unsigned lastEnd = base32 ? 126 : 254;
  unsigned long long value = 0;
  int shift = 0;
  while (pos < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c == ';') break;
    if (c < first) {
      if (IsBlank(char(c))) {
        ++pos;
        continue;
      }
      break;  // a flag ends a number that was cut short
    }
    ++pos;
    const bool continues = c <= lastContinue;
    const bool ends = c >= firstEnd && c <= lastEnd;
    if (!continues && !ends) continue;  // carries no digit
    const unsigned digit = continues ? c - first : c - firstEnd;
    if (shift <= kMaxPeBits) value |= static_cast<unsigned long long>(digit) << shift;
    shift += bits;
    if (ends) break;
  }
  return {static_cast<long long>(value >> 1), (value & 1) != 0};
}

void DrawHpgl(std::string_view data, HpglCanvas& canvas) {
  Interpreter(data, canvas).Run();
}

}  // namespace vrk1
