#pragma once
#include <QString>
#include <string>

class QWidget;

namespace vrk1 {

// Shows a text in a read-only window with a fixed-pitch font until it is closed.
void ShowTextWindow(QWidget* parent, const QString& caption, const std::string& utf8Text);

}  // namespace vrk1
