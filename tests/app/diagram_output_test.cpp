#include "app/diagram_output.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/program_state.h"
#include "diagrams/diagram_values.h"
#include "diagrams/smith_example_material.h"
#include "graphics/recording_target.h"
#include "support/temp_folder.h"
#include "util/platform/file_io.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;

class DiagramOutputTest : public ::testing::Test {
 protected:
  DiagramOutputTest() {
    settings.tempFolder = folder.String();
    settings.runFolder = settings.tempFolder;
    state.material = testing::SmithExampleMaterial();
    state.BatchCad = true;  // the file is named after the project, nothing is asked
  }

  vrk1::testing::TempFolder folder;
  ProgramState state;
  Settings settings;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, state.flags, settings.numbers};
  DiagramOutput output{state, settings, prompts};
};

// /dev/full takes the file open and every write, and fails when the data reach it: the
// error shows at the latest when the file is closed.
TEST_F(DiagramOutputTest, DrawingThatCannotBeWrittenWholeIsNotDrawn) {
  const std::pair<int, const char*> devices[] = {{1, "dxf"}, {2, "igs"}, {5, "txt"}};
  for (const auto& [device, extension] : devices) {
    state.ProjectName = folder / "gut";
    EXPECT_TRUE(output.Draw(DiagramKind::StressStrain, device)) << extension;
    EXPECT_GT(fs::file_size(folder / "gut." + extension), 0u) << extension;

    state.ProjectName = folder / "voll";
    fs::create_symlink("/dev/full", folder / "voll." + extension);
    EXPECT_TRUE(output.Draw(DiagramKind::StressStrain, device).IsFailed()) << extension;
    ASSERT_FALSE(backend.Messages().empty()) << extension;
    EXPECT_EQ(backend.Messages().back(), "Diskette/Platte voll") << extension;
  }
}

TEST_F(DiagramOutputTest, DiagramValuesAreThoseOfTheFatigueDiagramOnTheScreen) {
  output.Layer().RegisterDevice(CadDeviceNumber::kScreen, std::make_unique<RecordingCadDevice>());
  state.stress = {100, 50, kLoadTension};
  const std::string refusal = "Diagrammwerte gibt es";
  // Nothing on the screen yet, then a diagram without fatigue curves: a message, no file.
  EXPECT_TRUE(output.WriteDiagramValues().What().IsFailed());
  ASSERT_TRUE(output.Draw(DiagramKind::StressStrain, 3));
  EXPECT_TRUE(output.WriteDiagramValues().What().IsFailed());
  ASSERT_EQ(backend.Messages().size(), 2u);
  EXPECT_EQ(backend.Messages().back().rfind(refusal, 0), 0u) << backend.Messages().back();

  ASSERT_TRUE(output.Draw(DiagramKind::HaighTension, 3));
  state.ProjectName = folder / "zeichnung";
  ASSERT_TRUE(output.Draw(DiagramKind::SmithAll, 5));  // a CAD drawing leaves the screen as it is
  backend.Queue(ScriptedAnswer::File(folder / "werte"));
  const Result<std::string> written = output.WriteDiagramValues();
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, folder / "werte.csv");
  EXPECT_EQ(platform::ReadWholeFile(*written).value_or(""),
            *DiagramValuesCsv(DiagramKind::HaighTension, state.material, state.stress, settings));
  // Cancelled: nothing written, no message.
  backend.Queue(ScriptedAnswer::Cancel());
  EXPECT_TRUE(output.WriteDiagramValues().What().IsCancelled());
  EXPECT_EQ(backend.Messages().size(), 2u);
}

}  // namespace
}  // namespace vrk1
