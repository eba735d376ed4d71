#pragma once
// The PLOTRUN settings window: output format, interface, scale, rotation, offsets, text
// width, PostScript font and program path, with the command line they make shown below.
// Its result text is the command line shown when OK was pressed.
//
// Borrows the settings, which must outlive it.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "cad/plotrun_command.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk1 {

class Prompts;
struct Settings;

class TForm_confplotrun : public QDialog {
 public:
  // The help text of a topic, for the hints; empty for none.
  using HintSource = std::function<std::string(int topic)>;
  // Shows the help of a topic.
  using HelpHandler = std::function<void(int topic)>;

  // The program and folder buttons ask through prompts, which must outlive the dialog.
  TForm_confplotrun(QWidget* parent, const Settings& settings, Prompts& prompts,
                    const std::string& commandLine, HintSource hints = {}, HelpHandler help = {});

  // OEM text of the command line shown.
  std::string ResultText() const { return result_; }
  // The fields as they stand.
  PlotrunWindowFields Fields() const;

  // Event handlers.
  void FormCreate();
  void Button_okClick();
  void Button_cancelClick();
  void Button_helpClick();
  void Button_plotrunpathClick();
  void Button_outDirClick();
  void Button_tempdirClick();
  void RadioGroup_outcodeClick();
  void RadioGroup_dClick();
  void CheckBox_scaleClick();
  void CheckBox_rotateClick();
  void Edit_plotrunPathChange();
  void Edit_outdirChange();
  void Edit_comChange();
  void Edit_lptChange();
  void Edit_scaleChange();
  void Edit_xnullChange();
  void Edit_ynullChange();
  void Edit_textbreitenfaktorChange();

 private:
  void BuildControls();
  void ApplyHints();
  // Enables the controls that the format and the interface use.
  void UpdateEnabled();
  void ShowCommandLine();

  const Settings& settings_;
  Prompts& prompts_;
  HintSource hints_;
  HelpHandler help_;
  std::string result_;  // OEM

  QButtonGroup* RadioGroup_outcode = nullptr;
  QButtonGroup* RadioGroup_d = nullptr;
  QLineEdit* Edit_plotrunPath = nullptr;
  QLineEdit* Edit_outdir = nullptr;
  QLineEdit* Edit_com = nullptr;
  QLineEdit* Edit_lpt = nullptr;
  QLineEdit* Edit_scale = nullptr;
  QLineEdit* Edit_xnull = nullptr;
  QLineEdit* Edit_ynull = nullptr;
  QLineEdit* Edit_textbreitenfaktor = nullptr;
  QCheckBox* CheckBox_scale = nullptr;
  QCheckBox* CheckBox_rotate = nullptr;
  QComboBox* ComboBox_psfont = nullptr;
  QPushButton* Button_plotrunpath = nullptr;
  QPushButton* Button_outDir = nullptr;
  QPushButton* Button_tempdir = nullptr;
  QLabel* Label_commandline = nullptr;
};

// Opens the window modally with a command line: the line to keep after OK, nothing after
// Cancel.
std::optional<std::string> EditPlotrunCommandLine(QWidget* parent, const Settings& settings,
                                                  Prompts& prompts, const std::string& commandLine,
                                                  TForm_confplotrun::HintSource hints = {},
                                                  TForm_confplotrun::HelpHandler help = {});

}  // namespace vrk1
