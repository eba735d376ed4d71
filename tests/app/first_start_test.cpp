// A user's first start of an installed program: the configuration made from the shipped
// default, the catalogue copied once, and the program folder of an installed tree.
#include "app/first_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "app/configuration.h"
#include "app/configuration_file.h"
#include "support/every_fault.h"
#include "support/temp_folder.h"
#include "util/platform/environment.h"
#include "util/platform/file_system_wrapper.h"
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

// A copy that could not be made (a full disk, an I/O error, a crash) once still wrote the
// configuration naming the missing catalogue, and every later start failed. At every
// fault at every call the first start leaves no configuration, or one with the whole
// catalogue; the next start then makes both, and no half-made copy or lock file is left.
TEST_F(FirstStart, AFaultLeavesNoConfigurationOrAWholeCatalogueAndTheNextStartMakesBoth) {
  const auto whole = [&] {
    for (const auto& entry : fs::directory_iterator(tree.Shared() / "catalogue")) {
      if (entry.path().extension() != ".dbf") continue;
      if (Slurp(Catalogue() / entry.path().filename()) != Slurp(entry.path())) return false;
    }
    return true;
  };
  testing::ForEveryFault(
      platform::LocalFiles(),
      [&](platform::FaultFileSystem& files, testing::Fault fault, const std::string& where) {
        fs::remove_all(home.Path() / "config");
        fs::remove_all(home.Path() / "data");
        backend.Queue(ScriptedAnswer::Retry(false));  // the configuration's write, when it fails
        const bool made = MakeUserConfiguration(place, tree.Shared().string(), Catalogue().string(),
                                                prompts, files);
        // After a crash the program is gone whatever it thought it did.
        if (fault != testing::Fault::Crash) {
          EXPECT_EQ(made, fs::exists(home.Path() / "config/vrk1.cfg")) << where;
          EXPECT_TRUE(!made || whole()) << where;
        }
        ASSERT_TRUE(Make()) << where;
        EXPECT_TRUE(whole()) << where;
        EXPECT_EQ(Configured().dbfFolder, Catalogue().string()) << where;
        std::vector<std::string> beside;
        for (const auto& entry : fs::directory_iterator(Catalogue().parent_path())) {
          // An empty lock file whose removal failed may stay: the next copy takes it.
          if (entry.path().filename() != "catalogue.lock") {
            beside.push_back(entry.path().filename().string());
          }
        }
        EXPECT_EQ(beside, std::vector<std::string>{"catalogue"}) << where;
      });
}

// Records the calls that put the copy on the disk and give it its name.
class RecordingFiles final : public platform::FileSystemWrapper {
 public:
  using FileSystemWrapper::FileSystemWrapper;
  int Open(const std::string& path, platform::File::Mode mode,
           std::unique_ptr<platform::File>* file) override {
    const int error = Base().Open(path, mode, file);
    if (error == 0) *file = std::make_unique<Recorded>(*this, path, std::move(*file));
    return error;
  }
  int SyncFolder(const std::string& path) override {
    calls.push_back("sync folder " + path);
    return Base().SyncFolder(path);
  }
  int Rename(const std::string& from, const std::string& to) override {
    calls.push_back("rename " + from + " " + to);
    return Base().Rename(from, to);
  }
  std::vector<std::string> calls;

 private:
  // A file whose Sync is recorded; everything else passes to the file below.
  class Recorded final : public platform::File {
   public:
    Recorded(RecordingFiles& files, std::string path, std::unique_ptr<File> base)
        : files_(files), path_(std::move(path)), base_(std::move(base)) {}
    int ReadAt(uint64_t offset, void* data, size_t size, size_t* got) const override {
      return base_->ReadAt(offset, data, size, got);
    }
    int WriteAt(uint64_t offset, const void* data, size_t size) override {
      return base_->WriteAt(offset, data, size);
    }
    int Size(uint64_t* size) const override { return base_->Size(size); }
    int Truncate(uint64_t size) override { return base_->Truncate(size); }
    int Sync() override {
      files_.calls.push_back("sync " + path_);
      return base_->Sync();
    }
    int Identify(platform::FileIdentity* identity) const override {
      return base_->Identify(identity);
    }
    void MapForReading() override { base_->MapForReading(); }
    bool Maps(uint64_t offset, size_t size) const override { return base_->Maps(offset, size); }
    void Prefetch(uint64_t offset, size_t size) const override { base_->Prefetch(offset, size); }
    void* MapShared(size_t size) override { return base_->MapShared(size); }
    platform::LockResult TryLock(uint64_t offset, uint64_t length, LockKind kind) override {
      return base_->TryLock(offset, length, kind);
    }
    platform::LockResult WaitLock(uint64_t offset, uint64_t length, LockKind kind) override {
      return base_->WaitLock(offset, length, kind);
    }
    int Unlock(uint64_t offset, uint64_t length) override { return base_->Unlock(offset, length); }

   private:
    RecordingFiles& files_;
    std::string path_;
    std::unique_ptr<File> base_;
  };
};

// A power loss a second after the first start left six empty tables for good: the copy
// was renamed before its bytes were on the disk. Every table is synced, then the fresh
// folder, then it is renamed, then the folder it now stands in is synced.
TEST_F(FirstStart, TheCopyIsOnTheDiskBeforeItTakesTheCataloguesName) {
  RecordingFiles files(platform::LocalFiles());
  ASSERT_TRUE(
      MakeUserConfiguration(place, tree.Shared().string(), Catalogue().string(), prompts, files));
  const auto at = [&](const std::string& prefix) {
    const auto found =
        std::find_if(files.calls.begin(), files.calls.end(),
                     [&](const std::string& call) { return call.starts_with(prefix); });
    EXPECT_NE(found, files.calls.end()) << prefix;
    return found - files.calls.begin();
  };
  const std::string fresh = Catalogue().string() + ".new-";
  const auto rename = at("rename " + fresh);
  for (const auto& entry : fs::directory_iterator(tree.Shared() / "catalogue")) {
    if (entry.path().extension() != ".dbf") continue;
    EXPECT_LT(at("sync " + fresh), rename);
    const std::string name = entry.path().filename().string();
    const auto synced = std::find_if(files.calls.begin(), files.calls.end(), [&](const auto& c) {
      return c.starts_with("sync " + fresh) && c.ends_with("/" + name);
    });
    EXPECT_LT(synced - files.calls.begin(), rename) << name;
  }
  EXPECT_LT(at("sync folder " + fresh), rename);
  const auto parentSynced = std::find(files.calls.begin(), files.calls.end(),
                                      "sync folder " + Catalogue().parent_path().string());
  EXPECT_GT(parentSynced - files.calls.begin(), rename);
}

// The XDG base directory specification says relative XDG variables are to be ignored:
// each working folder got a configuration and a catalogue of its own. Without a home
// folder nothing is made in the working folder or in a missing home's place.
// Puts the variables back as they were, for the tests after this one in the process.
class KeptEnvironment {
 public:
  explicit KeptEnvironment(std::vector<std::string> names) : names_(std::move(names)) {
    for (const std::string& name : names_) {
      const char* value = std::getenv(name.c_str());
      values_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~KeptEnvironment() {
    for (size_t i = 0; i < names_.size(); ++i) {
      if (values_[i]) {
        ::setenv(names_[i].c_str(), values_[i]->c_str(), 1);
      } else {
        ::unsetenv(names_[i].c_str());
      }
    }
  }

 private:
  std::vector<std::string> names_;
  std::vector<std::optional<std::string>> values_;
};

TEST(UserFolders, RelativeXdgFoldersAreIgnoredAndAHomeThatIsNoFolderIsNamed) {
  const KeptEnvironment kept({"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"});
  testing::TempFolder home;
  struct Environment {
    const char* home;  // nullptr: not set; "@": the test's folder
    const char* config;
    const char* data;
    std::string configFolder;  // expected, "@" for the test's folder
    std::string catalogueFolder;
    const char* problem;
  };
  const Environment kCases[] = {
      {"@", "cfg", "data", "@/.config/korvane", "@/.local/share/vrk1/catalogue", ""},
      {"@", "/etc/xdg-cfg", "/srv/data", "/etc/xdg-cfg/korvane", "/srv/data/vrk1/catalogue", ""},
      {nullptr, "", "", "", "", "HOME ist nicht gesetzt"},
      {"@/missing", "", "", "", "", "ist kein Ordner"},
      {"relative", "", "", "", "", "kein absoluter Pfad"},
  };
  const auto place = [&](std::string text) {
    if (text.starts_with("@")) text = home.String() + text.substr(1);
    return text;
  };
  for (const Environment& c : kCases) {
    if (c.home == nullptr) {
      ::unsetenv("HOME");
    } else {
      ::setenv("HOME", place(c.home).c_str(), 1);
    }
    ::setenv("XDG_CONFIG_HOME", c.config, 1);
    ::setenv("XDG_DATA_HOME", c.data, 1);
    EXPECT_EQ(UserConfigurationFolder(), place(c.configFolder)) << (c.home ? c.home : "unset");
    EXPECT_EQ(UserCatalogueFolder(), place(c.catalogueFolder)) << (c.home ? c.home : "unset");
    EXPECT_NE(platform::HomeProblem().find(c.problem), std::string::npos)
        << platform::HomeProblem();
    EXPECT_EQ(platform::HomeProblem().empty(), std::string(c.problem).empty());
  }
  EXPECT_FALSE(fs::exists(home.Path() / "missing"));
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
