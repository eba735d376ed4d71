// Drawings are written whole: a temporary file beside the target, renamed into place
// only when every byte and every number was good.
#include "cad/cad_output_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "cad_fixture.h"
#include "util/platform/io_result.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using testing::CadFixture;

class CadOutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(target_, std::ios::binary) << kEarlier; }
  // The target holds the earlier drawing and nothing else lies in the folder.
  void ExpectEarlierDrawingAlone() {
    EXPECT_EQ(fixture_.Read(target_), kEarlier);
    EXPECT_EQ(
        std::distance(fs::directory_iterator(fixture_.folder.Path()), fs::directory_iterator()), 1);
  }

  static constexpr char kEarlier[] = "0\r\nEOF\r\n";
  CadFixture fixture_;
  std::string target_ = fixture_.folder / "good.dxf";
};

TEST_F(CadOutputFileTest, OnlyACompleteCloseReplacesTheEarlierDrawing) {
  {
    CadOutputFile dropped;  // an error unwinding past an open drawing
    ASSERT_EQ(dropped.Create(target_), kIoOk);
    dropped.Line("0");
    dropped.Line("SECTION");
  }
  ExpectEarlierDrawingAlone();
  CadOutputFile refused;
  ASSERT_EQ(refused.Create(target_), kIoOk);
  refused.Line("1e309");
  refused.Refuse(kIoBadNumericFormat);
  EXPECT_EQ(refused.Close(), kIoBadNumericFormat);
  ExpectEarlierDrawingAlone();

  CadOutputFile written;
  ASSERT_EQ(written.Create(target_), kIoOk);
  written.Line("NEW");
  ASSERT_EQ(written.Close(), kIoOk);
  EXPECT_EQ(fixture_.Read(target_), "NEW\r\n");
}

TEST_F(CadOutputFileTest, AFullDiskLeavesTheEarlierDrawing) {
  // The child may write 4 KiB, as on a disk that fills up during the drawing.
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    CadOutputFile file;
    if (file.Create(target_) != kIoOk) _exit(2);
    for (int i = 0; i < 10000; ++i) file.Line("10\r\n12.500000");
    _exit(file.Close() == kIoOk ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  ExpectEarlierDrawingAlone();
}

// A drawing never goes through a link into a file the user did not name.
TEST_F(CadOutputFileTest, ALinkToAFileIsReplacedADeviceIsWrittenDirectly) {
  const std::string viaLink = fixture_.folder / "link.dxf";
  fs::create_symlink(target_, viaLink);
  const std::string before = fixture_.Read(target_);
  CadOutputFile file;
  ASSERT_EQ(file.Create(viaLink), kIoOk);
  file.Line("NEW");
  ASSERT_EQ(file.Close(), kIoOk);
  EXPECT_FALSE(fs::is_symlink(viaLink));
  EXPECT_EQ(fixture_.Read(viaLink), "NEW\r\n");
  EXPECT_EQ(fixture_.Read(target_), before);

  // Nothing is created in /dev beside the device; its error is the write's.
  const std::string toDevice = fixture_.folder / "full.dxf";
  fs::create_symlink("/dev/full", toDevice);
  ASSERT_EQ(file.Create(toDevice), kIoOk);
  file.Line("NEW");
  EXPECT_EQ(file.Close(), kIoDiskFull);
  EXPECT_TRUE(fs::is_symlink(toDevice));
}

// A number no drawing can hold (from a broken configuration or project) keeps every
// device's file from being written.
TEST(CadNumbers, DrawingsWithNumbersBeyondTheSheetAreNotWritten) {
  const struct {
    int device;
    const char* name;
  } kDevices[] = {{1, "n.dxf"}, {2, "n.igs"}, {5, "n.txt"}, {6, "n.svg"}, {7, "n.pdf"}};
  for (const double bad : {1e308, -1e12, std::numeric_limits<double>::quiet_NaN()}) {
    for (const auto& device : kDevices) {
      CadFixture fixture;
      const std::string file = fixture.Write(device.device, device.name, [bad](DrawingLayer& l) {
        l.CadSheet(0, 0, 160, 120);
        l.CadLayerTables(2);
        l.CadBeginPage();
        l.CadLine(0, 0, bad, 10);
        l.CadEndPage();
      });
      EXPECT_FALSE(fixture.written) << device.name << " " << bad;
      EXPECT_FALSE(fs::exists(fixture.folder / device.name)) << device.name << " " << bad;
    }
  }
  CadFixture wide;
  wide.settings.cadTextWidthFactor = 1e308;
  wide.Write(1, "w.dxf", [](DrawingLayer& l) { CadFixture::TestDrawing(l); });
  EXPECT_FALSE(fs::exists(wide.folder / "w.dxf"));
}

}  // namespace
}  // namespace vrk1
