#pragma once
// The material data form: every stored value of the current material on four tabs, and
// where the values come from on a fifth ("Quellen").
// It only moves values between its controls and the material; EditMaterial writes the
// tables afterwards. "OK" checks every number against the range the diagrams need, that
// changed values name a source of their own, and the caller's own check (group, ident
// code); a refusal names the field and keeps the form open with everything typed, and
// the material as it was. "Abbrechen" leaves the material as it was; "MPa <--> psi"
// switches the unit system.
//
// Borrows the material, the settings and the prompts, which outlive it.
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "material/current_material.h"
#include "material/ui/material_form_checks.h"
#include "util/outcome.h"
#include "util/ui/dialog_placement.h"
#include "util/ui/form_binder.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QLayout;
class QTableWidget;

namespace vrk1 {

struct Settings;
class Prompts;

class TForm_vrk1mat : public QDialog {
 public:
  // The groups as "nn name" texts (OEM), read from the group table when the form is made.
  using GroupList = std::function<std::vector<std::string>()>;
  // The caller's check of the values taken: false (after saying why) keeps the form open.
  using AcceptCheck = std::function<bool(const CurrentMaterial&)>;
  // The help buttons: a help text by topic, and the Smith pictures by name. Without them
  // the buttons are disabled.
  struct Help {
    std::function<void(int mode, int topic)> topic;
    std::function<void(const std::string& name)> picture;
  };

  TForm_vrk1mat(QWidget* parent, CurrentMaterial& material, Settings& settings, Prompts& prompts,
                const GroupList& groups, Help help = {});

  // Shows the form modally with the material's values: done when "OK" took them,
  // cancelled when the form was closed any other way.
  Outcome Edit(DialogScale scale, AcceptCheck check = {});

  void FormShow();
  void ShowValues();
  void TakeValues();
  void Button_okClick();
  void Button_cancelClick();
  void Button_psiClick();

 private:
  QWidget* BaseTab(const GroupList& groups);
  QWidget* FatigueTab();
  QWidget* ChemistryTab();
  QWidget* ComparisonTab();
  QWidget* SourcesTab();
  QLabel* UnitLabel(QWidget* parent, const char* name);
  // A help button showing a help text (topic) or a picture (name); the form stays.
  void ConnectHelp(QPushButton* button, int topic);
  void ConnectPicture(QPushButton* button, const std::string& name);
  // An edit for a stress with its unit label beside it; range in N/mm².
  QLayout* StressRow(QWidget* parent, const char* name, int64_t& field, const char* unitName,
                     const char* label, ValueRange range);
  // The first refusal among the typed values, or nothing; the material is left untouched.
  std::optional<FormBinder::Refusal> RefusedText() const;
  // Names the refused field, brings it to the front; the form stays open.
  void Refuse(QWidget* field, const std::string& message);

  CurrentMaterial& material_;
  Settings& settings_;
  Prompts& prompts_;
  AcceptCheck check_;  // set by Edit for one showing
  Help help_;
  FormBinder binder_;                // controls <-> material
  std::vector<QLabel*> unitLabels_;  // "MPa" or "psi"
  std::vector<LabelledEdit> texts_;  // the text fields with their captions
  QComboBox* groups_;
  QTableWidget* chemistry_;
  QTableWidget* comparison_;
  std::array<QLineEdit*, kSourcedPartCount> sources_{};  // one per part of the material
  CurrentMaterial shown_;  // the material as FormShow showed it: what "changed" means
};

}  // namespace vrk1
