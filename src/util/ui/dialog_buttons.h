#pragma once
// The button rows of the program's dialogs, right-aligned: "OK" (default) and
// "Abbrechen", and where a dialog has help "&Hilfe" after them. "OK" runs onOk, which
// accepts the dialog once it has taken the fields; "Abbrechen" rejects it; "&Hilfe" shows
// help text `topic` and is disabled without a way to show it.
#include <functional>

class QDialog;
class QHBoxLayout;

namespace vrk1 {

QHBoxLayout* OkCancelButtons(QDialog* dialog, std::function<void()> onOk);
QHBoxLayout* OkCancelHelpButtons(QDialog* dialog, std::function<void()> onOk,
                                 std::function<void(int topic)> showHelp, int topic);

}  // namespace vrk1
