#pragma once
// Every dialog is placed the same way: its size scaled by the input window scale,
// centred horizontally over the main window with its centre 20 pixels below the main
// window's vertical centre, never left of or above the main window; its font is the
// main window's font scaled by the dialog element scale.
class QWidget;

namespace vrk1 {

struct DialogScale {
  int windowPercent = 100;    // 0 counts as 100
  int elementsPercent = 100;  // 0 counts as 100
};

void PlaceDialog(QWidget& dialog, const QWidget* mainWindow, DialogScale scale);

}  // namespace vrk1
