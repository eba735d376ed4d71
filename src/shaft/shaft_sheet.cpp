#include "shaft/shaft_sheet.h"

#include <functional>
#include <optional>

#include "material/current_material.h"
#include "material/load_cases.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

constexpr const char* kNone = "-";

std::string Fixed(const NumberSettings& numbers, int decimals, double value) {
  return Trim(FormatFixed(numbers, 1, decimals, value));
}
std::string Factor(const NumberSettings& numbers, double value) {
  return Fixed(numbers, 3, value);
}
std::string Stress(const NumberSettings& numbers, double value) {
  return Fixed(numbers, 1, value);
}
std::string Safety(const NumberSettings& numbers, std::optional<double> value) {
  return value ? Fixed(numbers, 2, *value) : kNone;
}
std::string Length(double mm) {
  return MillimetresText(mm);
}

const char* OverloadText(OverloadCase overload) {
  return overload == OverloadCase::ConstantMean ? "1 (Mittelspannung konstant)"
                                                : "2 (Spannungsverhältnis konstant)";
}

std::vector<ShaftSheetRow> InputRows(const ShaftInput& in, const NumberSettings& numbers) {
  std::vector<ShaftSheetRow> rows;
  const auto row = [&rows](const char* label, const char* symbol, const char* unit,
                           std::string value) {
    rows.push_back({Oem(label), symbol, Oem(unit), std::move(value)});
  };
  row("Kerbform", "", "", Oem(NotchKindName(in.notch)));
  for (const NotchField& field : NotchFields(in)) {
    const bool length = std::string_view(field.unit) == "mm";
    row(field.label, field.symbol, field.unit,
        length ? Length(field.value) : Trim(FormatSig(numbers, field.value)));
  }
  if (NotchReducesDiameter(in.notch)) {
    row("Kerbgrunddurchmesser", "d-2t", "mm", Length(in.NominalDiameter()));
  }
  row("Wärmebehandlungsdurchmesser", "d_eff", "mm", Length(in.EffectiveDiameter()));
  row("Rauheit", "Rz", "µm", Fixed(numbers, 1, in.rz));
  row("Randschichtverfestigung", "", "", Oem(SurfaceTreatmentName(in.treatment)));
  row("Überlastfall", "", "", Oem(OverloadText(in.overload)));
  for (ShaftLoad load : kShaftLoads) {
    const MeanAmplitude& value = in.loads[LoadIndex(load)];
    const std::string label = ShaftLoadLabel(load, in.stressesGiven);
    const char* unit = ShaftLoadUnit(load, in.stressesGiven);
    row((label + " Mittelwert").c_str(), "", unit, Fixed(numbers, 3, value.mean));
    row((label + " Ausschlag").c_str(), "", unit, Fixed(numbers, 3, value.amplitude));
  }
  row("Geforderte Sicherheit", "S_min", "", Safety(numbers, in.requiredSafety));
  return rows;
}

std::vector<ShaftSheetRow> MaterialRows(const ShaftEvaluation& e, const NumberSettings& numbers) {
  const ShaftMaterial& m = e.material;
  const ShaftResult& r = e.result;
  const std::string stress = Oem("N/mm²");
  return {
      {"Zugfestigkeit (Tabellenwert)", "Rm", stress, Stress(numbers, m.tensileStrength)},
      {"Streckgrenze (Tabellenwert)", "Re", stress, Stress(numbers, m.yieldStrength)},
      {Oem("Technol. Größenfaktor Rm"), "K1", "", Factor(numbers, m.k1Tensile)},
      {Oem("Technol. Größenfaktor Re"), "K1", "", Factor(numbers, m.k1Yield)},
      {"Zugfestigkeit bei d_eff", "sig.B(d)", stress, Stress(numbers, r.tensileStrength)},
      {"Streckgrenze bei d_eff", "sig.S(d)", stress, Stress(numbers, r.yieldStrength)},
      {Oem("Einflussfaktor Randschicht"), "K_V", "", Factor(numbers, r.kV)},
  };
}

// A factor row of the kinds of stress; value gives nothing where a kind has none.
using FactorOf = std::function<std::optional<double>(const LoadFactors&)>;

class FactorRows {
 public:
  FactorRows(const ShaftResult& result, const NumberSettings& numbers)
      : result_(result), numbers_(numbers) {}

  // Labels of at most 22 characters: the sheet's table has no room for more.
  void Factor(const char* label, const char* symbol, const FactorOf& value) {
    Add(label, symbol, "", value, 3);
  }
  void Stress(const char* label, const char* symbol, const FactorOf& value) {
    Add(label, symbol, Oem("N/mm²"), value, 1);
  }
  void Gradient(const char* label, const char* symbol, const FactorOf& value) {
    Add(label, symbol, "1/mm", value, 3);
  }
  std::vector<ShaftFactorRow> Take() { return std::move(rows_); }

 private:
  void Add(const char* label, const char* symbol, const std::string& unit, const FactorOf& value,
           int decimals) {
    ShaftFactorRow row{Oem(label), symbol, unit, {}};
    bool any = false;
    for (ShaftLoad load : kShaftLoads) {
      const std::optional<double> v = value(result_.Of(load));
      row.values[LoadIndex(load)] = v ? Fixed(numbers_, decimals, *v) : kNone;
      any = any || v.has_value();
    }
    if (any) rows_.push_back(std::move(row));
  }

  const ShaftResult& result_;
  const NumberSettings& numbers_;
  std::vector<ShaftFactorRow> rows_;
};

std::vector<ShaftFactorRow> FactorTable(const ShaftResult& r, const NumberSettings& numbers) {
  using F = const LoadFactors&;
  // The kinds without a fatigue strength have no component strength either.
  const auto fatigue = [](F f, double v) {
    return f.hasFatigueValue ? std::optional<double>(v) : std::optional<double>();
  };
  FactorRows rows(r, numbers);
  rows.Stress("Mittelspannung", "sig.m", [](F f) { return f.mean; });
  rows.Stress("Ausschlagspannung", "sig.a", [](F f) { return f.amplitude; });
  rows.Stress("Höchstspannung", "sig.max", [](F f) { return f.maximum; });
  rows.Factor("Formzahl", "alpha", [](F f) { return f.alpha; });
  rows.Gradient("Spannungsgefälle", "G'", [](F f) { return f.gradient; });
  rows.Factor("Stützzahl", "n", [](F f) { return f.support; });
  rows.Factor("Kerbwirkungszahl 40 mm", "beta(dBK)", [](F f) { return f.betaAtTest; });
  rows.Factor("Größenfaktor 40 mm", "K3(dBK)", [](F f) { return f.k3AtTest; });
  rows.Factor("Größenfaktor bei d", "K3(d)", [](F f) { return f.k3; });
  rows.Factor("Kerbwirkungszahl", "beta", [](F f) { return f.beta; });
  rows.Factor("Geometr. Größenfaktor", "K2(d)", [](F f) { return f.k2; });
  rows.Factor("Rauheitsfaktor", "K_F", [](F f) { return f.kF; });
  rows.Factor("Gesamteinflussfaktor", "K", [](F f) { return f.k; });
  rows.Stress("Wechselfestigk. K1*W", "sig.W", [&](F f) { return fatigue(f, f.fatigueStrength); });
  rows.Stress("Bauteilwechselfestigk.", "sig.WK", [&](F f) { return fatigue(f, f.wk); });
  rows.Factor("Mittelspannungsempf.", "psi", [&](F f) { return fatigue(f, f.psi); });
  rows.Stress("Bauteilausschlagfestk.", "sig.ADK", [](F f) { return f.adk; });
  rows.Factor("Statischer Stützfaktor", "K2F", [](F f) { return f.k2F; });
  rows.Factor("Fließgrenzenerhöhung", "gamma F", [](F f) { return f.gammaF; });
  rows.Stress("Bauteilfließgrenze", "sig.FK", [](F f) { return f.fk; });
  return rows.Take();
}

std::vector<ShaftSheetRow> ResultRows(const ShaftResult& r, const NumberSettings& numbers) {
  const std::string stress = Oem("N/mm²");
  const std::string required = Safety(numbers, r.requiredSafety);
  return {
      {"Vergleichsmittelspannung", "sig.mv", stress, Stress(numbers, r.equivalentMean)},
      {"Vergleichsmittelspannung Torsion", "tau mv", stress,
       Stress(numbers, r.equivalentShearMean)},
      {"Sicherheit gegen Dauerbruch", "S_D", "", Safety(numbers, r.fatigueSafety)},
      {Oem("Sicherheit gegen Fließen"), "S_F", "", Safety(numbers, r.yieldSafety)},
      {Oem("Dauerfestigkeit S_D >= ") + required, "", "",
       r.fatigueSafety ? Oem(VerdictText(r.FatigueFulfilled())) : Oem("kein Ausschlag")},
      {Oem("Fließgrenze S_F >= ") + required, "", "", Oem(VerdictText(r.YieldFulfilled()))},
  };
}

std::vector<std::string> Notes(const ShaftEvaluation& e, const NumberSettings& numbers) {
  std::vector<std::string> notes = e.material.sizeNotes;
  notes.push_back(Oem("Sig.W, Sig.bW, tau W: ungekerbter polierter Stab d = ") +
                  Length(e.material.fatigueBar) +
                  Oem(" mm, Stützzahl enthalten; K2(d) bezogen auf diesen Stab"));
  if (e.result.hardSurface) {
    notes.push_back(
        Oem("Harte Randschicht: K2F = 1, gamma F = 1; der Anrissnachweis der "
            "Randschicht (DIN 743-1:2012) ist nicht enthalten"));
  }
  return notes;
}

}  // namespace

ShaftSheet ShaftSheetOf(const ShaftInput& input, const Checked<ShaftEvaluation>& evaluation,
                        const NumberSettings& numbers) {
  ShaftSheet sheet;
  sheet.subtitle = "DIN 743-1 bis -3 (2012)";
  sheet.inputs = InputRows(input, numbers);
  if (!evaluation) {
    sheet.refusal = evaluation.refusal;
    return sheet;
  }
  const ShaftEvaluation& e = *evaluation.value;
  sheet.subtitle += ", " + e.material.name;
  sheet.material = MaterialRows(e, numbers);
  sheet.notes = Notes(e, numbers);
  sheet.factors = FactorTable(e.result, numbers);
  sheet.results = ResultRows(e.result, numbers);
  sheet.verdict = std::string(kShaftSheetTitle) + ": " + Oem(VerdictText(e.result.Fulfilled()));
  return sheet;
}

std::vector<std::string> ShaftColumnLines(const ShaftInput& in, const ShaftResult& r,
                                          ShaftLoad load, const NumberSettings& numbers) {
  const LoadFactors& f = r.Of(load);
  std::vector<std::string> lines = {"Wellennachweis DIN 743", Oem(NotchKindName(in.notch))};
  std::string section = "d = " + Length(in.d);
  if (in.notch == NotchKind::Shoulder) section += ", D = " + Length(in.D);
  if (in.notch == NotchKind::Shoulder || in.notch == NotchKind::Groove) {
    section += ", r = " + Length(in.r);
  }
  if (NotchReducesDiameter(in.notch)) section += ", t = " + Length(in.t);
  lines.push_back(section + " mm");
  lines.push_back("d_eff = " + Length(r.effectiveDiameter) +
                  " mm, Rz = " + Fixed(numbers, 1, in.rz));
  lines.push_back("K_V = " + Factor(numbers, r.kV) + Oem(", Überlastfall ") +
                  IntToStr(static_cast<int>(in.overload)));
  lines.push_back(Oem(kLoadCaseNames[LoadIndex(load)]) + ":");
  if (f.alpha) lines.push_back("alpha = " + Factor(numbers, *f.alpha));
  if (f.support) lines.push_back("n = " + Factor(numbers, *f.support));
  lines.push_back("beta = " + Factor(numbers, f.beta));
  lines.push_back("K2 = " + Factor(numbers, f.k2) + ", K_F = " + Factor(numbers, f.kF));
  lines.push_back("K = " + Factor(numbers, f.k) + ", psi = " + Factor(numbers, f.psi));
  return lines;
}

std::vector<std::string> ShaftVerdictLines(const ShaftResult& r, const NumberSettings& numbers) {
  return {"S_D = " + Safety(numbers, r.fatigueSafety), "S_F = " + Safety(numbers, r.yieldSafety),
          "S_min = " + Safety(numbers, r.requiredSafety) + ": " + Oem(VerdictText(r.Fulfilled()))};
}

}  // namespace vrk1
