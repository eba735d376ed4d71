#pragma once
// F1 shows the help of the window it is pressed in, as that window's help button would:
// the help button nearest the focus (a page's before the dialog's), else the topic the
// window names with SetHelpTopic, else the topic the command set before it asked
// (CurrentHelpNumber, through the fallback). A window with none of them ignores F1.
#include <QObject>
#include <functional>

class QWidget;

namespace vrk1 {

// The help topic a window without a help button shows on F1.
void SetHelpTopic(QWidget* window, int topic);

class HelpKey : public QObject {
 public:
  // show: the help text of a topic; fallbackTopic: the topic for a window that names none
  // (0: no help).
  HelpKey(std::function<void(int topic)> show, std::function<int()> fallbackTopic,
          QObject* parent = nullptr);

  // What F1 does in window, focus being the widget with the keyboard focus (may be null);
  // false when there is no help for it.
  bool ShowHelpFor(QWidget* window, QWidget* focus);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(int topic)> show_;
  std::function<int()> fallbackTopic_;
};

}  // namespace vrk1
