#pragma once
// Replays the plot window's records onto a QPainter: the window, an image or a printer.
//
// Borrows the painter, which must stay active while the target is used. Keeps the pen
// and font it last built, so runs of records in one style cost no rebuilding.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPen>
#include <QString>

#include "graphics/replay_target.h"

class QPainter;

namespace vrk1 {

class QPainterTarget : public ReplayTarget {
 public:
  explicit QPainterTarget(QPainter& painter);

  void SetColour(Rgb colour) override;
  void SetLineStyle(LineStyle style) override;
  void SetLineWidth(int width) override;
  void Line(DevicePoint from, DevicePoint to) override;
  void Ellipse(const DeviceBox& box) override;
  void Arc(const DeviceBox& box, DevicePoint start, DevicePoint end) override;
  void Polygon(const std::array<DevicePoint, 4>& corners) override;
  void Text(const TextRun& run) override;
  void Frame(const DeviceBox& box, Rgb colour) override;

  // PlotModel::TextMeasure: how many average character widths of the face (at normal
  // weight, the width Text stretches fonts to) the text takes; fontStyle as configured.
  static double AverageWidths(std::string_view text, std::string_view face, int fontStyle);

 private:
  // Proportions of a font family at a reference size: cell height and average character
  // width per pixel of font size.
  struct FaceMetrics {
    double cellPerPixel = 1.15;
    double averageWidthPerPixel = 0.5;
  };
  const FaceMetrics& MetricsOf(const QString& face);
  void ApplyPen();
  QFont FontFor(const TextRun& run, const QString& face);

  QPainter& painter_;
  QColor colour_ = Qt::black;
  Qt::PenStyle style_ = Qt::SolidLine;
  int width_ = 1;
  bool penDirty_ = true;  // pen must be rebuilt before the next shape
  QHash<QString, FaceMetrics> faces_;
};

}  // namespace vrk1
