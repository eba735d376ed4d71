#pragma once
// The dialog for the three free text lines that printouts carry in their header.
#include <QDialog>
#include <array>
#include <string>

class QLineEdit;

namespace vrk1 {

class Tform_eintext : public QDialog {
 public:
  // lines are OEM texts; they are shown converted to the display set.
  Tform_eintext(QWidget* parent, const std::array<std::string, 3>& lines);
  // The edited lines, converted back to the OEM set.
  std::array<std::string, 3> Lines() const;

 private:
  std::array<QLineEdit*, 3> edits_{};
};

}  // namespace vrk1
