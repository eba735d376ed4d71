#pragma once
// The choice of the design report's diagrams ("Bericht (PDF)"): a check box per diagram
// the report can hold, those of the operating point ticked.
#include <QDialog>
#include <vector>

#include "app/design_report.h"

class QCheckBox;

namespace vrk1 {

class TForm_bericht : public QDialog {
 public:
  static constexpr int kHelpTopic = 9720;

  TForm_bericht(QWidget* parent, const std::vector<ReportDiagram>& offered,
                const std::vector<DiagramKind>& ticked);

  // The diagrams ticked, in the order offered.
  std::vector<DiagramKind> Chosen() const;

 private:
  std::vector<ReportDiagram> offered_;
  std::vector<QCheckBox*> boxes_;
};

}  // namespace vrk1
