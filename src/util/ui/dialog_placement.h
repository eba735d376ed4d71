#pragma once
// Every dialog is placed the same way: its size scaled by the input window scale,
// centred horizontally over the main window with its centre 20 pixels below the main
// window's vertical centre, never left of or above the main window; its font is the
// main window's font scaled by the dialog element scale. A dialog the user gave another
// size opens at that size the next time (remembered by the main window for the run, by
// the dialog's object name).
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class QWidget;

namespace vrk1 {

struct DialogScale {
  int windowPercent = 100;    // 0 counts as 100
  int elementsPercent = 100;  // 0 counts as 100
};

void PlaceDialog(QWidget& dialog, const QWidget* mainWindow, DialogScale scale);

// The size the user last gave the dialog of that name; invalid when none.
QSize RememberedDialogSize(const QWidget* mainWindow, const QString& dialogName);
// A dialog that fits itself to its content after placing says so, so that this size does
// not count as one the user gave it.
void MarkPlacedSize(QWidget& dialog);

// Where a window that works on the picture (the help picture chooser) goes so that it
// covers none of it: below the main window when the screen has room there, else to its
// right, else to its left; when there is no room anywhere the main window gives up the
// room below (windowFrame is then its new frame). Rectangles are frames in screen
// coordinates.
struct OutsidePlacement {
  QPoint dialogAt;                   // top-left corner of the dialog's frame
  std::optional<QRect> windowFrame;  // the main window's smaller frame, when needed
};
OutsidePlacement PlaceOutside(const QRect& screen, const QRect& windowFrame,
                              const QSize& dialogFrame);

}  // namespace vrk1
