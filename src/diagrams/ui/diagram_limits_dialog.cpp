#include "diagrams/ui/diagram_limits_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "util/number_format.h"
#include "util/prompts.h"
#include "util/text_conversion.h"
#include "util/ui/display_text.h"

namespace vrk1 {
namespace {

QLineEdit* AddEdit(QWidget* parent, QGridLayout* grid, int row, int column, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  grid->addWidget(edit, row, column);
  return edit;
}

}  // namespace

TEinDiagramLimits::TEinDiagramLimits(QWidget* parent, DiagramLimits& limits,
                                     const NumberSettings& numbers, HelpHandler help)
    : QDialog(parent), limits_(limits), numbers_(numbers), help_(std::move(help)) {
  setObjectName("EinDiagramLimits");
  setWindowTitle("VRK1");
  auto* layout = new QVBoxLayout(this);
  // The frame only groups the fields; it takes no input itself.
  auto* frame = new QGroupBox(this);
  frame->setObjectName("GroupBox1");
  auto* grid = new QGridLayout(frame);
  grid->addWidget(new QLabel("min", frame), 0, 1);
  grid->addWidget(new QLabel("max", frame), 0, 2);
  Label_x = new QLabel(frame);
  Label_x->setObjectName("Label_x");
  Label_y = new QLabel(frame);
  Label_y->setObjectName("Label_y");
  grid->addWidget(Label_x, 1, 0);
  grid->addWidget(Label_y, 2, 0);
  layout->addWidget(frame);
  Edit_xmin = AddEdit(this, grid, 1, 1, "Edit_xmin");
  Edit_xmax = AddEdit(this, grid, 1, 2, "Edit_xmax");
  Edit_ymin = AddEdit(this, grid, 2, 1, "Edit_ymin");
  Edit_ymax = AddEdit(this, grid, 2, 2, "Edit_ymax");

  auto* buttons = new QHBoxLayout;
  auto addButton = [&](const char* name, const char* text) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    buttons->addWidget(button);
    return button;
  };
  auto* calc = addButton("Button_calc", "Calculate");
  auto* helpButton = addButton("Button_help", "&Hilfetext");
  auto* cancel = addButton("Button_cancel", "Abbrechen");
  auto* ok = addButton("Button_ok", "OK");
  ok->setDefault(true);
  helpButton->setEnabled(static_cast<bool>(help_));
  layout->addLayout(buttons);
  connect(calc, &QPushButton::clicked, this, [this] { Button_calcClick(); });
  connect(helpButton, &QPushButton::clicked, this, [this] { Button_helpClick(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(ok, &QPushButton::clicked, this, [this] { Button_okClick(); });

  auto show = [this](QLineEdit* edit, double v) {
    edit->setText(DisplayToQString(FormatSig(numbers_, v)));
  };
  show(Edit_xmin, limits_.xmin);
  show(Edit_ymin, limits_.ymin);
  show(Edit_xmax, limits_.xmax);
  show(Edit_ymax, limits_.ymax);
}

void TEinDiagramLimits::SetDiagram(const AxisRequest& request, const AxisRanges& computed) {
  computed_ = computed;
  Label_x->setText(DisplayToQString(OemToDisplay(numbers_, request.xLabel)));
  Label_y->setText(DisplayToQString(OemToDisplay(numbers_, request.yLabel)));
  setWindowTitle(DisplayToQString(OemToDisplay(numbers_, request.title)));
}

void TEinDiagramLimits::Button_calcClick() {
  auto show = [this](QLineEdit* edit, double v) {
    edit->setText(DisplayToQString(FormatSig(numbers_, v)));
  };
  show(Edit_xmin, computed_.x.axisLo);
  show(Edit_ymin, computed_.y.axisLo);
  show(Edit_xmax, computed_.x.axisHi);
  show(Edit_ymax, computed_.y.axisHi);
}

void TEinDiagramLimits::Button_okClick() {
  auto value = [](const QLineEdit* edit) { return ParseFloat(QStringToDisplay(edit->text())); };
  limits_ = {value(Edit_xmin), value(Edit_ymin), value(Edit_xmax), value(Edit_ymax)};
  accept();
}

void TEinDiagramLimits::Button_helpClick() {
  if (help_) help_(kHelpText, kHelpDiagramLimits);
}

LimitsDialog MakeLimitsDialog(QWidget* mainWindow, std::function<DialogScale()> scale,
                              const NumberSettings& numbers, TEinDiagramLimits::HelpHandler help) {
  return
      [=, &numbers](const AxisRequest& request, const AxisRanges& computed, DiagramLimits& limits) {
        TEinDiagramLimits dialog(mainWindow, limits, numbers, help);
        dialog.SetDiagram(request, computed);
        PlaceDialog(dialog, mainWindow, scale ? scale() : DialogScale{});
        return dialog.exec() == QDialog::Accepted;
      };
}

}  // namespace vrk1
