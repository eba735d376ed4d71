#include "exchange/matml_properties.h"

#include <cmath>
#include <string>
#include <utility>

namespace vrk1 {
namespace {

constexpr int kDensity = 0, kModulus = 1, kPoisson = 2, kYield = 3, kTensile = 4, kElongation = 5,
              kReduction = 6, kFirstFatigue = 7;

// Letters and digits in lower case: the form names are compared in.
std::string Folded(std::string_view name) {
  std::string folded;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') folded += static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) folded += c;
  }
  return folded;
}

// Further names of the same values in files of other programs (Granta MI, MatWeb, older
// Ansys releases), folded.
constexpr std::pair<const char*, int> kSynonyms[] = {
    {"massdensity", kDensity},
    {"youngsmodulus", kModulus},
    {"elasticmodulus", kModulus},
    {"modulusofelasticity", kModulus},
    {"tensilemodulus", kModulus},
    {"poissonratio", kPoisson},
    {"poissonsratio", kPoisson},
    {"yieldstrength", kYield},
    {"yieldstrengthelasticlimit", kYield},
    {"tensileyieldstrength", kYield},
    {"proofstress", kYield},
    {"rp02", kYield},
    {"tensilestrength", kTensile},
    {"ultimatetensilestrength", kTensile},
    {"tensileultimatestrength", kTensile},
    {"elongation", kElongation},
    {"elongationatbreak", kElongation},
    {"elongationatfracture", kElongation},
    {"reductionofarea", kReduction},
};

}  // namespace

const std::array<MatmlParameter, kMatmlParameterCount>& MatmlParameters() {
  using Q = MatmlQuantity;
  static const std::array<MatmlParameter, kMatmlParameterCount> parameters = [] {
    std::array<MatmlParameter, kMatmlParameterCount> p = {{
        {"pr_density", "Density", "pa_density", "Density", Q::Density, "Dichte"},
        {"pr_elasticity", "Elasticity", "pa_youngs_modulus", "Young's Modulus", Q::Stress,
         "Elastizitätsmodul E"},
        {"pr_elasticity", "Elasticity", "pa_poissons_ratio", "Poisson's Ratio", Q::Ratio,
         "Querkontraktionszahl µ"},
        {"pr_tensile_yield", "Tensile Yield Strength", "pa_tensile_yield", "Tensile Yield Strength",
         Q::Stress, "Streckgrenze Re"},
        {"pr_tensile_ultimate", "Tensile Ultimate Strength", "pa_tensile_ultimate",
         "Tensile Ultimate Strength", Q::Stress, "Zugfestigkeit Rm"},
        {"pr_elongation", "Elongation at Break", "pa_elongation", "Elongation at Break A5",
         Q::Percent, "Bruchdehnung A5"},
        {"pr_reduction_of_area", "Reduction of Area", "pa_reduction_of_area", "Reduction of Area Z",
         Q::Percent, "Brucheinschnürung Z"},
    }};
    static constexpr std::array<std::pair<const char*, const char*>, kFatigueValueCount> kIds = {{
        {"pr_fatigue_w", "pa_fatigue_w"},
        {"pr_fatigue_sch", "pa_fatigue_sch"},
        {"pr_bending_yield", "pa_bending_yield"},
        {"pr_fatigue_bw", "pa_fatigue_bw"},
        {"pr_fatigue_bsch", "pa_fatigue_bsch"},
        {"pr_torsion_yield", "pa_torsion_yield"},
        {"pr_fatigue_tw", "pa_fatigue_tw"},
        {"pr_fatigue_tsch", "pa_fatigue_tsch"},
    }};
    for (size_t i = 0; i < kFatigueValues.size(); ++i) {
      p[kFirstFatigue + i] = {kIds[i].first,  kFatigueValues[i].english,
                              kIds[i].second, kFatigueValues[i].english,
                              Q::Stress,      kFatigueValues[i].symbol};
    }
    return p;
  }();
  return parameters;
}

double CatalogueValue(const ExchangeMaterial& m, int i) {
  switch (i) {
    case kDensity:
      return m.rho;
    case kModulus:
      return static_cast<double>(m.e);
    case kPoisson:
      return m.mue;
    case kYield:
      return static_cast<double>(m.re);
    case kTensile:
      return static_cast<double>(m.rm);
    case kElongation:
      return m.a5;
    case kReduction:
      return m.z;
    default:
      return static_cast<double>(m.fatigue[static_cast<size_t>(i - kFirstFatigue)]);
  }
}

void SetCatalogueValue(ExchangeMaterial& m, int i, double value) {
  const auto whole = static_cast<int64_t>(std::llround(value));
  switch (i) {
    case kDensity:
      m.rho = value;
      break;
    case kModulus:
      m.e = whole;
      break;
    case kPoisson:
      m.mue = value;
      break;
    case kYield:
      m.re = whole;
      break;
    case kTensile:
      m.rm = whole;
      break;
    case kElongation:
      m.a5 = value;
      break;
    case kReduction:
      m.z = value;
      break;
    default:
      m.fatigue[static_cast<size_t>(i - kFirstFatigue)] = whole;
  }
}

double CataloguePerWritten(MatmlQuantity quantity) {
  switch (quantity) {
    case MatmlQuantity::Stress:
      return 1e-6;
    case MatmlQuantity::Density:
      return 1e-3;
    default:
      return 1;
  }
}

std::optional<int> MatmlParameterNamed(std::string_view name) {
  const std::string folded = Folded(name);
  const auto& parameters = MatmlParameters();
  for (int i = 0; i < kMatmlParameterCount; ++i) {
    const MatmlParameter& p = parameters[static_cast<size_t>(i)];
    if (folded == Folded(p.parameter)) return i;
    // A property that holds one value names it too ("Tensile Yield Strength").
    if (std::string_view(p.propertyId) != "pr_elasticity" && folded == Folded(p.property)) {
      return i;
    }
  }
  for (const auto& [synonym, i] : kSynonyms) {
    if (folded == synonym) return i;
  }
  return std::nullopt;
}

}  // namespace vrk1
