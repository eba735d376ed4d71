// Every diagram kind written as DXF and IGES for a realistic material, read back by
// ezdxf (with its audit) and OpenCASCADE (with its load check).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cad_fixture.h"
#include "counting_device.h"
#include "diagrams/diagram_sheet.h"
#include "material/current_material.h"
#include "support/run_program.h"
#include "util/code_pages.h"
#include "util/remarks_list.h"

namespace vrk1 {
namespace {

using testing::CadFixture;

// A quenched and tempered steel with every value the diagrams read.
CurrentMaterial QuenchedAndTempered() {
  CurrentMaterial m;
  m.group = {5, Oem("Vergütungsstahl")};
  m.base = {"42CRMO4", "42CrMo4", "1.7225",        5, 1100, 900, 210000, 10, 40,
            0.3,       7.85,      Oem("vergütet"), ""};
  m.fatigue = {"42CRMO4", 1260, 630, 440, 550, 330, 770, 900, 550, ""};
  m.chem.identCode = "42CRMO4";
  m.chem.minPct[0] = 0.38, m.chem.maxPct[0] = 0.45;  // C
  m.chem.minPct[5] = 0.9, m.chem.maxPct[5] = 1.2;    // Cr
  m.chem.minPct[6] = 0.15, m.chem.maxPct[6] = 0.3;   // Mo
  m.hasFatigue = true;
  m.hasChem = true;
  m.thickness = 16;
  return m;
}

struct PeerRun {
  int exitCode = -1;
  std::string out;
};

PeerRun Peer(const std::string& program, const std::vector<std::string>& args) {
  const testing::ProgramRun run = testing::RunProgram(program, args);
  return {run.exitCode, run.out + run.err};
}

class DiagramPeerTest : public ::testing::TestWithParam<int> {
 protected:
  DiagramPeerTest() {
    stress.meanStress = 200;
    stress.amplitude = 150;
    DeriveMaterialValues(material, remarks);
    material.thickness = 16;
  }
  // What the diagram sends to the DXF device, per layer and entity type.
  testing::EntityCounts Drawn() {
    DrawingLayer layer(fixture.settings, fixture.flags, fixture.backend);
    auto device = std::make_unique<testing::CountingDevice>(fixture.settings);
    const testing::CountingDevice* counter = device.get();
    layer.RegisterDevice(CadDeviceNumber::kDxf, std::move(device));
    layer.SetJob({.projectName = fixture.folder / "count", .batchCad = true});
    DiagramSheet counting{
        layer, {material, remarks, stress, limits, textLines}, fixture.settings, fixture.prompts};
    EXPECT_TRUE(counting.DrawDiagram(DiagramKindFromNumber(GetParam()).value(), 1, false));
    return counter->counts;
  }
  std::string Write(int device) {
    const std::string name = "kind" + std::to_string(GetParam());
    fixture.layer.SetJob({.projectName = fixture.folder / name, .batchCad = true});
    EXPECT_TRUE(sheet.DrawDiagram(DiagramKindFromNumber(GetParam()).value(), device, false));
    return fixture.layer.DrawingFileName();
  }

  CadFixture fixture;
  CurrentMaterial material = QuenchedAndTempered();
  RemarksList remarks;
  StressInput stress;
  DiagramLimits limits;
  std::array<std::string, 3> textLines{"Welle 3", Oem("Prüfstand"), ""};
  DiagramSheet sheet{fixture.layer,
                     {material, remarks, stress, limits, textLines},
                     fixture.settings,
                     fixture.prompts};
};

TEST_P(DiagramPeerTest, EzdxfAuditsTheDiagram) {
  const std::string path = Write(1);
  const PeerRun run = Peer("/usr/bin/python3", {VRK1_SOURCE_DIR "/tests/cad/dxf_check.py", path});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_TRUE(run.out.starts_with("errors 0\n")) << run.out;
  // Every line, arc and text the diagram drew arrives on its layer.
  const testing::EntityCounts drawn = Drawn();
  EXPECT_NE(drawn.size(), 0u);
  EXPECT_EQ(testing::DxfCheckCounts(run.out), drawn);
}

TEST_P(DiagramPeerTest, OpenCascadeLoadsTheDiagram) {
  const std::string path = Write(2);
  const PeerRun run = Peer(testing::BuiltProgram("iges_check"), {path});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  std::istringstream in(run.out);
  int entries = -1, loaded = -2, roots = -1, transferred = -2;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "directory") words >> entries >> word >> loaded;
    if (word == "roots") words >> roots >> word >> transferred;
    EXPECT_NE(word, "fail") << line;
  }
  EXPECT_GT(entries, 0) << run.out;
  EXPECT_EQ(entries, loaded) << run.out;
  EXPECT_EQ(roots, transferred) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DiagramPeerTest, ::testing::Range(1, 13));

}  // namespace
}  // namespace vrk1
