// The fatigue diagrams of materials whose Smith corner would lie beyond the limit F
// (W < M·F): grey cast iron and a wrought aluminium alloy of the catalogue, with their
// stored FKM estimates. Written as DXF and read back by ezdxf, the envelope closes on
// the 45-degree line and nowhere allows more than the stored values.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

#include "cad/cad_numbers.h"
#include "cad_fixture.h"
#include "diagrams/diagram_kinds.h"
#include "diagrams/diagram_sheet.h"
#include "diagrams/fatigue_model.h"
#include "material/current_material.h"
#include "support/run_program.h"
#include "util/remarks_list.h"

namespace vrk1 {
namespace {

using testing::CadFixture;

// Base and fatigue values as the catalogue stores them (vrk1base.tsv, vrk1dyn.tsv).
CurrentMaterial Material(const char* ident, int64_t group, int64_t rm, int64_t re,
                         FatigueRecord fatigue) {
  CurrentMaterial m;
  m.group = {group, ident};
  m.base.identCode = ident;
  m.base.name = ident;
  m.base.groupNo = group;
  m.base.rm = rm;
  m.base.re = re;
  m.base.e = 100000;
  m.base.mue = 0.3;
  m.fatigue = fatigue;
  m.hasFatigue = true;
  return m;
}

CurrentMaterial GreyCastIron() {  // GJL-04, EN-GJL-300, wall 10-20 mm
  return Material("GJL-04", 9, 270, 270, {"GJL-04", 380, 295, 80, 115, 95, 110, 155, 135, ""});
}
CurrentMaterial WroughtAluminium() {  // ALK-09, EN AW-7075 T6
  return Material("ALK-09", 11, 540, 480, {"ALK-09", 575, 335, 160, 175, 100, 215, 235, 160, ""});
}

struct Case {
  const char* name;
  CurrentMaterial (*material)();
  DiagramKind kind;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class FatigueEnvelopeTest : public ::testing::TestWithParam<Case> {};

TEST_P(FatigueEnvelopeTest, EnvelopeNeverExceedsTheStoredValues) {
  const Case& c = GetParam();
  CadFixture fixture;
  CurrentMaterial material = c.material();
  RemarksList remarks;
  DeriveMaterialValues(material, remarks);
  StressInput stress;
  DiagramLimits limits;
  std::array<std::string, 3> textLines{};
  DiagramSheet sheet{fixture.layer,
                     {material, remarks, stress, limits, textLines},
                     fixture.settings,
                     fixture.prompts};
  fixture.layer.SetJob({.projectName = fixture.folder / c.name, .batchCad = true});
  ASSERT_TRUE(sheet.DrawDiagram(c.kind, 1, false));
  const DiagramDescriptor& descriptor = DescribeDiagram(c.kind);
  const FatigueValues v = RawFatigueValues(material, descriptor.loadCase);
  const auto F = static_cast<double>(v.F), W = static_cast<double>(v.W);
  const auto Sch = static_cast<double>(v.Sch);
  ASSERT_GT(SmithCornerAbscissa(F, W, Sch), F) << "the case needs a corner beyond F";
  const bool smith = descriptor.curves == DiagramCurves::Smith;
  const testing::ProgramRun run = testing::RunProgram(
      "/usr/bin/python3",
      {VRK1_SOURCE_DIR "/tests/cad/envelope_check.py", fixture.layer.DrawingFileName(),
       smith ? "smith" : "haigh", std::to_string(F), std::to_string(W), std::to_string(Sch),
       DxfLayerName(fixture.settings, kPenReference),
       DxfLayerName(fixture.settings, LoadCasePen(descriptor.loadCase))});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  // The upper line from (0, W) through (Sch/2, Sch) meets the 45-degree line at x.
  const double x = W / (1 - 2 * (Sch - W) / Sch);
  double closesX = 0, closesY = 0;
  std::istringstream in(run.out);
  std::string word;
  in >> word >> closesX >> closesY;
  ASSERT_EQ(word, "closes") << run.out;
  const double tolerance = 0.005 * F;
  EXPECT_NEAR(closesX, x, tolerance);
  EXPECT_NEAR(closesY, smith ? x : 0, tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, FatigueEnvelopeTest,
    ::testing::Values(Case{"gjl_smith_tension", GreyCastIron, DiagramKind::SmithTension},
                      Case{"gjl_smith_bending", GreyCastIron, DiagramKind::SmithBending},
                      Case{"gjl_haigh_torsion", GreyCastIron, DiagramKind::HaighTorsion},
                      Case{"alk_smith_bending", WroughtAluminium, DiagramKind::SmithBending},
                      Case{"alk_haigh_tension", WroughtAluminium, DiagramKind::HaighTension}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vrk1
