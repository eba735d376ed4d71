// A user's first start of an installed program: the configuration made from the shipped
// default, the catalogue copied once, and the program folder of an installed tree.
#include "app/first_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/configuration.h"
#include "app/configuration_file.h"
#include "support/temp_folder.h"
#include "util/prompt_backend.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// <root>/usr/bin and <root>/usr/share/vrk1 as the package lays them out.
struct InstalledTree {
  InstalledTree() {
    const fs::path source = VRK1_SOURCE_DIR;
    fs::create_directories(Bin());
    fs::create_directories(Shared() / "catalogue");
    fs::create_directories(Shared() / "help");
    fs::copy_file(source / "data/vrk1.cfg", Shared() / "vrk1.cfg");
    for (const auto& entry : fs::directory_iterator(source / "data/catalogue/dbf")) {
      fs::copy_file(entry.path(), Shared() / "catalogue" / entry.path().filename());
    }
    fs::copy_file(source / "data/catalogue/vrk1base.tsv", Shared() / "catalogue/vrk1base.tsv");
  }
  fs::path Bin() const { return root.Path() / "usr/bin"; }
  fs::path Shared() const { return root.Path() / "usr/share/vrk1"; }

  testing::TempFolder root;
};

class FirstStart : public ::testing::Test {
 protected:
  Settings Configured() {
    Settings settings;
    ParseConfiguration(Slurp(home.Path() / "config/vrk1.cfg"), settings, "/work/projects");
    return settings;
  }
  bool Make() {
    return MakeUserConfiguration(place, tree.Shared().string(), Catalogue().string(), prompts);
  }
  fs::path Catalogue() const { return home.Path() / "data/vrk1/catalogue"; }

  InstalledTree tree;
  testing::TempFolder home;
  ConfigurationPlace place{(home.Path() / "config").string()};
  PromptState flags;
  NumberSettings numbers;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, numbers};
};

TEST_F(FirstStart, ConfigurationNamesTheUsersCatalogueTheShippedHelpAndTheCurrentFolder) {
  ASSERT_TRUE(Make());
  const Settings settings = Configured();
  EXPECT_EQ(settings.dbfFolder, Catalogue().string());
  EXPECT_EQ(settings.makerFolder, (tree.Shared() / "help").string());
  // Projects and drawings: the folder the program is started in.
  EXPECT_EQ(settings.dataFolder, "/work/projects");
  EXPECT_EQ(settings.cadFolder, ".");
  // Everything else as shipped.
  Settings shipped;
  ParseConfiguration(Slurp(tree.Shared() / "vrk1.cfg"), shipped, "/work/projects");
  EXPECT_EQ(settings.backgroundColour, shipped.backgroundColour);
  EXPECT_EQ(settings.numbers.CadTextType, shipped.numbers.CadTextType);
  EXPECT_TRUE(backend.Events().empty());
}

TEST_F(FirstStart, CatalogueTablesAreCopiedWholeAndTheirSourcesStayShipped) {
  ASSERT_TRUE(Make());
  int tables = 0;
  for (const auto& entry : fs::directory_iterator(tree.Shared() / "catalogue")) {
    const fs::path copy = Catalogue() / entry.path().filename();
    if (entry.path().extension() == ".dbf") {
      ++tables;
      EXPECT_EQ(Slurp(copy), Slurp(entry.path())) << copy;
    } else {
      EXPECT_FALSE(fs::exists(copy)) << copy;
    }
  }
  EXPECT_EQ(tables, 7);  // the five material tables, the sources and the size classes
  // No half-made copy is left beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Catalogue().parent_path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(FirstStart, UsersCatalogueIsNeverReplaced) {
  fs::create_directories(Catalogue());
  std::ofstream(Catalogue() / "vrk1base.dbf", std::ios::binary) << "edited by the user";
  ASSERT_TRUE(Make());
  EXPECT_EQ(Slurp(Catalogue() / "vrk1base.dbf"), "edited by the user");
  EXPECT_FALSE(fs::exists(Catalogue() / "vrk1typ.dbf"));
  EXPECT_EQ(Configured().dbfFolder, Catalogue().string());
}

TEST_F(FirstStart, MissingShippedConfigurationIsReported) {
  fs::remove(tree.Shared() / "vrk1.cfg");
  EXPECT_FALSE(Make());
  ASSERT_EQ(backend.Events().size(), 1u);
  EXPECT_NE(backend.Events()[0].text.find("vrk1.cfg kann nicht gelesen werden"), std::string::npos);
  EXPECT_FALSE(fs::exists(home.Path() / "config/vrk1.cfg"));
}

TEST(InstalledTree, KeepsItsConfigurationWithTheUserEvenWhereItMayWrite) {
  const InstalledTree tree;
  const std::string bin = tree.Bin().string();
  EXPECT_EQ(SharedDataFolder(bin), tree.Shared().string());
  EXPECT_TRUE(IsInstalledProgram(bin));
  // The test may write usr/bin (as root may write /usr/bin): still the user's folder.
  EXPECT_EQ(ProgramFolder(bin), UserConfigurationFolder());
  // A configuration placed beside the program is the administrator's choice and is used.
  std::ofstream(tree.Bin() / "vrk1.cfg") << "";
  EXPECT_EQ(ProgramFolder(bin), bin);
}

TEST(InstalledTree, BuildFolderStaysTheProgramFolder) {
  const testing::TempFolder build;
  fs::create_directories(build.Path() / "bin");
  const std::string bin = (build.Path() / "bin").string();
  EXPECT_FALSE(IsInstalledProgram(bin));
  EXPECT_EQ(ProgramFolder(bin), bin);
}

}  // namespace
}  // namespace vrk1
