#include "diagrams/stress_strain_curve.h"

namespace vrk1 {

StressStrainCurve MakeStressStrainCurve(int64_t group, double Rm, double Re, double E, double A) {
  const double epsE = Re / E * 100;
  const double delta = Rm - Re;
  StressStrainCurve curve;
  curve.points = {{0, 0}, {epsE, Re}};
  double fracture = 0;  // stress at fracture
  if (group == 1 && A > 9) {
    curve.points.push_back({epsE + 0.1 * A, Re});
    curve.points.push_back({0.44 * A, Re + 0.7 * delta});
    fracture = 0.85 * Rm;
    curve.yieldMarkHeight = 1.02 * Re;
  } else if (A > 0 && Re != Rm) {
    curve.points.push_back({epsE + 0.04 * A, Re + 0.38 * delta});
    curve.points.push_back({epsE + 0.12 * A, Re + 0.55 * delta});
    fracture = 0.9 * Rm;
    curve.yieldMarkHeight = Re;
  } else {
    curve.shape =
        Re != Rm ? StressStrainCurve::Shape::HookeOnly : StressStrainCurve::Shape::Brittle;
    return curve;
  }
  curve.shape = StressStrainCurve::Shape::Ductile;
  curve.points.push_back({0.6 * A, Re + 0.95 * delta});
  curve.maximumIndex = curve.points.size();
  curve.points.push_back({0.75 * A, Rm});
  curve.points.push_back({0.75 * A + 0.35 * (A - 0.75 * A), Rm - (Rm - fracture) / 6});
  curve.points.push_back({A, fracture});
  return curve;
}

}  // namespace vrk1
