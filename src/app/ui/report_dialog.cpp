#include "app/ui/report_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "util/ui/dialog_buttons.h"
#include "util/ui/help_key.h"

namespace vrk1 {

TForm_bericht::TForm_bericht(QWidget* parent, const std::vector<ReportDiagram>& offered,
                             const std::vector<DiagramKind>& ticked)
    : QDialog(parent), offered_(offered) {
  setObjectName("Form_bericht");
  setWindowTitle("Bericht (PDF)");
  SetHelpTopic(this, kHelpTopic);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      QString::fromUtf8("Eingaben, die gewählten Diagramme und das Datenblatt in einer PDF-Datei:"),
      this));
  for (const ReportDiagram& diagram : offered_) {
    auto* box = new QCheckBox(QString::fromUtf8(diagram.name), this);
    box->setObjectName(QString("CheckBox_diagramm%1").arg(DiagramNumber(diagram.kind)));
    box->setChecked(std::find(ticked.begin(), ticked.end(), diagram.kind) != ticked.end());
    layout->addWidget(box);
    boxes_.push_back(box);
  }
  layout->addLayout(OkCancelButtons(this, [this] { accept(); }));
}

std::vector<DiagramKind> TForm_bericht::Chosen() const {
  std::vector<DiagramKind> chosen;
  for (size_t i = 0; i < offered_.size(); ++i) {
    if (boxes_[i]->isChecked()) chosen.push_back(offered_[i].kind);
  }
  return chosen;
}

}  // namespace vrk1
