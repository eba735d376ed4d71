// The export's files on the disk: written whole or not at all under every fault the file
// system can meet, one card per material in a folder, and the batch export's file beside
// the project, which never takes the project's place.
#include "exchange/material_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "sample_materials.h"
#include "support/every_fault.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/platform/io_result.h"
#include "util/platform/posix_file_system.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using testing::Steel42CrMo4;
using testing::TempFolder;

class MaterialExportTest : public ::testing::Test {
 protected:
  std::string Text(const std::string& path) {
    return platform::ReadWholeFile(path).value_or("(none)");
  }

  TempFolder folder_;
  PromptState flags_;
  NumberSettings numbers_;
  ScriptedPromptBackend backend_;
  Prompts prompts_{backend_, flags_, numbers_};
};

TEST_F(MaterialExportTest, EveryFormatWritesItsText) {
  for (const ExchangeFormatInfo& info : kExchangeFormats) {
    const std::string path = folder_ / (std::string("out.") + info.extension);
    ASSERT_TRUE(ExportMaterials({Steel42CrMo4()}, info.format, path, prompts_)) << info.key;
    EXPECT_EQ(Text(path), ExchangeFileText(info.format, {Steel42CrMo4()})) << info.key;
  }
}

// Every call that could change the disk fails once (short write, full disk, I/O error) or
// is the last to reach it (a crash): the file is the old one or the whole new one, and a
// failure is told.
TEST_F(MaterialExportTest, EveryFaultLeavesTheOldFileOrTheNewOne) {
  for (const ExchangeFormatInfo& info : kExchangeFormats) {
    SCOPED_TRACE(info.key);
    const std::string path = folder_ / (std::string("fault.") + info.extension);
    const std::string fresh = ExchangeFileText(info.format, {Steel42CrMo4()});
    platform::PosixFileSystem disk;
    vrk1::testing::ForEveryFault(disk, [&](platform::FaultFileSystem& files,
                                           vrk1::testing::Fault fault, const std::string& where) {
      ASSERT_EQ(platform::ReplaceFile(path, "alt"), kIoOk);
      ScriptedPromptBackend backend;
      Prompts prompts(backend, flags_, numbers_);
      const Outcome written = ExportMaterials({Steel42CrMo4()}, info.format, path, prompts, files);
      const std::string now = Text(path);
      EXPECT_TRUE(now == "alt" || now == fresh) << where;
      if (!files.Struck()) {
        EXPECT_TRUE(written.IsDone() && now == fresh) << where;
      } else if (fault != vrk1::testing::Fault::Crash) {
        EXPECT_FALSE(written.IsDone()) << where;
        EXPECT_EQ(backend.Messages().size(), 1u) << where << ": the failure must be told";
      }
    });
  }
}

TEST_F(MaterialExportTest, SeveralMaterialsGoIntoAFolderOfCardsOneEach) {
  ExchangeMaterial alu = Steel42CrMo4();
  alu.identCode = "ALK-01";
  alu.name = "EN AW-6060 T6";
  ExchangeMaterial sameName = Steel42CrMo4();
  sameName.identCode = "VER-43";
  const std::string cards = folder_ / "karten";
  ASSERT_TRUE(ExportMaterials({Steel42CrMo4(), alu, sameName}, ExchangeFormat::FreeCad020, cards,
                              prompts_));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(cards)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"42CrMo4 (VER-43).FCMat", "42CrMo4.FCMat",
                                             "EN AW-6060 T6.FCMat"}));
  EXPECT_EQ(Text(cards + "/EN AW-6060 T6.FCMat"),
            ExchangeFileText(ExchangeFormat::FreeCad020, {alu}));
  // One file holds them all where the format can.
  EXPECT_FALSE(ExportsIntoFolder(ExchangeFormat::Matml, 3));
  EXPECT_TRUE(ExportsIntoFolder(ExchangeFormat::FreeCad1, 2));
  EXPECT_FALSE(ExportsIntoFolder(ExchangeFormat::FreeCad1, 1));
}

TEST_F(MaterialExportTest, TheBatchExportWritesBesideTheProjectAndNeverOverIt) {
  CurrentMaterial m;
  m.base.identCode = "VER-09";
  m.base.name = "42CrMo4";
  m.base.rm = 1100;
  const std::string project = folder_ / "welle";
  ASSERT_TRUE(ExportProjectMaterial(m, "MatML", project, project + ".vrk", prompts_));
  EXPECT_NE(Text(project + ".xml").find("<Name>42CrMo4</Name>"), std::string::npos);
  // A project named like the export would be replaced by it.
  ASSERT_EQ(platform::ReplaceFile(folder_ / "welle.inp", "Projekt"), kIoOk);
  EXPECT_FALSE(ExportProjectMaterial(m, "inp", project, folder_ / "welle.inp", prompts_));
  EXPECT_EQ(Text(folder_ / "welle.inp"), "Projekt");
  EXPECT_FALSE(ExportProjectMaterial(m, "step", project, project + ".vrk", prompts_));
  const std::vector<std::string> messages = backend_.Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(Cp1252ToUtf8(messages[0]).find("würde die Projektdatei überschreiben"),
            std::string::npos);
  EXPECT_EQ(Cp1252ToUtf8(messages[1]), "/EXP:step: Format inp, fcmat, fcmat1 oder matml angeben");
}

}  // namespace
}  // namespace vrk1
