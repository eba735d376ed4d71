#include "diagrams/material_block.h"

#include <algorithm>
#include <array>

#include "diagrams/fatigue_model.h"
#include "diagrams/size_factors.h"
#include "material/current_material.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

constexpr size_t kMaxTextLineLength = 24;
constexpr int kPenTension = 19;
constexpr int kPenBending = 21;
constexpr int kPenTorsion = 18;

// Designations 4 … 13 carry the name of their standard; the others stand alone.
constexpr std::array<const char*, kDesignationCount> kDesignationPrefixes = {
    "",      "",    "",       "DIN: ", "NBN: ",           "AFNOR: ", "B.S.: ", "UNI: ",
    "JIS: ", "SS ", "GOST: ", "UNE: ", "AISI/SAE/ASTM: ", "",        ""};

bool Blank(std::string_view text) {
  return Trim(text).empty();
}

}  // namespace

void BlockColumn::MaterialHead(const CurrentMaterial& material, std::string_view firstTextLine) {
  if (firstTextLine.size() <= kMaxTextLineLength) Text(std::string(firstTextLine));
  Text(material.base.name);
  Text("Vrk-Nr.: " + material.base.materialNo);
  Text("Ident-Nr.: " + material.base.identCode);
  Text(material.group.groupName);
}

std::vector<BlockLine> MaterialBlockLines(const CurrentMaterial& material,
                                          std::string_view firstTextLine,
                                          const NumberSettings& numbers, SizeInfluence model,
                                          const std::vector<std::string>& operatingPointLines) {
  const BaseRecord& b = material.base;
  const FatigueRecord& f = material.fatigue;
  BlockColumn column;
  column.Pen(kPenTension);
  column.MaterialHead(material, firstTextLine);

  if (material.hasComp) {
    for (int i = 0; i < kDesignationCount; ++i) {
      const std::string& designation = material.comp.designation[i];
      if (!Blank(designation)) column.Text(kDesignationPrefixes[i] + designation);
    }
  }

  if (b.e > 0.1) column.Value("E", static_cast<double>(b.e));
  if (b.mue > 0.01) column.Text(Oem("µ = ") + FormatFixed(numbers, 2, 2, b.mue));
  if (b.rho > 0.1) column.Text("rho = " + FormatFixed(numbers, 2, 2, b.rho) + " kg/dm3");

  struct Strength {
    const char* label;
    StrengthKind kind;
    int64_t value;
  };
  const SizeScaling scaling(material, model);
  auto strengths = [&](std::initializer_list<Strength> list) {
    for (const Strength& s : list) {
      const double reduced = scaling.Reduced(s.kind, static_cast<double>(s.value));
      if (reduced > 0) column.Value(s.label, reduced);
    }
  };
  using K = StrengthKind;
  strengths({{"Rm", K::Tensile, b.rm},
             {"Re", K::Yield, b.re},
             {"sig.W", K::Fatigue, f.sigmaW},
             {"sig.Sch", K::Fatigue, f.sigmaSch}});
  column.Pen(kPenBending);
  strengths({{"sig.bF", K::Yield, f.sigmaBF},
             {"sig.bW", K::FatigueBendTorsion, f.sigmaBW},
             {"sig.bSch", K::FatigueBendTorsion, f.sigmaBSch}});
  column.Pen(kPenTorsion);
  strengths({{"tau tF", K::Yield, f.tauF},
             {"tau W", K::FatigueBendTorsion, f.tauW},
             {"tau sch", K::FatigueBendTorsion, f.tauSch}});
  if (GroupHasThickness(material)) {
    for (const std::string& line : scaling.ColumnLines()) column.Text(line);
  }
  if (!operatingPointLines.empty()) {
    column.Pen(kPenOperatingPoint);
    for (const std::string& line : operatingPointLines) column.Text(line);
  }
  column.Pen(kPenTension);

  if (b.a5 > 0) column.Text("A5 = " + FormatFixed(numbers, 2, 1, b.a5) + " %");
  if (b.z > 0) column.Text("Z = " + FormatFixed(numbers, 2, 1, b.z) + " %");
  if (!Blank(b.info1)) column.Text(b.info1);
  if (!Blank(b.info2)) column.Text(b.info2);

  if (material.hasChem) {
    const ChemRecord& c = material.chem;
    for (int k = 0; k < kElementCount; ++k) {
      if (!(c.minPct[k] > 0 || c.maxPct[k] > 0)) continue;
      column.Text(std::string(kElementSymbols[k]) + " = " +
                  Trim(FormatFixed(numbers, 3, 3, c.minPct[k])) + " .. " +
                  Trim(FormatFixed(numbers, 3, 3, c.maxPct[k])) + "%");
    }
  }
  return column.Take();
}

BlockSetting FitBlock(const std::vector<BlockLine>& lines,
                      const std::function<size_t(const BlockLine&)>& shownLength,
                      double characterWidth) {
  constexpr double kStepPerHeight = 1.6;  // CadTextLine's step in text heights and spacing
  // In text heights, the least step between two lines: below a line's baseline its
  // underscores ("S_D") and descenders reach about 0.3 heights, and they must stay clear of
  // the next line's capitals, or "S_D F2" reads as an overline over the line below.
  constexpr double kTightestStep = 1.45;
  size_t shown = 0, widest = 0;
  for (const BlockLine& line : lines) {
    if (line.kind == BlockLine::Kind::Pen) continue;
    const size_t length = shownLength(line);
    if (length == 0) continue;  // CadTextLine skips empty lines
    ++shown;
    widest = std::max(widest, length);
  }
  BlockSetting setting;
  const double across = kBlockRight - kBlockX;
  if (widest > 0 && static_cast<double>(widest) * setting.width * characterWidth > across) {
    setting.width = across / (static_cast<double>(widest) * characterWidth);
  }
  if (shown < 2) return setting;
  const double steps = static_cast<double>(shown - 1);
  const double room = kBlockY - kBlockFoot;
  const double usualStep = setting.height * kStepPerHeight * setting.lineSpacing;
  if (steps * usualStep <= room) return setting;
  const double step = room / steps;
  if (step < kTightestStep * setting.height) {
    const double scale = step / (kTightestStep * setting.height);
    setting.height *= scale;
    setting.width *= scale;
  }
  setting.lineSpacing = step / (setting.height * kStepPerHeight);
  return setting;
}

}  // namespace vrk1
