#include "diagrams/ui/diagram_limits_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "support/modal.h"
#include "util/number_settings.h"

namespace vrk1 {
namespace {

using vrk1::testing::WhenModal;

class LimitsDialogTest : public ::testing::Test {
 protected:
  QLineEdit* Edit(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
  QPushButton* Button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(name); }

  DiagramLimits limits;
  NumberSettings numbers;
  const AxisRequest request{
      "Sig.m [MPa]", "Sig.D [MPa]", " Smith-Diagramm Zug/Druck (d=10mm)", 0, -200, 400, 400};
  const AxisRanges computed = ComputeAxisRanges(0, -200, 400, 400);
};

TEST_F(LimitsDialogTest, ShowsTheLastLimitsUntilCalculateIsPressed) {
  TEinDiagramLimits dialog(nullptr, limits, numbers, {});
  dialog.SetDiagram(request, computed);
  EXPECT_EQ(dialog.windowTitle(), " Smith-Diagramm Zug/Druck (d=10mm)");
  EXPECT_EQ(dialog.findChild<QLabel*>("Label_x")->text(), "Sig.m [MPa]");
  EXPECT_EQ(Edit(&dialog, "Edit_xmin")->text(), "0");
  EXPECT_EQ(Edit(&dialog, "Edit_xmax")->text(), "1");
  Button(&dialog, "Button_calc")->click();
  EXPECT_EQ(Edit(&dialog, "Edit_xmax")->text(), "400");
  EXPECT_EQ(Edit(&dialog, "Edit_ymin")->text(),
            QString::fromStdString(std::to_string(int(computed.y.axisLo))));
  Edit(&dialog, "Edit_xmin")->setText("50");
  Button(&dialog, "Button_ok")->click();
  EXPECT_EQ(limits.xmin, 50);
  EXPECT_EQ(limits.xmax, 400);
  TEinDiagramLimits second(nullptr, limits, numbers, {});
  EXPECT_EQ(Edit(&second, "Edit_xmin")->text(), "50");
}

TEST_F(LimitsDialogTest, OkGivesTheNiceRangeOfTheEnteredLimits) {
  const LimitsDialog ask = MakeLimitsDialog(nullptr, {}, numbers, {});
  WhenModal([this](QWidget* w) {
    Edit(w, "Edit_xmin")->setText("50");
    Edit(w, "Edit_xmax")->setText("400");
    Edit(w, "Edit_ymin")->setText("0");
    Edit(w, "Edit_ymax")->setText("500");
    Button(w, "Button_ok")->click();
  });
  const AxisRanges r = ChooseAxisRanges(request, true, ask, limits);
  EXPECT_EQ(r.x.axisLo, 50);
  EXPECT_EQ(r.x.axisHi, 400);
  EXPECT_EQ(r.y.axisHi, 500);
}

TEST_F(LimitsDialogTest, CancelKeepsTheComputedRange) {
  const LimitsDialog ask = MakeLimitsDialog(nullptr, {}, numbers, {});
  WhenModal([this](QWidget* w) { Button(w, "Button_cancel")->click(); });
  const AxisRanges r = ChooseAxisRanges(request, true, ask, limits);
  EXPECT_EQ(r.x.axisHi, computed.x.axisHi);
  EXPECT_EQ(r.y.axisLo, computed.y.axisLo);
  EXPECT_EQ(limits.xmax, 1);
}

TEST_F(LimitsDialogTest, NotAskedUnlessRequested) {
  bool asked = false;
  const LimitsDialog ask = [&](const AxisRequest&, const AxisRanges&, DiagramLimits&) {
    asked = true;
    return true;
  };
  (void)ChooseAxisRanges(request, false, ask, limits);
  EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace vrk1
