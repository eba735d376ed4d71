#pragma once
// The plot window "KorvGraf": a main window whose client area is the plot area. The
// program's main window derives from it.
//
// Owns the plot model (display list, world window, zoom) and the plot area widget.
// Borrows the settings, which must outlive it.
#include <QMainWindow>

#include "graphics/plot_model.h"

class QPainter;
class QPrinter;

namespace vrk1 {

class PlotArea;
struct Settings;

class TFkorvgra : public QMainWindow, private PlotView {
 public:
  explicit TFkorvgra(Settings& settings, QWidget* parent = nullptr);
  ~TFkorvgra() override;

  // The recording operations, window and zoom (SetWindow, Header, line, Arc, ...).
  PlotModel& Plot() { return plot_; }
  PlotArea& Area() { return *area_; }
  Settings& Config() { return settings_; }

  // Takes the configured values (factors, font, colours, print options, plot size);
  // call again after the configuration changed.
  void ApplySettings();
  // Plot area set-up, once at creation of the main window: client area W + 1 by H + 1,
  // window at (0, 0), the background colour, hints that stay up 100 s, the parent's font.
  void InitPlotArea();

  void Clear() { plot_.Clear(); }
  void ClearViewPort() { plot_.ClearViewPort(); }
  void SetWaitCursor() override;
  void SetOldCursor() override;

  // The printout: with fit, zoom and window are reset first; then the list is replayed
  // onto the printer with the print transform. False when the printer could not start.
  bool PrintOut(QPrinter& printer, bool fit);
  // The same onto the current page of a painter already begun on a printer (a page of a
  // longer document).
  void PaintPrintout(QPainter& painter, bool fit);

 private:
  void Invalidate() override;
  // Drawing area from the configuration; 0 takes the screen less the window frame.
  QSize ConfiguredDrawingArea() const;

  Settings& settings_;
  PlotModel plot_;
  PlotArea* area_;           // central widget, owned by Qt
  bool waitCursor_ = false;  // is our override cursor on?
};

}  // namespace vrk1
