#pragma once
// The button row of the change log's dialogs: "OK" (default), "Abbrechen" and "&Hilfe".
// "OK" runs onOk, which accepts the dialog once it has taken the fields; "Abbrechen"
// rejects it; "&Hilfe" shows help text `topic` and is disabled without a way to show it.
#include <functional>

class QDialog;
class QHBoxLayout;

namespace vrk1 {

QHBoxLayout* OkCancelHelpButtons(QDialog* dialog, std::function<void()> onOk,
                                 std::function<void(int topic)> showHelp, int topic);

}  // namespace vrk1
