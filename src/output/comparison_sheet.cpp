#include "output/comparison_sheet.h"

#include <algorithm>
#include <cmath>

#include "diagrams/fatigue_model.h"
#include "diagrams/safety_factors.h"
#include "diagrams/size_factors.h"
#include "material/material_sources.h"
#include "output/data_sheet.h"
#include "output/value_rows.h"
#include "output/value_table.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/strings.h"
#include "util/units.h"
#include "util/visible_text.h"

namespace vrk1 {
namespace {

// The listing's columns: label, symbol, unit, then one column per material; three
// materials fill the 72-character line.
constexpr ValueTable::Layout kComparisonLayout{20, 9, 7, 12};
constexpr const char* kNoValue = "-";

class ComparisonWriter {
 public:
  ComparisonWriter(OutputChannel& channel, const std::vector<CurrentMaterial>& materials,
                   const StressInput& stress)
      : channel_(channel),
        materials_(materials),
        stress_(stress),
        numbers_(channel.Config().numbers),
        model_(channel.Config().sizeInfluence) {}

  void Identification() {
    Title("WERKSTOFFVERGLEICH");
    for (size_t i = 0; i < materials_.size(); ++i) {
      const CurrentMaterial& m = materials_[i];
      channel_.OutputParagraph("Werkstoff " + std::to_string(i + 1) + ":  " + Trim(m.base.name) +
                               "  (" + Trim(m.base.identCode) + ")");
    }
    channel_.OutputLine("");
  }

  void Values() {
    ValueTable table(channel_, kComparisonLayout);
    table.Begin(Head());
    table.Row(TextRow("Ident Nr.", [](const CurrentMaterial& m) { return m.base.identCode; }));
    table.Row(TextRow("Werkstoff Nr.", [](const CurrentMaterial& m) { return m.base.materialNo; }));
    table.Row(TextRow("Werkstoff Typ", [](const CurrentMaterial& m) { return m.group.groupName; }));
    for (const auto* rows : {&ConstantRows(), &StrengthRows(), &ElongationRows()}) {
      for (const ValueRow& row : *rows) {
        if (AnyHolds(row))
          table.Row(ValueCells(row, [&row](const CurrentMaterial& m) { return row.value(m); }));
      }
    }
    table.End();
  }

  // Where each material's values come from: one row each, as long as its sources take.
  void Sources() {
    channel_.OutputLine("");
    for (size_t i = 0; i < materials_.size(); ++i) {
      const CurrentMaterial& m = materials_[i];
      std::string row = "Werkstoff " + std::to_string(i + 1) + " " + SourceLine(m, kPartBase);
      if (m.hasFatigue) row += "; Dauerfestigkeit: " + SourceText(m, kPartFatigue);
      OutputLongLine(channel_, row);
    }
  }

  // The strengths scaled for the thickness of the part, which the first material carries
  // (the others carry it too unless their group has no thickness), each with its own
  // material's size factors.
  void SizeReduced() {
    const bool changed =
        std::any_of(materials_.begin(), materials_.end(), [this](const CurrentMaterial& m) {
          const SizeScaling scaling(m, model_);
          return scaling.ChangesValues() || scaling.OtherRowNote();
        });
    if (!changed) return;
    const double d = materials_.front().thickness;
    // A page of its own, as the data sheet's size-reduced block.
    channel_.OutputSectionEnd();
    channel_.OutputPageHeader(0, 0);
    Title("Festigkeiten bei d = " + FormatSig(numbers_, d) + " mm");
    ValueTable table(channel_, kComparisonLayout);
    table.Begin(Head());
    for (const ValueRow& row : StrengthRows()) {
      if (!AnyHolds(row)) continue;
      table.Row(ValueCells(row, [this, &row](const CurrentMaterial& m) {
        return SizeScaling(m, model_).Reduced(*row.sizeKind, row.value(m));
      }));
    }
    table.End();
    // Each material's values hold for a size of their own, and DIN 743 covers the steels
    // only: each says what it was scaled with and from.
    for (const CurrentMaterial& m : materials_) {
      const SizeScaling scaling(m, model_);
      channel_.OutputParagraph(Trim(m.base.name) + ": " + scaling.Description());
      if (const auto note = scaling.OtherRowNote()) {
        channel_.OutputParagraph(Trim(m.base.name) + ": " + *note);
      }
    }
  }

  // Each material's safety factors at the operating point, from its scaled strengths.
  void Safety() {
    if (!HasOperatingPoint(stress_)) return;
    const int loadCase = stress_.loadCase;
    channel_.OutputSectionEnd();
    // The whole block on one page: the title (5 lines), the operating point, the table's
    // head and its three rows, what S_D covers and a line per material at most.
    constexpr int kTableHeadLines = 3;
    channel_.KeepTogether(5 + 2 + kTableHeadLines + 3 + 1 + 2 +
                          static_cast<int>(materials_.size()));
    channel_.OutputPageHeader(0, 0);
    Title(kSafetyTitle);
    channel_.OutputParagraph(Oem("Lastfall ") + kLoadCaseNames[loadCase - 1] + ", " +
                             (loadCase == kLoadTorsion ? "tau m = " : "Sig.m = ") +
                             FormatStressSig(numbers_, stress_.meanStress) + ", " +
                             (loadCase == kLoadTorsion ? "tau a = " : "Sig.a = ") +
                             FormatStressSig(numbers_, stress_.amplitude) + " " +
                             StressUnitLabel(numbers_));
    std::vector<std::optional<SafetyFactors>> safety;
    for (const CurrentMaterial& m : materials_) {
      safety.push_back(OperatingPointSafety(m, stress_, model_));
    }
    ValueTable table(channel_, kComparisonLayout);
    table.Begin(Head());
    auto factorRow = [&](const char* label, const char* symbol, auto read) {
      TableRow row{Oem(label), symbol, "", {}, true};
      for (const auto& s : safety)
        row.cells.push_back(s ? FormatSafety(numbers_, read(*s)) : kNoValue);
      table.Row(row);
    };
    factorRow("Dauerfest. F1", "S_D", [](const SafetyFactors& s) { return s.constantMean; });
    factorRow("Dauerfest. F2", "S_D", [](const SafetyFactors& s) { return s.constantRatio; });
    // Against fracture for materials without a yield point; the row says which it is.
    const auto brittle = [](const std::optional<SafetyFactors>& s) {
      return s && s->againstFracture;
    };
    const bool allBrittle = std::all_of(safety.begin(), safety.end(), brittle);
    const bool anyBrittle = std::any_of(safety.begin(), safety.end(), brittle);
    factorRow(allBrittle   ? "Bruch"
              : anyBrittle ? "Fließgr./Bruch"
                           : "Fließgrenze",
              allBrittle   ? "S_B"
              : anyBrittle ? "S_F/S_B"
                           : "S_F",
              [](const SafetyFactors& s) { return std::optional<double>(s.staticLimit); });
    table.End();
    channel_.OutputParagraph("S_D: " + Oem(kSafetyScope));
    for (size_t i = 0; i < materials_.size(); ++i) {
      const std::string name = Trim(materials_[i].base.name);
      if (!safety[i]) {
        channel_.OutputParagraph(name + ": " + MissingFatigueValue(materials_[i], loadCase));
      } else if (safety[i]->Outside()) {
        channel_.OutputParagraph(name + ": " + Oem(kOutsideEnvelopeText));
      }
    }
  }

 private:
  void Title(const std::string& text) {
    channel_.OutputLine("");
    channel_.OutputLine(channel_.OutputDoubleRule());
    channel_.OutputLine(text);
    channel_.OutputLine(channel_.OutputDoubleRule());
    channel_.OutputLine("");
  }

  TableRow Head() const {
    return TextRow(
        "Kennwert", [](const CurrentMaterial& m) { return m.base.name; }, "Zeichen", "Einheit");
  }

  template <typename Read>
  TableRow TextRow(const char* label, Read read, const char* symbol = "",
                   const char* unit = "") const {
    TableRow row{Oem(label), symbol, unit, {}, false};
    for (const CurrentMaterial& m : materials_) row.cells.push_back(Trim(read(m)));
    return row;
  }

  bool AnyHolds(const ValueRow& row) const {
    return std::any_of(materials_.begin(), materials_.end(),
                       [&row](const CurrentMaterial& m) { return row.value(m) > row.threshold; });
  }

  // A row's cells; a material whose stored value is not above the threshold shows "-".
  template <typename Shown>
  TableRow ValueCells(const ValueRow& row, Shown shown) const {
    TableRow cells{Oem(row.shortLabel), Oem(row.symbol), RowUnit(numbers_, row), {}, true};
    for (const CurrentMaterial& m : materials_) {
      cells.cells.push_back(row.value(m) > row.threshold ? RowValue(numbers_, row, shown(m))
                                                         : kNoValue);
    }
    return cells;
  }

  OutputChannel& channel_;
  const std::vector<CurrentMaterial>& materials_;
  const StressInput& stress_;
  const NumberSettings& numbers_;
  const SizeInfluence model_;
};

}  // namespace

Outcome PrintComparisonSheet(OutputChannel& channel, const std::vector<CurrentMaterial>& materials,
                             const StressInput& stress, ReportTarget target) {
  const bool invalid = std::any_of(materials.begin(), materials.end(),
                                   [](const CurrentMaterial& m) { return m.materialInvalid; });
  if (materials.empty() || invalid) return channel.Ask().Fail(Oem(kInvalidMaterialMessage));
  if (auto ended = StartSheet(channel, "Werkstoffvergleich", target)) return *ended;
  ComparisonWriter writer(channel, materials, stress);
  writer.Identification();
  writer.Values();
  writer.Sources();
  writer.SizeReduced();
  writer.Safety();
  channel.OutputSectionEnd();
  return channel.OutputClose();
}

}  // namespace vrk1
