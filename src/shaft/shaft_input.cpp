#include "shaft/shaft_input.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "util/code_pages.h"
#include "util/number_settings.h"

namespace vrk1 {
namespace {

constexpr std::array<const char*, kNotchKindCount> kNotchNames = {
    "ohne Kerbe",   "Absatz",
    "Umlaufkerbe",  "Passfedernut",
    "Pressverband", "Sicherungsringnut",
    "Querbohrung",  "Kerbwirkungszahl von Hand"};

constexpr std::array<const char*, kSurfaceTreatmentCount> kTreatmentNames = {
    "keine",
    "Nitrieren",
    "Einsatzhärten",
    "Karbonitrieren",
    "Festwalzen",
    "Kugelstrahlen",
    "Induktiv- oder Flammhärten",
    "K_V von Hand"};

// What a refusal names: the field and the range it must lie in.
struct Field {
  const char* label;  // UTF-8
  double value;
  ValueRange range;
};

std::optional<std::string> Refuse(const Field& field) {
  if (std::isfinite(field.value) && field.range.Contains(field.value)) return std::nullopt;
  const NumberSettings numbers;  // the project file's "."
  return RangeRefusal(numbers, Oem(field.label), field.range);
}

// The enumerator whose name is name, by the table of names in the enumeration's order.
template <typename Enum, size_t N>
std::optional<Enum> Named(const std::array<const char*, N>& names, const std::string& name) {
  const auto at = std::find_if(names.begin(), names.end(),
                               [&name](const char* candidate) { return name == candidate; });
  if (at == names.end()) return std::nullopt;
  return static_cast<Enum>(at - names.begin());
}

constexpr std::array<const char*, 3> kForceLabels = {"Längskraft", "Biegemoment", "Torsionsmoment"};
constexpr std::array<const char*, 3> kStressLabels = {"Zug/Druck-Spannung", "Biegespannung",
                                                      "Torsionsspannung"};

}  // namespace

const char* NotchKindName(NotchKind kind) {
  return kNotchNames[static_cast<size_t>(kind)];
}

std::optional<NotchKind> NotchKindNamed(const std::string& name) {
  return Named<NotchKind>(kNotchNames, name);
}

bool NotchFactorByHand(NotchKind kind) {
  return kind == NotchKind::RetainingRing || kind == NotchKind::CrossBore ||
         kind == NotchKind::ByHand;
}

bool NotchReducesDiameter(NotchKind kind) {
  return kind == NotchKind::Groove || kind == NotchKind::RetainingRing;
}

const char* SurfaceTreatmentName(SurfaceTreatment treatment) {
  return kTreatmentNames[static_cast<size_t>(treatment)];
}

std::optional<SurfaceTreatment> SurfaceTreatmentNamed(const std::string& name) {
  return Named<SurfaceTreatment>(kTreatmentNames, name);
}

bool HardSurfaceLayer(SurfaceTreatment treatment) {
  return treatment == SurfaceTreatment::Nitriding || treatment == SurfaceTreatment::CaseHardening ||
         treatment == SurfaceTreatment::Carbonitriding ||
         treatment == SurfaceTreatment::InductionHardening;
}

const char* ShaftLoadLabel(ShaftLoad load, bool stresses) {
  return (stresses ? kStressLabels : kForceLabels)[LoadIndex(load)];
}

const char* ShaftLoadUnit(ShaftLoad load, bool stresses) {
  if (stresses) return "N/mm²";
  return load == ShaftLoad::Tension ? "kN" : "N·m";
}

std::vector<NotchField> NotchFields(const ShaftInput& in) {
  std::vector<NotchField> fields = {{"Durchmesser d", "d", "mm", in.d, kShaftDiameterRange}};
  switch (in.notch) {
    case NotchKind::Shoulder:
      fields.push_back({"Durchmesser D", "D", "mm", in.D, kShaftDiameterRange});
      fields.push_back({"Kerbradius r", "r", "mm", in.r, kNotchLengthRange});
      break;
    case NotchKind::Groove:
      fields.push_back({"Kerbtiefe t", "t", "mm", in.t, kNotchLengthRange});
      fields.push_back({"Kerbradius r", "r", "mm", in.r, kNotchLengthRange});
      break;
    case NotchKind::RetainingRing:
      fields.push_back({"Kerbtiefe t", "t", "mm", in.t, kNotchLengthRange});
      break;
    case NotchKind::CrossBore:
      fields.push_back({"Bohrungsdurchmesser", "d_L", "mm", in.bore, kNotchLengthRange});
      break;
    case NotchKind::Keyway:
      fields.push_back({"Anzahl Passfedern", "", "", static_cast<double>(in.keys), kKeyCountRange});
      break;
    case NotchKind::None:
    case NotchKind::PressFit:
    case NotchKind::ByHand:
      break;
  }
  if (NotchFactorByHand(in.notch)) {
    fields.push_back({"Kerbwirkungszahl beta sigma", "beta", "", in.betaSigma, kNotchFactorRange});
    fields.push_back({"Kerbwirkungszahl beta tau", "beta", "", in.betaTau, kNotchFactorRange});
  }
  return fields;
}

double ShaftInput::NominalDiameter() const {
  return NotchReducesDiameter(notch) ? d - 2 * t : d;
}

double ShaftInput::EffectiveDiameter() const {
  if (deff > 0) return deff;
  return notch == NotchKind::Shoulder ? std::max(d, D) : d;
}

std::optional<std::string> ShaftInputProblem(const ShaftInput& in) {
  for (const NotchField& field : NotchFields(in)) {
    if (auto refused = Refuse({field.label, field.value, field.range})) return refused;
  }
  if (in.notch == NotchKind::Shoulder && !(in.D > in.d)) {
    return Oem("Durchmesser D: muss größer als d sein !");
  }
  if (NotchReducesDiameter(in.notch) && !(in.NominalDiameter() >= kShaftDiameterRange.min)) {
    return Oem("Kerbtiefe t: der Kerbgrund d - 2 t muss mindestens 1 mm messen !");
  }
  if (in.notch == NotchKind::CrossBore && !(in.bore < in.d)) {
    return Oem("Bohrungsdurchmesser: muss kleiner als d sein !");
  }
  if (auto refused = Refuse({"Durchmesser d_eff", in.deff, kEffectiveDiameterRange})) {
    return refused;
  }
  const double largest = in.notch == NotchKind::Shoulder ? std::max(in.d, in.D) : in.d;
  if (in.deff != 0 && in.deff < largest) {
    return Oem("Durchmesser d_eff: mindestens der größte Durchmesser des Querschnitts !");
  }
  if (auto refused = Refuse({"Rauheit Rz", in.rz, kRoughnessRange})) return refused;
  if (in.treatment == SurfaceTreatment::ByHand) {
    if (auto refused = Refuse({"K_V", in.kvByHand, kTreatmentFactorRange})) return refused;
  }
  bool loaded = false;
  for (ShaftLoad load : kShaftLoads) {
    const MeanAmplitude& value = in.loads[LoadIndex(load)];
    const std::string label = ShaftLoadLabel(load, in.stressesGiven);
    const std::string mean = label + " Mittelwert", amplitude = label + " Ausschlag";
    if (auto refused = Refuse({mean.c_str(), value.mean, kLoadRange})) return refused;
    if (auto refused = Refuse({amplitude.c_str(), value.amplitude, kAmplitudeRange})) {
      return refused;
    }
    loaded = loaded || value.mean != 0 || value.amplitude != 0;
  }
  if (!loaded) return Oem("Belastung: weder Mittelwert noch Ausschlag eingegeben !");
  return Refuse({"Geforderte Sicherheit S_min", in.requiredSafety, kRequiredSafetyRange});
}

}  // namespace vrk1
