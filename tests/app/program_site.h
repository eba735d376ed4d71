#pragma once
// A folder for end-to-end runs of the built program: a copy of wvrk1 beside a copy of the
// shipped configuration (the program reads vrk1.cfg from its own folder), pointing at a
// catalogue of its own (test processes run side by side, and an index build needs its
// table to itself), and the demo project welle.vrk.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace vrk1::testing {

// Batch runs see no display, so they never open a window.
inline const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY",
                                                    "QT_QPA_PLATFORM"};

class ProgramSite {
 public:
  // catalogue: a folder of tables to copy (default: the shipped sample).
  explicit ProgramSite(const std::filesystem::path& catalogue =
                           std::filesystem::path(VRK1_SOURCE_DIR) / "data/catalogue/dbf") {
    namespace fs = std::filesystem;
    const fs::path root = VRK1_SOURCE_DIR;
    fs::copy_file(BuiltProgram("wvrk1"), folder_ / "wvrk1");
    std::ifstream in(root / "data/vrk1.cfg", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string config = text.str();
    fs::copy(catalogue, Catalogue(), fs::copy_options::recursive);
    // A catalogue written moments ago has its indexes built at every use until its times
    // settle: the runs of a test would then make more calls in their first seconds than
    // later. An installed catalogue is old, and so is this one.
    const auto installed = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const fs::directory_entry& entry : fs::directory_iterator(Catalogue())) {
      fs::last_write_time(entry.path(), installed);
    }
    config.replace(config.find("data/catalogue/dbf"), 18, Catalogue().string());
    std::ofstream(folder_ / "vrk1.cfg", std::ios::binary) << config;
    fs::create_directories(folder_.Path() / "build/demo");
    fs::copy_file(root / "data/demo/welle.vrk", folder_ / "welle.vrk");
  }

  std::filesystem::path Catalogue() const { return folder_.Path() / "catalogue"; }
  const std::filesystem::path& Path() const { return folder_.Path(); }
  std::string String() const { return folder_.String(); }
  std::string operator/(const std::string& name) const { return folder_ / name; }

  // The program with these arguments, started in the site's folder.
  ProgramRun Run(const std::vector<std::string>& args, const std::string& tmpDir = "") const {
    return RunProgram(folder_ / "wvrk1", args, kNoDisplay, folder_.String(), tmpDir);
  }
  // A batch mode on a project of the site.
  ProgramRun Batch(const std::string& project, const std::string& mode,
                   const std::string& tmpDir = "") const {
    return Run({folder_ / project, mode}, tmpDir);
  }

 private:
  TempFolder folder_;
};

}  // namespace vrk1::testing
