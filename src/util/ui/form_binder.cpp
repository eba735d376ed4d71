#include "util/ui/form_binder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/number_settings.h"
#include "util/prompts.h"
#include "util/ui/display_text.h"
#include "util/units.h"

namespace vrk1 {

QString OemText(const std::string& oem) {
  return OemToQString(oem);
}
std::string OemFromText(const QString& text) {
  return AnsiToOem(QStringToDisplay(text));
}

namespace {
double Apply(const FormBinder::Check& check, double v) {
  return check ? check(v) : v;
}

// Reals are shown with "." so that the dialog reads back exactly what it showed.
QString RealText(double v) {
  NumberSettings plain;
  return QString::fromStdString(FormatGeneral(plain, v)).trimmed();
}
}  // namespace

void FormBinder::Bind(std::function<void()> fill, std::function<void()> take) {
  fills_.push_back(std::move(fill));
  takes_.push_back(std::move(take));
}

QLineEdit* FormBinder::Text(QWidget* parent, const QString& name, std::string& field,
                            int maxLength) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  if (maxLength > 0) edit->setMaxLength(maxLength);
  Bind([edit, &field] { edit->setText(OemText(field)); },
       [edit, &field] { field = OemFromText(edit->text()); });
  return edit;
}

QLineEdit* FormBinder::Real(QWidget* parent, const QString& name, double& field, Check check) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  Bind([edit, &field] { edit->setText(RealText(field)); },
       [edit, &field, check] { field = Apply(check, ParseFloat(edit->text().toStdString())); });
  return edit;
}

QLineEdit* FormBinder::Int(QWidget* parent, const QString& name, int& field, Check check) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  Bind([edit, &field] { edit->setText(QString::number(field)); },
       [edit, &field, check] {
         field = static_cast<int>(
             Apply(check, static_cast<double>(ParseInt(edit->text().toStdString()))));
       });
  return edit;
}

QCheckBox* FormBinder::Flag(QWidget* parent, const QString& name, const QString& caption,
                            bool& field, bool inverted) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  Bind([box, &field, inverted] { box->setChecked(field != inverted); },
       [box, &field, inverted] { field = box->isChecked() != inverted; });
  return box;
}

QGroupBox* FormBinder::Radio(QWidget* parent, const QString& name, const QString& caption,
                             const QStringList& items, int& field, int firstValue) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(name);
  auto* layout = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], box);
    group->addButton(button, i);
    layout->addWidget(button);
  }
  Bind(
      [group, &field, firstValue, count = items.size()] {
        const int index = field - firstValue;
        if (index >= 0 && index < count) group->button(index)->setChecked(true);
      },
      [group, &field, firstValue] {
        if (group->checkedId() >= 0) field = firstValue + group->checkedId();
      });
  return box;
}

QGroupBox* FormBinder::TwoWay(QWidget* parent, const QString& name, const QString& caption,
                              const QString& whenTrue, const QString& whenFalse, bool& field) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(name);
  auto* layout = new QVBoxLayout(box);
  auto* yes = new QRadioButton(whenTrue, box);
  auto* no = new QRadioButton(whenFalse, box);
  layout->addWidget(yes);
  layout->addWidget(no);
  Bind([yes, no, &field] { (field ? yes : no)->setChecked(true); },
       [yes, &field] { field = yes->isChecked(); });
  return box;
}

QSpinBox* FormBinder::Spin(QWidget* parent, const QString& name, int& field, int min, int max,
                           Check check) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(min, max);
  Bind([spin, &field] { spin->setValue(field); },
       [spin, &field, check] { field = static_cast<int>(Apply(check, spin->value())); });
  return spin;
}

QComboBox* FormBinder::Choice(QWidget* parent, const QString& name, const QStringList& items,
                              int& field, int firstValue) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->addItems(items);
  Bind([combo, &field, firstValue] { combo->setCurrentIndex(field - firstValue); },
       [combo, &field, firstValue] {
         if (combo->currentIndex() >= 0) field = firstValue + combo->currentIndex();
       });
  return combo;
}

void FormBinder::Fill() const {
  for (const auto& fill : fills_) fill();
}

void FormBinder::Take() const {
  for (const auto& take : takes_) take();
}

}  // namespace vrk1

namespace vrk1 {

void FormBinder::Require(QLineEdit* edit, const char* label, ValueRange range, bool whole) {
  requirements_.push_back({edit, Oem(label), range, whole, false});
}

void FormBinder::RequireStress(QLineEdit* edit, const char* label, ValueRange storedRange) {
  requirements_.push_back({edit, Oem(label), storedRange, false, true});
}

ValueRange FormBinder::ShownRange(const Requirement& r, const NumberSettings& numbers) {
  return r.stress ? r.range.Scaled(StressToDisplay(numbers, 1.0)) : r.range;
}

std::optional<FormBinder::Refusal> FormBinder::FirstRefusal(const NumberSettings& numbers) const {
  for (const Requirement& r : requirements_) {
    const std::string text = OemFromText(r.edit->text());
    const std::string unit = r.stress ? StressUnitLabel(numbers) : std::string();
    if (auto message = RefuseNumberText(numbers, r.label, text, ShownRange(r, numbers), unit)) {
      return Refusal{r.edit, *message};
    }
    const double value = ParseFloat(text);
    if (r.whole && value != std::trunc(value)) {
      return Refusal{r.edit, r.label + ": " + Oem("nur ganze Zahlen !")};
    }
  }
  return std::nullopt;
}

bool FormBinder::ConfirmThousands(const NumberSettings& numbers, Prompts& prompts) const {
  for (const Requirement& r : requirements_) {
    if ((r.whole || r.stress) && !vrk1::ConfirmThousands(r.edit, ShownRange(r, numbers), prompts))
      return false;
  }
  return true;
}

bool ConfirmThousands(QLineEdit* edit, const ValueRange& range, Prompts& prompts) {
  const std::string text = OemFromText(edit->text());
  const std::optional<double> whole = ThousandsReading(text);
  if (!whole || !range.Contains(*whole)) return true;
  if (prompts.AskQuestion(ThousandsQuestion(text, *whole))) {
    edit->setText(QString::number(*whole, 'f', 0));
    return true;
  }
  ShowRefusedField(edit);
  return false;
}

void ShowRefusedField(QWidget* field) {
  for (QWidget* page = field; page && page->parentWidget(); page = page->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tabs) tabs->setCurrentWidget(page);
  }
  field->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}

}  // namespace vrk1
