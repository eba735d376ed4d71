#pragma once
// The dialog "Werkstoff exportieren": the file format to write (CalculiX/Abaqus, FreeCAD
// 0.20, FreeCAD 1.x, MatML 3.1), the materials (the current one, or the materials of
// "Werkstoffvergleich" when there are), and the file, or the folder when several
// materials go into cards of one material each. Below the choice it says what the file
// holds and in which units.
#include <QDialog>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exchange/exchange_formats.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vrk1 {

class TForm_werkstoffexport : public QDialog {
 public:
  // Asks for the file (folder: a folder) to write, given the one in the field (OEM);
  // nothing when cancelled.
  using Browse = std::function<std::optional<std::string>(ExchangeFormat format, bool folder,
                                                          const std::string& current)>;

  // current: the current material's name and ident code; compared: the names of the
  // materials compared, none when there is no comparison (OEM). path: the file proposed,
  // without extension (OEM).
  TForm_werkstoffexport(QWidget* parent, ExchangeFormat format, const std::string& current,
                        const std::vector<std::string>& compared, const std::string& path,
                        Browse browse);

  ExchangeFormat Format() const { return format_; }
  bool Compared() const;
  // The file or folder to write (OEM), with the format's extension when it names a file.
  std::string Path() const;

  void Button_okClick();
  void Button_dateiClick();

 private:
  void FormatChosen(ExchangeFormat format);
  bool IntoFolder() const;
  // The path with the extension of the format chosen (or none for a folder).
  void FitPath();

  ExchangeFormat format_;
  size_t comparedCount_;
  Browse browse_;
  QButtonGroup* formats_ = nullptr;
  QRadioButton* current_ = nullptr;
  QRadioButton* compared_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* pathLabel_ = nullptr;
  QLineEdit* path_ = nullptr;
};

// What the file of a format holds, one or two lines for the dialog (UTF-8).
std::string FormatHint(ExchangeFormat format);

}  // namespace vrk1
