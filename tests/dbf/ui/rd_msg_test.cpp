#include "dbf/ui/rd_msg.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "util/code_pages.h"

namespace vrk1::dbf {
namespace {

class RdMsgTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "rd_msg_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
  }
};

TEST_F(RdMsgTest, MessageShowsOemTextAndGrowsWithIt) {
  TRdMsg msg("", Oem("Bitte warten: Größe"));
  EXPECT_EQ(msg.Text(), QString::fromUtf8("Bitte warten: Größe"));
  EXPECT_TRUE(msg.isVisible());
  EXPECT_TRUE(msg.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(msg.windowFlags() & Qt::FramelessWindowHint);
  const int narrow = msg.width();
  msg.SetText(std::string(80, 'W'));
  EXPECT_GT(msg.width(), narrow);
}

TEST_F(RdMsgTest, CaptionGivesATitleWideEnoughForIt) {
  TRdMsg msg("Indexing vrk1base.ndx...", "x");
  EXPECT_EQ(msg.windowTitle(), "Indexing vrk1base.ndx...");
  EXPECT_FALSE(msg.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_GT(msg.width(), QFontMetrics(QApplication::font()).horizontalAdvance("x") + 20);
}

TEST_F(RdMsgTest, ProgressBarRunsDownAndRefills) {
  TRdProgress100 progress("Appending...");
  EXPECT_EQ(progress.Text().size(), 100);
  progress.Step();
  EXPECT_EQ(progress.Text(), QString(99, '|'));
  for (int i = 0; i < 99; ++i) progress.Step();
  EXPECT_TRUE(progress.Text().isEmpty());
  progress.Step();
  EXPECT_EQ(progress.Text().size(), 100);
}

TEST_F(RdMsgTest, FactoryCreatesMessageWindows) {
  QtPopupFactory factory;
  std::unique_ptr<MessagePopup> popup = factory.ShowMessage("", "abc");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(static_cast<TRdMsg*>(popup.get())->Text(), "abc");
}

}  // namespace
}  // namespace vrk1::dbf
