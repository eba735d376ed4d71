#include "app/diagram_output.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/program_state.h"
#include "diagrams/smith_example_material.h"
#include "support/temp_folder.h"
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
    EXPECT_FALSE(output.Draw(DiagramKind::StressStrain, device)) << extension;
    EXPECT_TRUE(state.flags.AbortFlag) << extension;
    ASSERT_FALSE(backend.Messages().empty()) << extension;
    EXPECT_EQ(backend.Messages().back(), "Diskette/Platte voll") << extension;
    state.flags.AbortFlag = false;
  }
}

}  // namespace
}  // namespace vrk1
