#pragma once
// The shaft check's input ("Wellennachweis", Edit menu): the section's diameters and notch,
// the surface, the loads as forces and moments or as stresses, the overload case and the
// required safety. Only the fields the notch and treatment use are open. While typing, a
// line below the fields gives the result for the current material, or why there is none;
// OK takes the input when every open field holds a number in its range (a refusal names
// the field and gives it the focus). "Nachweis entfernen" takes the check out of the
// project. The help button shows the topic of the group the focus is in.
//
// Borrows the project's shaft check, the material, settings and prompts, which must outlive
// it.
#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "shaft/shaft_check.h"
#include "util/outcome.h"
#include "util/ui/dialog_placement.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vrk1 {

class Prompts;
struct CurrentMaterial;
struct NumberSettings;

// Help topics of the dialog and of its groups.
inline constexpr int kHelpShaftCheck = 9600;
inline constexpr int kHelpShaftNotch = 9605;
inline constexpr int kHelpShaftSurface = 9610;
inline constexpr int kHelpShaftLoads = 9615;

class TForm_welle : public QDialog {
 public:
  using HelpHandler = std::function<void(int mode, int topic)>;

  TForm_welle(QWidget* parent, std::optional<ShaftInput>& shaft, const CurrentMaterial& material,
              const NumberSettings& numbers, Prompts& prompts, HelpHandler help);

  void ComboBox_kerbformChange();  // opens the fields of the notch kind and treatment
  void Button_okClick();
  void Button_entfernenClick();
  void Button_helpClick();
  void Button_hilfebildClick();

  // The topic of the group the focus is in, the dialog's otherwise.
  int HelpTopic() const;
  // The input as the open fields read, or why they cannot be read (OEM) and the field.
  struct Reading {
    std::optional<ShaftInput> input;
    std::string refusal;
    QWidget* field = nullptr;
  };
  Reading ReadFields() const;

 private:
  void Fill(const ShaftInput& input);
  // The result line: S_D, S_F and the verdict for the material, or the first refusal.
  void Recompute();
  // The load fields' names and units of the input mode.
  void ShowLoadUnits();
  bool StressesGiven() const;
  // The name a refusal gives the field (OEM): its caption, or the load and its part.
  std::string FieldName(const QLineEdit* edit) const;
  // The open field a refusal of ShaftInputProblem names, or nullptr.
  QWidget* FieldNamedIn(const std::string& refusal) const;

  std::optional<ShaftInput>& shaft_;
  const CurrentMaterial& material_;
  const NumberSettings& numbers_;
  Prompts& prompts_;  // asks about a thousands point ("1.200") in stresses
  HelpHandler help_;
  bool filling_ = false;  // are the fields being written by Fill?

  QComboBox* ComboBox_kerbform;
  QLineEdit* Edit_d;
  QLineEdit* Edit_D;
  QLineEdit* Edit_r;
  QLineEdit* Edit_t;
  QComboBox* ComboBox_passfedern;
  QLineEdit* Edit_bohrung;
  QLineEdit* Edit_betasigma;
  QLineEdit* Edit_betatau;
  QLineEdit* Edit_deff;
  QLineEdit* Edit_rz;
  QComboBox* ComboBox_randschicht;
  QLineEdit* Edit_kv;
  QButtonGroup* RadioGroup_eingabe;
  std::array<QLineEdit*, 6> loadEdits_{};  // mean and amplitude of tension, bending, torsion
  std::array<QLabel*, 3> loadLabels_{};
  std::array<QLabel*, 3> loadUnits_{};
  QButtonGroup* RadioGroup_ueberlast;
  QLineEdit* Edit_smin;
  QWidget* notchGroup_;
  QWidget* surfaceGroup_;
  QWidget* loadGroup_;
  QLabel* Label_ergebnis;
  QPushButton* Button_ok;
};

// The dialog for one use, placed over mainWindow: done when confirmed with OK or when the
// check was taken out of the project, cancelled when closed any other way.
Outcome RunShaftInput(QWidget* mainWindow, DialogScale scale, std::optional<ShaftInput>& shaft,
                      const CurrentMaterial& material, const NumberSettings& numbers,
                      Prompts& prompts, TForm_welle::HelpHandler help);

}  // namespace vrk1
