#include "graphics/ui/plot_area.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "graphics/plot_model.h"
#include "graphics/ui/qpainter_target.h"

namespace vrk1 {

PlotArea::PlotArea(PlotModel& plot, QWidget* parent)
    : QWidget(parent), plot_(plot), rubberBand_(new QRubberBand(QRubberBand::Rectangle, this)) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize PlotArea::sizeHint() const {
  return {plot_.DeviceWidth() + 1, plot_.DeviceHeight() + 1};
}

void PlotArea::SetFitted(bool fitted) {
  fitted_ = fitted;
  setMinimumSize(fitted ? QSize(1, 1) : QSize(plot_.DeviceWidth(), plot_.DeviceHeight()));
  update();
}

double PlotArea::PictureScale() const {
  if (!fitted_) return 1;
  const QSize full = sizeHint();
  // One scale for both directions, so circles stay round and texts keep their shape.
  return std::min(static_cast<double>(width()) / full.width(),
                  static_cast<double>(height()) / full.height());
}

QPoint PlotArea::ToDevice(QPoint at) const {
  const double scale = PictureScale();
  return {static_cast<int>(std::lround(at.x() / scale)),
          static_cast<int>(std::lround(at.y() / scale))};
}

void PlotArea::FormPaint(QPainter& painter) {
  const Rgb background = plot_.Options().backgroundColour;
  const QRect all(0, 0, painter.device()->width(), painter.device()->height());
  painter.fillRect(all, QColor::fromRgb(static_cast<QRgb>(background | 0xFF000000u)));
  painter.setRenderHint(QPainter::TextAntialiasing);
  const double scale = PictureScale();
  if (scale != 1) painter.scale(scale, scale);
  QPainterTarget target(painter);
  plot_.Paint(&target, nullptr);
  if (plot_.List().Size() == 0 && !emptyHint_.isEmpty()) PaintEmptyHint(painter, background);
}

void PlotArea::PaintEmptyHint(QPainter& painter, Rgb background) {
  // In the area's own pixels, whatever the picture's scale, in a grey that reads on the
  // configured background, dark or light.
  painter.resetTransform();
  const QColor back = QColor::fromRgb(static_cast<QRgb>(background | 0xFF000000u));
  painter.setPen(back.lightnessF() < 0.5 ? QColor(0xD0, 0xD0, 0xD0) : QColor(0x30, 0x30, 0x30));
  painter.setFont(font());
  constexpr int kMargin = 24;
  const QRect all(0, 0, painter.device()->width(), painter.device()->height());
  painter.drawText(all.adjusted(kMargin, kMargin, -kMargin, -kMargin),
                   Qt::AlignCenter | Qt::TextWordWrap, emptyHint_);
}

void PlotArea::SetEmptyHint(const QString& hint) {
  emptyHint_ = hint;
  update();
}

QImage PlotArea::RenderImage() {
  QImage image(fitted_ ? size() : size().expandedTo(sizeHint()), QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setClipRect(image.rect());
  FormPaint(painter);
  return image;
}

void PlotArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  FormPaint(painter);
}

int VirtualKeyOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Escape:
      return key::kEscape;
    case Qt::Key_F5:
      return key::kF5;
    case Qt::Key_Up:
      return key::kUp;
    case Qt::Key_PageUp:
      return key::kPageUp;
    case Qt::Key_Down:
      return key::kDown;
    case Qt::Key_PageDown:
      return key::kPageDown;
    case Qt::Key_Left:
      return key::kLeft;
    case Qt::Key_Right:
      return key::kRight;
    case Qt::Key_Plus:
      return key::kAdd;
    case Qt::Key_Minus:
      return key::kSubtract;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
      return -1;
    default:
      return 0;
  }
}

void PlotArea::keyPressEvent(QKeyEvent* event) {
  const int code = VirtualKeyOf(*event);
  if (code < 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  FormKeyDown(code);
}

void PlotArea::FormKeyDown(int virtualKey) {
  plot_.processKey(virtualKey);
}

void PlotArea::FormMouseDown(Qt::MouseButton button, QPoint at) {
  const bool afterDoubleClick = doubleClicked_;
  doubleClicked_ = false;
  if (button == Qt::RightButton) {
    plot_.ResetZoom();
    plot_.ClearViewPort();
  } else if (button == Qt::LeftButton && afterDoubleClick) {
    plot_.RestoreLimit();
    plot_.ResetZoom();
    plot_.ReSetWindow();
    plot_.ClearViewPort();
  } else if (button == Qt::LeftButton && !dragging_) {
    dragging_ = true;
    dragStart_ = dragEnd_ = at;
    rubberBand_->setGeometry(QRect(at, at));
    rubberBand_->show();
  }
}

void PlotArea::FormMouseMove(QPoint at) {
  if (!dragging_) return;
  dragEnd_ = at;
  rubberBand_->setGeometry(QRect(dragStart_, dragEnd_).normalized());
}

void PlotArea::FormMouseUp(Qt::MouseButton button, QPoint at) {
  if (button != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  dragEnd_ = at;
  rubberBand_->hide();
  // The zoom works in drawing area pixels, whatever the picture's scale on the screen.
  const QPoint a = ToDevice(dragStart_), b = ToDevice(dragEnd_);
  const QSize client = fitted_ ? sizeHint() : size();
  plot_.RubberBandZoom(a.x(), a.y(), b.x(), b.y(), client.width(), client.height());
}

void PlotArea::wheelEvent(QWheelEvent* event) {
  const double steps = event->angleDelta().y() / 120.0;
  if (steps == 0) return;
  const QPoint at = ToDevice(event->position().toPoint());
  const QSize client = fitted_ ? sizeHint() : size();
  plot_.ZoomAbout(static_cast<double>(at.x()) / client.width(),
                  static_cast<double>(at.y()) / client.height(),
                  std::pow(plot_.Options().zoomFactor, steps));
  event->accept();
}

void PlotArea::mousePressEvent(QMouseEvent* event) {
  FormMouseDown(event->button(), event->position().toPoint());
}

void PlotArea::mouseMoveEvent(QMouseEvent* event) {
  FormMouseMove(event->position().toPoint());
}

void PlotArea::mouseReleaseEvent(QMouseEvent* event) {
  FormMouseUp(event->button(), event->position().toPoint());
}

void PlotArea::mouseDoubleClickEvent(QMouseEvent* event) {
  // Like the Windows double click: the click handler first, then the button press.
  FormDblClick();
  FormMouseDown(event->button(), event->position().toPoint());
}

}  // namespace vrk1
