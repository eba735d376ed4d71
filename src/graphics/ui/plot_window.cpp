#include "graphics/ui/plot_window.h"

#include <QApplication>
#include <QFont>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

#include "graphics/ui/plot_area.h"
#include "graphics/ui/qpainter_target.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

// Without a configured size the plot area takes the screen less the window frame.
constexpr int kFrameWidth = 9;
constexpr int kFrameHeight = 91;

// Hints stay up long enough to read a long one in full.
constexpr int kHintHidePauseMs = 100000;

}  // namespace

TFkorvgra::TFkorvgra(Settings& settings, QWidget* parent)
    : QMainWindow(parent), settings_(settings), area_(new PlotArea(plot_, this)) {
  setWindowTitle("KorvGraf");
  setCentralWidget(area_);
  plot_.SetView(this);
  plot_.SetTextMeasure(&QPainterTarget::AverageWidths);
  ApplySettings();
}

TFkorvgra::~TFkorvgra() {
  plot_.SetView(nullptr);
  SetOldCursor();
}

QSize TFkorvgra::ConfiguredDrawingArea() const {
  QSize size(settings_.plotWidth, settings_.plotHeight);
  if (size.width() > 0 && size.height() > 0) return size;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
  return {std::max(1, available.width() - kFrameWidth),
          std::max(1, available.height() - kFrameHeight)};
}

void TFkorvgra::ApplySettings() {
  plot_.ApplySettings(settings_);
  const QSize area = ConfiguredDrawingArea();
  plot_.SetDeviceSize(area.width(), area.height());
  area_->SetFitted(settings_.plotWidth <= 0 || settings_.plotHeight <= 0);
  area_->updateGeometry();
  area_->update();
}

void TFkorvgra::InitPlotArea() {
  ApplySettings();
  // A font that sets nothing of its own: the window follows its parent's (the
  // application's for a top-level window), also when that changes later. Taken before
  // the size, which depends on it through the menu bar.
  setFont(QFont());
  move(0, 0);
  resize(sizeHint());
  setToolTipDuration(kHintHidePauseMs);
  area_->setToolTipDuration(kHintHidePauseMs);
  area_->setFocus();
}

void TFkorvgra::Invalidate() {
  area_->update();
}

void TFkorvgra::SetWaitCursor() {
  // A hidden window gets no paint that would take the cursor back.
  if (waitCursor_ || !area_->isVisible()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  waitCursor_ = true;
}

void TFkorvgra::SetOldCursor() {
  if (!waitCursor_) return;
  QApplication::restoreOverrideCursor();
  waitCursor_ = false;
}

constexpr double kMillimetresPerInch = 25.4;

bool TFkorvgra::PrintOut(QPrinter& printer, bool fit) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    SetOldCursor();
    return false;
  }
  PaintPrintout(painter, fit);
  const bool ended = painter.end();
  area_->update();
  return ended;
}

void TFkorvgra::PaintPrintout(QPainter& painter, bool fit) {
  if (fit) {
    plot_.RestoreLimit();
    plot_.ResetZoom();
    plot_.ReSetWindow();
    plot_.ClearViewPort();
  }
  // A plain replay first brings the window state to the end of the list, as the
  // screen shows it; the printer pass starts from there.
  plot_.Paint(nullptr, nullptr);
  // The paint engine of a printer kept for the run holds the last job's pen and brush, and
  // a painter, starting from its defaults, hands on only what differs from those: the first
  // black texts of a monochrome print (title and status line) came out in the red of the
  // colour print before. Each print gives the engine its whole state.
  if (QPaintEngine* engine = painter.paintEngine()) engine->setDirty(QPaintEngine::AllDirty);
  QPainterTarget target(painter);
  plot_.SetPrinting(true);
  const QPaintDevice& page = *painter.device();
  plot_.Paint(nullptr, &target,
              {page.width(), page.height(), page.logicalDpiX() / kMillimetresPerInch});
  plot_.SetPrinting(false);
}

}  // namespace vrk1
