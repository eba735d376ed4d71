// What the user reads when a file they named cannot be written: the folder that is not
// there, else the cause the result code tells, else the name refused.
#include "util/write_failure.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/io_result.h"

namespace vrk1 {
namespace {

TEST(WriteFailure, NamesTheMissingFolderBeforeAnyCause) {
  testing::TempFolder folder;
  const std::string missing = folder / "fehlt/tiefer";
  const struct {
    std::string path;
    int code;
    std::string message;
  } cases[] = {
      {missing + "/probe.vrk", 2,
       Oem("Der Ordner \"") + missing +
           Oem("\" existiert nicht: probe.vrk wurde nicht gespeichert !")},
      {folder / "voll.vrk", kIoDiskFull, folder / "voll.vrk" + ": Diskette/Platte voll !"},
      {folder / "seltsam.vrk", 2,
       Oem("Ungültiger Dateiname \"") + (folder / "seltsam.vrk") + "\" !"},
  };
  for (const auto& c : cases) EXPECT_EQ(WriteFailureMessage(c.path, c.code), c.message) << c.path;
}

}  // namespace
}  // namespace vrk1
