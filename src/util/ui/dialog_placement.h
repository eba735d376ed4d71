#pragma once
// Every dialog is placed the same way: its size scaled by the input window scale,
// centred horizontally over the main window with its centre 20 pixels below the main
// window's vertical centre, never left of or above the main window; its font is the
// main window's font scaled by the dialog element scale. A dialog the user gave another
// size or place opens at that size and place the next time: the main window remembers it
// by the dialog's memory name (its object name unless the caller gives one), for the run
// and, once KeepWindowPlaces named a file, across runs.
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

void PlaceDialog(QWidget& dialog, const QWidget* mainWindow, DialogScale scale,
                 const QString& memoryName = {});

// Did PlaceDialog give the dialog a size and place the user chose before?
bool PlacedAsRemembered(const QWidget& dialog);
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

// Sizes and places given by the user are read from and written to the settings file at
// path (QSettings' INI format, group "Fenster"), so that they last across runs.
void KeepWindowPlaces(QWidget* mainWindow, const QString& path);

}  // namespace vrk1
