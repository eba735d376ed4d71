#include "shaft/shaft_project.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "util/code_pages.h"
#include "util/field_checks.h"
#include "util/number_format.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

// The block, line by line: "Wellennachweis", then for each item its label and its value:
//   Kerbform       the notch kind's name ("Absatz", "Passfedernut", ...)
//   d, D, r, t     mm
//   Passfedern     1 or 2
//   Bohrung        mm
//   beta sigma, beta tau
//   d_eff          mm, 0: the section's largest diameter
//   Rz             µm
//   Randschicht    the treatment's name ("keine", "Nitrieren", ...)
//   K_V            the factor typed in
//   Eingabe        "Kräfte und Momente" or "Spannungen"
//   Zug/Druck m, Zug/Druck a, Biegung m, Biegung a, Torsion m, Torsion a
//                  kN, N·m or N/mm² as Eingabe says
//   Überlastfall   1 or 2
//   S_min
constexpr const char* kForces = "Kräfte und Momente";
constexpr const char* kStresses = "Spannungen";
constexpr std::array<const char*, 6> kLoadLabels = {"Zug/Druck m", "Zug/Druck a", "Biegung m",
                                                    "Biegung a",   "Torsion m",   "Torsion a"};

// Walks the items in the block's order, handing each to the visitor with its label.
template <typename Visitor>
void VisitItems(ShaftInput& in, Visitor& v) {
  v.Notch("Kerbform", in.notch);
  v.Number("d", in.d);
  v.Number("D", in.D);
  v.Number("r", in.r);
  v.Number("t", in.t);
  v.Whole("Passfedern", in.keys);
  v.Number("Bohrung", in.bore);
  v.Number("beta sigma", in.betaSigma);
  v.Number("beta tau", in.betaTau);
  v.Number("d_eff", in.deff);
  v.Number("Rz", in.rz);
  v.Treatment("Randschicht", in.treatment);
  v.Number("K_V", in.kvByHand);
  v.Mode("Eingabe", in.stressesGiven);
  for (size_t i = 0; i < kLoadLabels.size(); ++i) {
    MeanAmplitude& load = in.loads[i / 2];
    v.Number(kLoadLabels[i], i % 2 == 0 ? load.mean : load.amplitude);
  }
  v.Overload("Überlastfall", in.overload);
  v.Number("S_min", in.requiredSafety);
}

class Writer {
 public:
  explicit Writer(const NumberSettings& numbers) : numbers_(numbers) {}

  void Number(const char* label, double value) { Put(label, FormatExact(numbers_, value)); }
  void Whole(const char* label, int value) { Put(label, IntToStr(value)); }
  void Notch(const char* label, NotchKind kind) { Put(label, Oem(NotchKindName(kind))); }
  void Treatment(const char* label, SurfaceTreatment treatment) {
    Put(label, Oem(SurfaceTreatmentName(treatment)));
  }
  void Mode(const char* label, bool stresses) { Put(label, Oem(stresses ? kStresses : kForces)); }
  void Overload(const char* label, OverloadCase overload) {
    Whole(label, static_cast<int>(overload));
  }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  void Put(const char* label, std::string value) {
    lines_.push_back(Oem(label));
    lines_.push_back(std::move(value));
  }

  const NumberSettings& numbers_;
  std::vector<std::string> lines_;
};

class Reader {
 public:
  Reader(const std::vector<std::string>& lines, size_t at, size_t firstLineNumber)
      : lines_(lines), at_(at), firstLineNumber_(firstLineNumber) {}

  void Number(const char* label, double& value) {
    const std::string* text = Value(label);
    if (!text) return;
    if (const std::optional<double> number = Parsed(*text)) value = *number;
  }
  void Whole(const char* label, int& value) {
    const std::string* text = Value(label);
    if (!text) return;
    const std::optional<double> number = Parsed(*text);
    if (!number) return;
    if (*number != std::trunc(*number) || std::fabs(*number) > 1e6) {
      return Refuse(Quoted(*text) + " ist keine ganze Zahl");
    }
    value = static_cast<int>(*number);
  }
  void Notch(const char* label, NotchKind& kind) {
    if (const std::string* text = Value(label)) {
      const auto named = NotchKindNamed(Cp850ToUtf8(*text));
      if (!named) return Refuse(Quoted(*text) + " ist keine Kerbform");
      kind = *named;
    }
  }
  void Treatment(const char* label, SurfaceTreatment& treatment) {
    if (const std::string* text = Value(label)) {
      const auto named = SurfaceTreatmentNamed(Cp850ToUtf8(*text));
      if (!named) return Refuse(Quoted(*text) + Oem(" ist keine Randschichtverfestigung"));
      treatment = *named;
    }
  }
  void Mode(const char* label, bool& stresses) {
    if (const std::string* text = Value(label)) {
      const std::string mode = Cp850ToUtf8(*text);
      if (mode != kStresses && mode != kForces) {
        return Refuse(Quoted(*text) + Oem(" ist weder \"Kräfte und Momente\" noch \"Spannungen\""));
      }
      stresses = mode == kStresses;
    }
  }
  void Overload(const char* label, OverloadCase& overload) {
    int number = static_cast<int>(overload);
    Whole(label, number);
    if (!problem_.empty()) return;
    if (number != 1 && number != 2) {
      return Refuse(Quoted(IntToStr(number)) + Oem(" ist kein Überlastfall"));
    }
    overload = static_cast<OverloadCase>(number);
  }

  const std::string& Problem() const { return problem_; }

 private:
  // A complete, finite number, or the refusal of the line.
  std::optional<double> Parsed(const std::string& text) {
    const std::optional<double> number = TryParseFloat(text);
    if (number && std::isfinite(*number)) return number;
    problem_ = LineNotANumber(Line(), text);
    return std::nullopt;
  }
  // The value line of the item when its label stands where the block has it.
  const std::string* Value(const char* label) {
    if (!problem_.empty()) return nullptr;
    refused_ = at_;
    if (at_ + 1 >= lines_.size()) {
      refused_ = lines_.size();
      Refuse(Oem("der Wellennachweis endet vor \"") + Oem(label) + "\"");
      return nullptr;
    }
    if (Trim(lines_[at_]) != Oem(label)) {
      Refuse(Quoted(lines_[at_]) + " statt \"" + Oem(label) + "\"");
      return nullptr;
    }
    refused_ = at_ + 1;
    at_ += 2;
    return &lines_[refused_];
  }
  // Names the line a refusal is about: the value last read, a label out of place, or the
  // line after the last when the block ends early.
  void Refuse(const std::string& what) {
    problem_ = "Zeile " + std::to_string(Line()) + ": " + what;
  }
  size_t Line() const { return firstLineNumber_ + refused_; }
  static std::string Quoted(const std::string& text) { return "\"" + Trim(text) + "\""; }

  const std::vector<std::string>& lines_;
  size_t at_;
  size_t firstLineNumber_;
  size_t refused_ = 0;  // index of the line a refusal names
  std::string problem_;
};

}  // namespace

std::vector<std::string> FormatShaftBlock(const NumberSettings& numbers, const ShaftInput& input) {
  Writer writer(numbers);
  ShaftInput copy = input;
  VisitItems(copy, writer);
  std::vector<std::string> lines = {kShaftBlockLabel};
  for (std::string& line : writer.Take()) lines.push_back(std::move(line));
  return lines;
}

ShaftBlockReading ReadShaftBlock(const std::vector<std::string>& lines, size_t firstLineNumber) {
  size_t start = 0;
  while (start < lines.size() && Trim(lines[start]) != kShaftBlockLabel) ++start;
  if (start == lines.size()) return {};
  ShaftInput input;
  Reader reader(lines, start + 1, firstLineNumber);
  VisitItems(input, reader);
  if (!reader.Problem().empty()) return {std::nullopt, reader.Problem()};
  return {input, ""};
}

}  // namespace vrk1
