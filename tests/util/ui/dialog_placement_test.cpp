// The help picture chooser is placed beside or below the picture, never on it.
#include "util/ui/dialog_placement.h"

#include <gtest/gtest.h>

namespace vrk1 {
namespace {

TEST(PlaceOutsideTest, BelowBesideOrTheWindowMakesRoom) {
  const QRect screen(0, 0, 1920, 1080);
  const QSize chooser(600, 120);
  struct Case {
    const char* what;
    QRect window;
    QPoint dialogAt;
    std::optional<QRect> windowFrame;
  };
  const Case kCases[] = {
      {"room below", QRect(100, 50, 800, 600), QPoint(100, 650), std::nullopt},
      {"below, kept on the screen", QRect(1500, 50, 400, 600), QPoint(1320, 650), std::nullopt},
      {"room to the right", QRect(0, 0, 1200, 1000), QPoint(1200, 0), std::nullopt},
      {"room to the left", QRect(700, 0, 1220, 1000), QPoint(100, 0), std::nullopt},
      {"the whole screen", QRect(0, 0, 1920, 1080), QPoint(0, 960), QRect(0, 0, 1920, 960)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const OutsidePlacement place = PlaceOutside(screen, c.window, chooser);
    EXPECT_EQ(place.dialogAt, c.dialogAt);
    EXPECT_EQ(place.windowFrame, c.windowFrame);
    // The chooser covers nothing of the window it leaves the picture to.
    const QRect window = place.windowFrame.value_or(c.window);
    EXPECT_FALSE(QRect(place.dialogAt, chooser).intersects(window));
    EXPECT_TRUE(screen.contains(QRect(place.dialogAt, chooser)));
  }
}

}  // namespace
}  // namespace vrk1
