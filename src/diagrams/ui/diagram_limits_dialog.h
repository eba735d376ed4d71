#pragma once
// The diagram limits dialog: lets the user override the axis ranges of a diagram sent
// to a CAD device. Shows the limits entered last; "Calculate" fills in the range the
// diagram computed.
//
// Borrows the limits, which must outlive it. Cancel keeps the computed range: the
// diagram is drawn all the same, so nothing of the command is given up.
#include <QDialog>
#include <functional>

#include "diagrams/axes.h"
#include "util/ui/dialog_placement.h"

class QLabel;
class QLineEdit;

namespace vrk1 {

struct NumberSettings;

inline constexpr int kHelpDiagramLimits = 1950;

class TEinDiagramLimits : public QDialog {
 public:
  using HelpHandler = std::function<void(int mode, int topic)>;

  TEinDiagramLimits(QWidget* parent, DiagramLimits& limits, const NumberSettings& numbers,
                    HelpHandler help);

  // The diagram's computed range, its axis labels and title (OEM).
  void SetDiagram(const AxisRequest& request, const AxisRanges& computed);

  void Button_calcClick();
  void Button_okClick();
  void Button_helpClick();

 private:
  DiagramLimits& limits_;
  const NumberSettings& numbers_;
  HelpHandler help_;
  AxisRanges computed_;

  QLabel* Label_x;
  QLabel* Label_y;
  QLineEdit* Edit_xmin;
  QLineEdit* Edit_xmax;
  QLineEdit* Edit_ymin;
  QLineEdit* Edit_ymax;
};

// The dialog as the diagrams ask for it: created, placed over mainWindow, shown modally
// and freed for each diagram.
LimitsDialog MakeLimitsDialog(QWidget* mainWindow, std::function<DialogScale()> scale,
                              const NumberSettings& numbers, TEinDiagramLimits::HelpHandler help);

}  // namespace vrk1
