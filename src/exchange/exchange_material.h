#pragma once
// A material as it travels to and from FE and CAD programs: its texts in UTF-8, which
// the files handed to other programs hold, and its values in the units the catalogue
// stores them (strengths and E in N/mm², A5, Z and the composition in %, density in
// kg/dm³). The catalogue's form of a material (CurrentMaterial, OEM texts) is converted
// at this edge in both directions.
#include <array>
#include <cstdint>
#include <string>

#include "material/current_material.h"

namespace vrk1 {

// The eight fatigue strengths of a material, in the order the exchange files list them.
inline constexpr int kFatigueValueCount = 8;
struct FatigueValueName {
  int64_t FatigueRecord::*field;
  const char* english;  // the property name in MatML files
  const char* symbol;   // as the data sheet writes it
};
inline constexpr std::array<FatigueValueName, kFatigueValueCount> kFatigueValues = {{
    {&FatigueRecord::sigmaW, "Fatigue Strength Tension-Compression Fully Reversed", "Sigma w"},
    {&FatigueRecord::sigmaSch, "Fatigue Strength Tension-Compression Pulsating", "Sigma sch"},
    {&FatigueRecord::sigmaBF, "Bending Yield Strength", "Sigma bF"},
    {&FatigueRecord::sigmaBW, "Fatigue Strength Bending Fully Reversed", "Sigma bw"},
    {&FatigueRecord::sigmaBSch, "Fatigue Strength Bending Pulsating", "Sigma bsch"},
    {&FatigueRecord::tauF, "Torsional Yield Strength", "Tau F"},
    {&FatigueRecord::tauW, "Fatigue Strength Torsion Fully Reversed", "Tau w"},
    {&FatigueRecord::tauSch, "Fatigue Strength Torsion Pulsating", "Tau sch"},
}};

struct ExchangeMaterial {
  // Texts (UTF-8, without control characters or trailing blanks).
  std::string identCode;
  std::string name;
  std::string materialNo;
  std::string groupName;
  std::string info1;
  std::string info2;
  std::string sizeClass;  // "d <= 16 mm", or "" when the values hold for the 10 mm bar
  std::array<std::string, kDesignationCount> designations;
  std::array<std::string, kSourcedPartCount> sources;  // "" when none is stored

  int64_t groupNo = 0;
  int64_t rm = 0;
  int64_t re = 0;
  int64_t e = 0;
  double a5 = 0;
  double z = 0;
  double mue = 0;
  double rho = 0;
  std::array<int64_t, kFatigueValueCount> fatigue{};  // kFatigueValues' order; 0 = none
  std::array<double, kElementCount> minPct{};
  std::array<double, kElementCount> maxPct{};

  bool HasComposition() const;
};

// The catalogue's material for the files.
ExchangeMaterial ExchangeMaterialOf(const CurrentMaterial& material);
// The catalogue's form of a material read from a file: texts in code page 850 (characters
// it lacks become '?') cut to the widths of their fields, the record numbers empty.
CurrentMaterial CatalogueMaterialOf(const ExchangeMaterial& material);

}  // namespace vrk1
