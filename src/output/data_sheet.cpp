#include "output/data_sheet.h"

#include <cmath>
#include <functional>

#include "diagrams/fatigue_model.h"
#include "diagrams/safety_factors.h"
#include "diagrams/size_factors.h"
#include "material/material_sources.h"
#include "output/shaft_sheet_output.h"
#include "output/value_rows.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/strings.h"
#include "util/units.h"

namespace vrk1 {

namespace {

constexpr int kLabelWidth = 34;
constexpr int kInfoLineLength = 45;
// What the bending and torsion values are, so that nobody applies the support number twice.
constexpr const char* kFatigueBar =
    "Sig.bW, tau W: ungekerbter polierter Stab d = 10 mm, Stützzahl enthalten";
constexpr const char* kDesignationNote =
    "Hinweis: Die Bezeichnungen sind vergleichbar, nicht identisch.";
constexpr int kValueWidth = 6;  // the stresses' FormatStress(6, 0)

constexpr std::array<const char*, kElementCount> kElementNames = {
    "Kohlenstoff", "Silizium", "Mangan", "Phosphor", "Schwefel",   "Chrom",
    "Molybdän",    "Nickel",   "Kupfer", "Vanadium", "Stickstoff", "Wolfram",
    "Aluminium",   "Bor",      "Titan",  "Niob",     "Blei",       "Kobalt"};

class DataSheetWriter {
 public:
  DataSheetWriter(OutputChannel& channel, const CurrentMaterial& material,
                  const StressInput& stress)
      : channel_(channel),
        m_(material),
        stress_(stress),
        numbers_(channel.Config().numbers),
        scaling_(material, channel.Config().sizeInfluence) {}

  void Identification() {
    channel_.OutputLine("");
    channel_.OutputLine(channel_.OutputDoubleRule());
    channel_.OutputCellLine(PadRight("WERKSTOFF:", kLabelWidth) + m_.base.name);
    channel_.OutputLine(channel_.OutputDoubleRule());
    channel_.OutputLine("");
    Labelled("Ident Nr.:", m_.base.identCode);
    Labelled("Werkstoff Nr.:", m_.base.materialNo);
    Labelled("Werkstoff Typ:", m_.group.groupName + "(" + std::to_string(m_.group.groupNo) + ")");
  }

  void Values() {
    for (const auto* rows : {&ConstantRows(), &StrengthRows()}) {
      for (const ValueRow& row : *rows) Row(row, row.value(m_));
    }
    if (m_.hasFatigue) {
      Source(kPartFatigue);
      channel_.OutputLine(Oem(kFatigueBar));
      channel_.OutputLine(channel_.OutputRuleLine());
    }
    for (const ValueRow& row : ElongationRows()) Row(row, row.value(m_));
    Source(kPartBase);
    Info("Info 1:   ", m_.base.info1);
    Info("Info 2:   ", m_.base.info2);
    channel_.OutputSectionEnd();
  }

  void SizeReducedBlock() {
    const std::optional<std::string> otherRow = scaling_.OtherRowNote();
    if (!scaling_.ChangesValues() && !otherRow) return;
    // The block's own heads: those of an earlier table ("1", "2", or the chemistry's
    // " min.", " max.") would stand over its one value column.
    channel_.OutputSetColumns("", "Zeichen", "Einheit", "      Wert", "");
    Section(1, m_.base.name + " " + "bei" + " d = " + FormatSig(numbers_, m_.thickness) + " mm",
            scaling_.Description());
    for (const ValueRow& row : StrengthRows()) {
      if (row.value(m_) > row.threshold) {
        channel_.OutputRow4(
            Oem(row.label), Oem(row.symbol), StressUnitLabel(numbers_),
            FormatStress(numbers_, 6, 0, scaling_.Reduced(*row.sizeKind, row.value(m_))));
      }
    }
    if (otherRow) {
      channel_.OutputLine(*otherRow);
      channel_.OutputLine(channel_.OutputRuleLine());
    }
    channel_.OutputSectionEnd();
  }

  // The safety factors at the entered operating point, from the strengths above.
  void SafetyBlock() {
    if (!HasOperatingPoint(stress_)) return;
    const int loadCase = stress_.loadCase;
    const bool torsion = loadCase == kLoadTorsion;
    const auto safety = OperatingPointSafety(m_, stress_, channel_.Config().sizeInfluence);
    // The block on one page: the section's title (6 lines), the two stresses and three
    // factors as rows, what S_D covers, the rule.
    constexpr int kTitleLines = 6;
    const int rows = safety ? 2 + 3 : 2;
    channel_.KeepTogether(kTitleLines + rows * channel_.RowLines() + 1 +
                          (safety && safety->Outside() ? 1 : 0) + 1);
    Section(1, kSafetyTitle, Oem("Lastfall ") + Oem(kLoadCaseNames[loadCase - 1]));
    const std::string unit = StressUnitLabel(numbers_);
    // Right-aligned with the stresses above, which take 6 characters.
    const auto shown = [](const std::string& text) { return PadLeft(text, kValueWidth); };
    channel_.OutputRow4("Mittelspannung", torsion ? "tau m" : "Sig.m", unit,
                        shown(FormatStressSig(numbers_, stress_.meanStress)));
    channel_.OutputRow4("Ausschlagspannung", torsion ? "tau a" : "Sig.a", unit,
                        shown(FormatStressSig(numbers_, stress_.amplitude)));
    if (!safety) {
      // The load case lacks a strength: its message says which.
      channel_.OutputLine(MissingFatigueValue(m_, loadCase));
      channel_.OutputLine(channel_.OutputRuleLine());
    } else {
      channel_.OutputRow4(Oem("Dauerfestigkeit, Überlastfall F1"), "S_D", "",
                          shown(FormatSafety(numbers_, safety->constantMean)));
      channel_.OutputRow4(Oem("Dauerfestigkeit, Überlastfall F2"), "S_D", "",
                          shown(FormatSafety(numbers_, safety->constantRatio)));
      channel_.OutputRow4(Oem(StaticSafetyLabel(*safety)), StaticSafetySymbol(*safety), "",
                          shown(FormatSafety(numbers_, safety->staticLimit)));
      channel_.OutputLine("S_D: " + Oem(kSafetyScope));
      if (safety->Outside()) channel_.OutputLine(Oem(kOutsideEnvelopeText));
      channel_.OutputLine(channel_.OutputRuleLine());
    }
    channel_.OutputSectionEnd();
  }

  void Chemistry() {
    if (!m_.hasChem) return;
    channel_.OutputSetColumns("", "Zeichen", "Einheit", " min.", " max.");
    Section(1, "Legierungsbestandteile von  " + m_.base.name);
    for (int i = 0; i < kElementCount; ++i) {
      const std::string min = FormatFixed(numbers_, 3, 3, m_.chem.minPct[i]);
      const std::string max = FormatFixed(numbers_, 3, 3, m_.chem.maxPct[i]);
      // Read back from the printed text, so that a value that prints as 0 is left out.
      if (ParseFloat(CommaToDot(min)) > 0 || ParseFloat(CommaToDot(max)) > 0) {
        channel_.OutputRow5(Oem(kElementNames[i]), kElementSymbols[i], "%", min, max);
      }
    }
    Source(kPartChem);
    channel_.OutputSectionEnd();
  }

  void Designations() {
    if (!m_.hasComp) return;
    // One table, kept whole: its title (5 lines), the note, the name and every designation
    // as rows, the source under its rule; rather on a page of its own than its last rows.
    constexpr int kTitleLines = 5;
    channel_.KeepTogether(kTitleLines + 2 + (1 + kDesignationCount) * channel_.RowLines() + 2);
    Section(0, m_.base.identCode + " - " + "Internationaler Normenvergleich");
    channel_.OutputLine(kDesignationNote);
    channel_.OutputLine("");
    channel_.OutputRow4("VRK1-Name", "", "", m_.base.name);
    for (int i = 0; i < kDesignationCount; ++i) {
      channel_.OutputRow4(Oem(kDesignationLabels[i]), "", "", m_.comp.designation[i]);
    }
    Source(kPartComp);
    channel_.OutputSectionEnd();
  }

 private:
  void Labelled(const char* label, const std::string& text) {
    channel_.OutputCellLine(PadRight(label, kLabelWidth) + text);
    channel_.OutputLine(channel_.OutputRuleLine());
  }

  void Row(const ValueRow& row, double value) {
    if (!(value > row.threshold)) return;
    channel_.OutputRow4(Oem(row.label), Oem(row.symbol), RowUnit(numbers_, row),
                        RowValue(numbers_, row, value));
  }

  // Where the part's values come from, as long as it takes, under a rule of its own.
  void Source(int part) {
    OutputLongLine(channel_, SourceLine(m_, part));
    channel_.OutputLine(channel_.OutputRuleLine());
  }

  void Info(const char* label, const std::string& text) {
    if (Trim(text).empty()) return;
    channel_.OutputCellLine(LeftStr(label + text, kInfoLineLength));
    channel_.OutputLine(channel_.OutputRuleLine());
  }

  void Section(int style, const std::string& title, const std::string& subtitle = "") {
    OutputSection(channel_, style, title, subtitle);
  }

  OutputChannel& channel_;
  const CurrentMaterial& m_;
  const StressInput& stress_;
  const NumberSettings& numbers_;
  const SizeScaling scaling_;
};

}  // namespace

void OutputSection(OutputChannel& channel, int style, const std::string& title,
                   const std::string& subtitle) {
  channel.OutputPageHeader(0, style);
  channel.OutputLine("");
  channel.OutputLine(channel.OutputDoubleRule());
  channel.OutputLine(title);
  if (!subtitle.empty()) channel.OutputLine(subtitle);
  channel.OutputLine(channel.OutputDoubleRule());
  channel.OutputLine("");
}

void OutputLongLine(OutputChannel& channel, const std::string& text) {
  if (channel.IsTextTarget()) {
    channel.OutputWrapped(text);
  } else {
    channel.OutputCellLine(text);
  }
}

std::optional<Outcome> StartSheet(OutputChannel& channel, const std::string& title,
                                  ReportTarget target) {
  const OutputServices& services = channel.Services();
  const ReportProject project = services.project();
  channel.OutputSetHeader(services.programTitle + " V" + services.version + "     " + title,
                          project.textLines[0], project.textLines[1], project.textLines[2], "", 0);
  channel.OutputOpen(target, project.name);
  if (Outcome opened = channel.OpenOutputFile(); !opened) return opened;
  channel.OutputPageHeader(1, 0);
  if (!channel.Job()) return channel.OutputClose();
  return std::nullopt;
}

Outcome PrintDataSheet(OutputChannel& channel, const CurrentMaterial& material,
                       const StressInput& stress, ReportTarget target,
                       const std::optional<ShaftInput>& shaft) {
  if (material.materialInvalid) return channel.Ask().Fail(Oem(kInvalidMaterialMessage));
  if (auto ended = StartSheet(channel, "Werkstoffdatenbank", target)) return *ended;
  DataSheetWriter writer(channel, material, stress);
  writer.Identification();
  writer.Values();
  writer.SizeReducedBlock();
  writer.SafetyBlock();
  if (shaft) WriteShaftSection(channel, *shaft, material);
  writer.Chemistry();
  writer.Designations();
  return channel.OutputClose();
}

}  // namespace vrk1
