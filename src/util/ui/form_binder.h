#pragma once
// Binds dialog controls to fields of a settings object: each control is created with the
// field it shows, Fill() puts the fields into the controls and Take() reads them back,
// applying the field's check. Texts are OEM in the fields and shown converted.
//
// The bound fields must outlive the binder; the controls are owned by their parents.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "util/field_checks.h"

class QWidget;
class QLineEdit;
class QCheckBox;
class QGroupBox;
class QSpinBox;
class QComboBox;

namespace vrk1 {
class Prompts;
}

namespace vrk1 {

class FormBinder {
 public:
  using Check = std::function<double(double)>;

  QLineEdit* Text(QWidget* parent, const QString& name, std::string& field, int maxLength = 0);
  QLineEdit* Real(QWidget* parent, const QString& name, double& field, Check check = {});
  QLineEdit* Int(QWidget* parent, const QString& name, int& field, Check check = {});
  QCheckBox* Flag(QWidget* parent, const QString& name, const QString& caption, bool& field,
                  bool inverted = false);
  // A radio group whose i-th button stands for the value firstValue + i.
  QGroupBox* Radio(QWidget* parent, const QString& name, const QString& caption,
                   const QStringList& items, int& field, int firstValue);
  // Two radio buttons: the first stands for true.
  QGroupBox* TwoWay(QWidget* parent, const QString& name, const QString& caption,
                    const QString& whenTrue, const QString& whenFalse, bool& field);
  QSpinBox* Spin(QWidget* parent, const QString& name, int& field, int min, int max,
                 Check check = {});
  // A combo box of texts whose i-th entry stands for the value firstValue + i.
  QComboBox* Choice(QWidget* parent, const QString& name, const QStringList& items, int& field,
                    int firstValue);
  // Any other pairing of control and field.
  void Bind(std::function<void()> fill, std::function<void()> take);

  void Fill() const;
  void Take() const;

  // A number typed into edit must lie in range (in the unit shown) before the dialog takes
  // it; label (UTF-8) names the field in the refusal. whole refuses fractions, and a
  // thousands point in it ("1.200") is asked about (ConfirmThousands).
  void Require(QLineEdit* edit, const char* label, ValueRange range, bool whole = false);
  // A strength or modulus, held in N/mm² and shown in the unit system: storedRange is
  // converted to the unit shown and named with it, and a thousands point is asked about.
  void RequireStress(QLineEdit* edit, const char* label, ValueRange storedRange);
  struct Refusal {
    QWidget* field;
    std::string message;  // OEM
  };
  // The first required field, in the order they were required, whose text is refused.
  std::optional<Refusal> FirstRefusal(const NumberSettings& numbers) const;
  // Asks about every field that may hold a thousands point; false once the user wants to
  // mend one (it then has the focus).
  bool ConfirmThousands(const NumberSettings& numbers, Prompts& prompts) const;

 private:
  struct Requirement {
    QLineEdit* edit;
    std::string label;  // OEM
    ValueRange range;   // in stored units for a stress, else as shown
    bool whole;
    bool stress;
  };
  // The range of a requirement in the unit shown, and that unit ("" unless a stress).
  static ValueRange ShownRange(const Requirement& r, const NumberSettings& numbers);
  std::vector<std::function<void()>> fills_;
  std::vector<std::function<void()>> takes_;
  std::vector<Requirement> requirements_;
};

// Brings a refused field before the user: its tab page comes to the front, the field takes
// the focus and its text is selected, so the next key replaces it.
void ShowRefusedField(QWidget* field);

// Before a number field is taken: when its text may be a German thousands group
// (ThousandsReading) whose whole number lies in range, asks "1.200 als 1200 verstehen?".
// Ja writes the whole number into the field; Nein brings the field before the user to be
// mended. True when the field may be taken as it now reads.
bool ConfirmThousands(QLineEdit* edit, const ValueRange& range, Prompts& prompts);

QString OemText(const std::string& oem);
std::string OemFromText(const QString& text);

}  // namespace vrk1
