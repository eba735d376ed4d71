#include "output/value_rows.h"

#include "util/number_format.h"
#include "util/units.h"

namespace vrk1 {

using K = StrengthKind;

const std::vector<ValueRow>& ConstantRows() {
  static const std::vector<ValueRow> rows = {
      {"Elastizitätsmodul", "Elastizitätsmodul", "E", ValueRow::Stress, 6, 0, "",
       [](const CurrentMaterial& m) { return double(m.base.e); }, 0.1, std::nullopt},
      {"Schubmodul", "Schubmodul", "G", ValueRow::Stress, 6, 0, "",
       [](const CurrentMaterial& m) { return m.shearModulus; }, 0.1, std::nullopt},
      {"Querkontraktionszahl", "Poissonzahl", "µ", ValueRow::Number, 4, 2, "",
       [](const CurrentMaterial& m) { return m.base.mue; }, 0.01, std::nullopt},
      {"Dichte", "Dichte", "rho", ValueRow::Number, 2, 2, "kg/dm3",
       [](const CurrentMaterial& m) { return m.base.rho; }, 0.1, std::nullopt},
  };
  return rows;
}

const std::vector<ValueRow>& StrengthRows() {
  using M = const CurrentMaterial&;
  static const std::vector<ValueRow> rows = {
      {"Zugfestigkeit", "Zugfestigkeit", "Rm", ValueRow::Stress, 6, 0, "",
       [](M m) { return double(m.base.rm); }, 0.1, K::Tensile},
      {"Streckgrenze", "Streckgrenze", "Re", ValueRow::Stress, 6, 0, "",
       [](M m) { return double(m.base.re); }, 0.1, K::Yield},
      {"Max.Zugspannung wechselnd", "Zug wechselnd", "Sigma W", ValueRow::Stress, 6, 0, "",
       [](M m) { return double(m.fatigue.sigmaW); }, 0.1, K::Fatigue},
      {"Max.Zugspannung schwellend", "Zug schwellend", "Sig.sch", ValueRow::Stress, 6, 0, "",
       [](M m) { return double(m.fatigue.sigmaSch); }, 0.1, K::Fatigue},
      {"Biegegrenze", "Biegegrenze", "Sig.bF", ValueRow::Stress, 6, 0, "",
       [](M m) { return double(m.fatigue.sigmaBF); }, 0.1, K::Yield},
      {"Max.Biegespannung wechselnd", "Biegung wechselnd", "Sig.bW", ValueRow::Stress, 6, 0, "",
       [](M m) { return double(m.fatigue.sigmaBW); }, 0.1, K::FatigueBendTorsion},
      {"Max.Biegespannung schwellend", "Biegung schwellend", "Sig.bSch", ValueRow::Stress, 6, 0, "",
       [](M m) { return double(m.fatigue.sigmaBSch); }, 0.1, K::FatigueBendTorsion},
      {"Torsionsgrenze", "Torsionsgrenze", "tau tF", ValueRow::Stress, 6, 0, "",
       [](M m) { return double(m.fatigue.tauF); }, 0.1, K::Yield},
      {"Max.Schubspannung wechselnd", "Torsion wechselnd", "tau W", ValueRow::Stress, 6, 0, "",
       [](M m) { return double(m.fatigue.tauW); }, 0.1, K::FatigueBendTorsion},
      {"Max.Schubspannung schwellend", "Torsion schwellend", "tau sch", ValueRow::Stress, 6, 0, "",
       [](M m) { return double(m.fatigue.tauSch); }, 0.1, K::FatigueBendTorsion},
  };
  return rows;
}

const std::vector<ValueRow>& ElongationRows() {
  static const std::vector<ValueRow> rows = {
      {"Bruchdehnung", "Bruchdehnung", "A5", ValueRow::Number, 4, 1, "%",
       [](const CurrentMaterial& m) { return m.base.a5; }, 0.1, std::nullopt},
      {"Brucheinschnürung", "Brucheinschnürung", "Z", ValueRow::Number, 4, 1, "%",
       [](const CurrentMaterial& m) { return m.base.z; }, 0.1, std::nullopt},
  };
  return rows;
}

std::string RowUnit(const NumberSettings& numbers, const ValueRow& row) {
  return row.kind == ValueRow::Stress ? StressUnitLabel(numbers) : std::string(row.unit);
}

std::string RowValue(const NumberSettings& numbers, const ValueRow& row, double value) {
  return row.kind == ValueRow::Stress ? FormatStress(numbers, row.width, row.decimals, value)
                                      : FormatFixed(numbers, row.width, row.decimals, value);
}

}  // namespace vrk1
