#pragma once
// The help picture browser window "Hilfebild": the catalogue's pictures and the five
// catalogue commands in a combo box with up/down spin buttons, and the buttons "OK"
// (closes), new, insert, delete, change and help. Choosing or stepping to a picture draws
// it on the plot window; choosing a command runs it on the catalogue and lists the
// catalogue again.
//
// Borrows the browser, which outlives the window. A tool window; the caller keeps its
// position between openings.
#include <QDialog>
#include <functional>

class QComboBox;
class QPushButton;
class QToolButton;

namespace vrk1 {

class PictureBrowser;
enum class BrowserCommand;

class TForm_hilfebild : public QDialog {
 public:
  using HelpHandler = std::function<void(int mode, int topic)>;

  // shown: the index of the picture on the screen (the first opening shows the first),
  // or -1 for none.
  TForm_hilfebild(QWidget* parent, PictureBrowser& browser, int shown, HelpHandler help);

  int Shown() const { return shown_; }

  // Event handlers.
  void ComboBox_bildChange(int index);
  void SpinButton_upClick();
  void SpinButton_downClick();
  void Button_commandClick(BrowserCommand command);
  void Button_helpClick();

  QComboBox* ComboBox_bild;
  QToolButton* SpinButton_up;
  QToolButton* SpinButton_down;

 private:
  void FillList();
  void ShowPicture(int index);

  PictureBrowser& browser_;
  HelpHandler help_;
  int shown_;  // picture on the screen, -1 for none
};

}  // namespace vrk1
