#pragma once
// The plot area: the client area of the plot window. Paints by replaying the display
// list and turns keys, mouse and wheel input into zoom and pan. Unless the configuration
// fixes the drawing area's size, the picture is fitted into the area whatever size the
// user gives the window; a fixed size is the area's minimum, so it is never cut off.
//
// Borrows the plot model, which outlives it (both belong to the plot window).
#include <QPoint>
#include <QString>
#include <QWidget>

#include "graphics/plot_colours.h"

class QRubberBand;

namespace vrk1 {

class PlotModel;

class PlotArea : public QWidget {
 public:
  PlotArea(PlotModel& plot, QWidget* parent);

  // Drawing area W x H; the widget wants W + 1 by H + 1 pixels.
  QSize sizeHint() const override;
  // Fitted (true) or fixed at the drawing area's size.
  void SetFitted(bool fitted);
  // Screen pixels per drawing area pixel: 1 unless fitted into another size.
  double PictureScale() const;
  // Replays the list onto an image of the plot area's size (for tools and tests).
  QImage RenderImage();
  // What the area says while the list is empty (what to do first); "" shows nothing.
  void SetEmptyHint(const QString& hint);

  // The window's event handlers by their form names.
  void FormPaint(QPainter& painter);
  void FormKeyDown(int virtualKey);
  void FormMouseDown(Qt::MouseButton button, QPoint at);
  void FormMouseMove(QPoint at);
  void FormMouseUp(Qt::MouseButton button, QPoint at);
  void FormDblClick() { doubleClicked_ = true; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // A client point in drawing area pixels.
  QPoint ToDevice(QPoint at) const;
  void PaintEmptyHint(QPainter& painter, Rgb background);

  PlotModel& plot_;
  QRubberBand* rubberBand_;     // the zoom rectangle while dragging; owned by Qt
  QPoint dragStart_, dragEnd_;  // corners of the rubber band, client pixels
  bool dragging_ = false;
  bool doubleClicked_ = false;  // set by a double click, cleared by every press
  bool fitted_ = false;         // is the picture scaled to the area's size?
  QString emptyHint_;
};

// The Windows key code processKey understands for a Qt key event; 0 for keys it does
// not list, -1 for modifier keys, which never count as a key press of their own. "+" and
// "-" zoom from the main keyboard as from the keypad.
int VirtualKeyOf(const QKeyEvent& event);

}  // namespace vrk1
