#include "exchange/plastic_curve.h"

#include <cmath>

#include "diagrams/stress_strain_curve.h"

namespace vrk1 {

std::vector<PlasticPoint> PlasticCurve(int64_t group, double Rm, double Re, double E, double A) {
  if (E <= 0 || Rm <= 0 || Re <= 0) return {};
  const StressStrainCurve curve = MakeStressStrainCurve(group, Rm, Re, E, A);
  if (curve.shape != StressStrainCurve::Shape::Ductile) return {};
  std::vector<PlasticPoint> plastic;
  for (size_t i = 1; i <= curve.maximumIndex; ++i) {
    const double strain = curve.points[i].strain / 100;
    const double trueStress = curve.points[i].stress * (1 + strain);
    const double plasticStrain = i == 1 ? 0 : std::log1p(strain) - trueStress / E;
    // A point that would not lie beyond the one before (a yield plateau shorter than its
    // elastic part) adds nothing a material law could take.
    if (!plastic.empty() && plasticStrain <= plastic.back().plasticStrain) continue;
    plastic.push_back({trueStress, plasticStrain});
  }
  return plastic;
}

}  // namespace vrk1
