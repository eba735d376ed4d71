// Diagrams as the files a designer keeps: one Smith, one Haigh, the quick view and one
// size diagram, each as DXF, IGES and drawing text, compared byte for byte with golden
// files. A difference is shown through the dump script of its format, one object per
// line; VRK1_UPDATE_GOLDEN=1 rewrites the golden files (review the difference first).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cad_fixture.h"
#include "diagrams/diagram_sheet.h"
#include "diagrams/longest_column_material.h"
#include "support/run_program.h"
#include "util/remarks_list.h"

namespace vrk1 {
namespace {

using testing::CadFixture;

const std::string kGoldenFolder = VRK1_SOURCE_DIR "/tests/cad/golden/";

struct Format {
  int device;
  const char* extension;
  const char* dumpScript;
};
constexpr Format kFormats[] = {
    {1, "dxf", "dump_dxf.py"}, {2, "igs", "dump_iges.py"}, {5, "txt", "dump_drawing_text.py"}};

struct GoldenKind {
  DiagramKind kind;
  const char* name;
};
constexpr GoldenKind kKinds[] = {{DiagramKind::SmithBending, "smith_bending"},
                                 {DiagramKind::HaighAll, "haigh_all"},
                                 {DiagramKind::Overview, "quick_view"},
                                 {DiagramKind::RmOfD, "size_rm"}};

std::vector<std::string> DumpLines(const Format& format, const std::string& path) {
  const auto run =
      testing::RunProgram("/usr/bin/python3", {kGoldenFolder + format.dumpScript, path});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> lines;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first lines where the dumps differ, with their neighbours.
std::string DumpDifference(const Format& format, const std::string& golden,
                           const std::string& written) {
  const std::vector<std::string> a = DumpLines(format, golden), b = DumpLines(format, written);
  size_t first = 0;
  while (first < a.size() && first < b.size() && a[first] == b[first]) ++first;
  std::ostringstream out;
  out << "dumps differ from line " << first + 1 << " (- golden, + written):\n";
  for (size_t i = first; i < first + 6; ++i) {
    if (i < a.size()) out << "- " << a[i] << "\n";
    if (i < b.size()) out << "+ " << b[i] << "\n";
  }
  return out.str();
}

class DiagramGoldenTest : public ::testing::TestWithParam<GoldenKind> {
 protected:
  DiagramGoldenTest() {
    fixture.settings.numbers.CadTextType = 2;  // as shipped: Windows code page
  }

  CadFixture fixture;
  CurrentMaterial material = testing::LongestColumnMaterial();
  RemarksList remarks;
  StressInput stress{150, 100, kLoadBending};
  DiagramLimits limits;
  std::array<std::string, 3> textLines{"Welle 3", "", ""};
  DiagramSheet sheet{fixture.layer,
                     {material, remarks, stress, limits, textLines},
                     fixture.settings,
                     fixture.prompts};
};

TEST_P(DiagramGoldenTest, FilesEqualTheirGoldenFiles) {
  for (const Format& format : kFormats) {
    const std::string name = GetParam().name;
    fixture.layer.SetJob({.projectName = fixture.folder / name, .batchCad = true});
    ASSERT_TRUE(sheet.DrawDiagram(GetParam().kind, format.device, false));
    const std::string written = fixture.layer.DrawingFileName();
    const std::string golden = kGoldenFolder + "diagrams/" + name + "." + format.extension;
    if (std::getenv("VRK1_UPDATE_GOLDEN")) {
      std::ofstream(golden, std::ios::binary) << fixture.Read(written);
      continue;
    }
    if (fixture.Read(written) != fixture.Read(golden)) {
      ADD_FAILURE() << golden << "\n" << DumpDifference(format, golden, written);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FourDiagrams, DiagramGoldenTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vrk1
