#pragma once
// A fresh folder for one test, removed with everything in it afterwards. mkdtemp makes
// the name unique across processes (CTest runs tests of one executable side by side)
// and the folder private (mode 0700).
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace vrk1::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vrk1-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a temporary folder from " + pattern);
    }
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  std::string String() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace vrk1::testing
