#pragma once
// The five records of a material as the program holds them in memory: texts in the OEM
// set cut to their field widths, strengths and the modulus in whole N/mm², lengths in
// mm, elongation, reduction of area and composition in percent.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vrk1 {

// Text field widths in the tables.
inline constexpr int kIdentCodeWidth = 9;
inline constexpr int kGroupNameWidth = 25;
inline constexpr int kNameWidth = 18;
inline constexpr int kMaterialNoWidth = 9;
inline constexpr int kInfoWidth = 35;
inline constexpr int kFatigueRemarkWidth = 35;
inline constexpr int kChemRemarkWidth = 25;

// vrk1typ: a material group.
struct GroupRecord {
  int64_t groupNo = 0;    // 1: key
  std::string groupName;  // 2: shown as "Typ"
};

// vrk1base: base data.
struct BaseRecord {
  std::string identCode;   // 1: key
  std::string name;        // 2: short name
  std::string materialNo;  // 3
  int64_t groupNo = 0;     // 4
  int64_t rm = 0;          // 5: tensile strength
  int64_t re = 0;          // 6: yield strength
  int64_t e = 0;           // 7: Young's modulus
  double a5 = 0;           // 8: elongation at fracture, %
  double z = 0;            // 9: reduction of area, %
  double mue = 0;          // 10: Poisson's ratio
  double rho = 0;          // 11: density, kg/dm³
  std::string info1;       // 12
  std::string info2;       // 13
};

// vrk1dyn: fatigue strengths of the three load cases.
struct FatigueRecord {
  std::string identCode;      // 1: key
  int64_t sigmaBF = 0;        // 2: bending, yield value
  int64_t tauF = 0;           // 3: torsion, yield value
  int64_t sigmaW = 0;         // 4: tension/compression, fully reversed
  int64_t sigmaBW = 0;        // 5: bending, fully reversed
  int64_t tauW = 0;           // 6: torsion, fully reversed
  int64_t sigmaSch = 0;       // 7: tension/compression, pulsating
  int64_t sigmaBSch = 0;      // 8: bending, pulsating
  int64_t tauSch = 0;         // 9: torsion, pulsating
  std::string fatigueRemark;  // 10: kept unchanged, shown nowhere
};

// vrk1ch: chemical composition, minimum and maximum mass fraction of 18 elements.
inline constexpr int kElementCount = 18;
struct ChemRecord {
  std::string identCode;                       // 1: key
  std::string chemRemark;                      // 2: kept unchanged, shown nowhere
  std::array<double, kElementCount> minPct{};  // field 2k+1 for element k = 1..18
  std::array<double, kElementCount> maxPct{};  // field 2k+2
};
// Chemical symbols in the fixed element order of the table.
inline constexpr std::array<const char*, kElementCount> kElementSymbols = {
    "C", "Si", "Mn", "P",  "S", "Cr", "Mo", "Ni", "Cu",
    "V", "N",  "W",  "Al", "B", "Ti", "Nb", "Pb", "Co"};
// The elements as the data form's grid labels them (UTF-8 literals).
inline constexpr std::array<const char*, kElementCount> kElementLabels = {
    "Kohlenstoff C", "Silizium Si", "Mangan Mn", "Phosphor P", "Schwefel S",   "Chrom Cr",
    "Molybdän Mo",   "Nickel Ni",   "Kupfer Cu", "Vanadium V", "Stickstoff N", "Wolfram W",
    "Aluminium Al",  "Bor B",       "Titan Ti",  "Niob Nb",    "Blei Pb",      "Kobalt Co"};

// vrk1comp: designations of the material in other standards.
inline constexpr int kDesignationCount = 15;
inline constexpr std::array<int, kDesignationCount> kDesignationWidths = {
    10, 10, 10, 15, 12, 12, 18, 10, 10, 10, 10, 15, 10, 10, 10};
// The standard each designation field belongs to, as the form and the data sheet label it
// (UTF-8 literals).
inline constexpr std::array<const char*, kDesignationCount> kDesignationLabels = {
    "EN10027-1 (Europa)",
    "EN10027-2 (Europa)",
    "EN10025 (Europa)",
    "DIN (Deutschland)",
    "NBN (Belgien)",
    "AFNOR (Frankreich)",
    "B.S. (Großbritannien)",
    "UNI (Italien)",
    "JIS (Japan)",
    "SS (Schweden)",
    "GOST (Russland)",
    "UNE (Spanien)",
    "AISI/SAE/ASTM (U.S.A.)",
    "andere",
    "Info"};
struct CompRecord {
  std::string identCode;                                   // 1: key
  std::array<std::string, kDesignationCount> designation;  // fields 2..16, [0] is i = 1
};

// vrk1src: where the values of each part of the material come from (standard, handbook,
// estimate with its method, or the user's own test). The parts are the base values,
// fatigue strengths, composition and designations, in that order; a part's table kind is
// its index + 2. An empty text means no source is stored.
inline constexpr int kSourcedPartCount = 4;
inline constexpr int kSourceWidth = 254;
struct SourceRecord {
  std::array<std::string, kSourcedPartCount> text;  // OEM, cut to kSourceWidth
  std::array<int64_t, kSourcedPartCount> recNo{};   // rows read (1-based; 0 = none)
};

// vrk1dim: the size a material's stored values hold for, a class of its standard:
// from < d <= to in mm (from 0: every d up to to). A material without a row holds the
// values of the 10 mm bar the fatigue estimates are made for.
struct SizeClass {
  double from = 0;
  double to = 0;  // 0: no class stored
  bool Stored() const { return to > 0; }
  bool Holds(double d) const { return d > from && d <= to; }
};

// Another row of the same grade in another size class, with the strengths the size model
// compares (whole N/mm²).
struct SizeSibling {
  std::string identCode;
  SizeClass size;
  int64_t rm = 0;
  int64_t re = 0;
};

// A material's size class and the rows of the same grade in the others.
struct SizeRecord {
  SizeClass size;
  std::vector<SizeSibling> siblings;
};

}  // namespace vrk1
