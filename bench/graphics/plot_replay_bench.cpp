// Replaying a 200,000-record display list onto an offscreen image, against QPainter
// drawing the same primitives from memory. Run with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <vector>

#include "graphics/display_list.h"
#include "graphics/plot_model.h"
#include "graphics/ui/qpainter_target.h"

namespace vrk1 {
namespace {

constexpr int kRecords = 200000;
constexpr int kWidth = 640, kHeight = 480;

// One block of 50 records: a colour, a line style, 30 lines, 6 circles, 6 arcs,
// 4 solids, a text style and a text.
void FillPicture(PlotModel& plot) {
  plot.SetDeviceSize(kWidth, kHeight);
  plot.Header(0, 0, 160, 120);
  for (int i = 0; plot.List().Size() < kRecords; ++i) {
    const int k = i % 50;
    const double x = (i * 7919 % 1500) / 10.0, y = (i * 104729 % 1100) / 10.0;
    if (k == 0) {
      plot.AppendRecord("8;" + std::to_string(i / 50 % 16 + 1));
    } else if (k == 1) {
      plot.AppendRecord("11;" + std::to_string(i / 50 % 4));
    } else if (k < 32) {
      plot.line(x, y, x + 8, y + 5);
    } else if (k < 38) {
      plot.circle(x, y, 4);
    } else if (k < 44) {
      plot.Arc(x, y, 10, 200, 5);
    } else if (k < 48) {
      plot.Solid(x, y, x + 3, y, x + 3, y + 2, x, y + 2);
    } else if (k == 48) {
      plot.SetTextStyle(0, (i / 50 % 4) * 30, 2.5, 2);
    } else {
      plot.OutTextXY("Rm = 500 MPa", x, y);
    }
  }
}

QImage Canvas() {
  QImage image(kWidth + 1, kHeight + 1, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

void BM_ReplayDisplayList(benchmark::State& state) {
  PlotModel plot;
  FillPicture(plot);
  QImage image = Canvas();
  for (auto _ : state) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    QPainterTarget target(painter);
    plot.Paint(&target, nullptr);
  }
  state.counters["records"] = static_cast<double>(plot.List().Size());
}
BENCHMARK(BM_ReplayDisplayList)->Unit(benchmark::kMillisecond);

// The first paint after a change also parses the list.
void BM_ParseDisplayList(benchmark::State& state) {
  PlotModel plot;
  FillPicture(plot);
  for (auto _ : state) {
    std::size_t read = 0;
    for (const std::string& line : plot.List().Lines()) read += ParseRecord(line).has_value();
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_ParseDisplayList)->Unit(benchmark::kMillisecond);

// The same primitives, already in device pixels, drawn straight with QPainter.
struct Item {
  enum Kind { kPen, kFont, kText, kLine, kEllipse, kArc, kPolygon };
  Item(Kind k, std::array<QPoint, 4> p = {}) : kind(k), points(p) {}
  Kind kind;
  std::array<QPoint, 4> points{};  // line ends, box corners, polygon corners, text point
  QColor colour;                   // pen
  Qt::PenStyle style = Qt::SolidLine;
  int index = 0;  // into fonts or texts
};

struct Picture {
  std::vector<Item> items;
  std::vector<std::pair<QFont, double>> fonts;  // font and angle
  std::vector<QString> texts;
};

Picture Primitives(PlotModel& plot) {
  Picture picture;
  picture.items.reserve(kRecords);
  const QColor palette[] = {Qt::darkBlue,    Qt::green,   Qt::cyan,      Qt::red,
                            Qt::darkMagenta, Qt::darkRed, Qt::lightGray, Qt::gray,
                            Qt::blue,        Qt::green,   Qt::cyan,      Qt::red,
                            Qt::magenta,     Qt::yellow,  Qt::white,     Qt::black};
  const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DotLine, Qt::DashDotLine, Qt::DashLine};
  QColor colour = Qt::black;
  for (const std::string& line : plot.List().Lines()) {
    auto r = ParseRecord(line);
    if (!r) continue;
    const auto& n = r->n;
    auto pt = [&](double x, double y) { return QPoint(plot.X(x), plot.Y(y)); };
    Item item(Item::kLine);
    switch (r->code) {
      case RecordCode::kColour:
        colour = palette[static_cast<int>(n[0]) - 1];
        continue;
      case RecordCode::kLineStyle:
        item = Item(Item::kPen);
        item.colour = colour;
        item.style = styles[static_cast<int>(n[0])];
        break;
      case RecordCode::kLine:
        item = Item(Item::kLine, {pt(n[0], n[1]), pt(n[2], n[3])});
        break;
      case RecordCode::kCircle:
        item = Item(Item::kEllipse, {pt(n[0] - n[2], n[1] + n[2]), pt(n[0] + n[2], n[1] - n[2])});
        break;
      case RecordCode::kArc:
        item = Item(Item::kArc, {pt(n[0], n[3]), pt(n[2], n[1])});
        break;
      case RecordCode::kSolid:
        item =
            Item(Item::kPolygon, {pt(n[0], n[1]), pt(n[2], n[3]), pt(n[4], n[5]), pt(n[6], n[7])});
        break;
      case RecordCode::kTextStyle: {
        QFont font("Arial");
        font.setPixelSize(plot.SY(n[0] * 1.6));
        picture.fonts.emplace_back(font, n[3]);
        item = Item(Item::kFont);
        item.index = static_cast<int>(picture.fonts.size()) - 1;
        break;
      }
      case RecordCode::kText:
        picture.texts.push_back(QString::fromStdString(r->text));
        item = Item(Item::kText, {pt(n[0], n[1])});
        item.index = static_cast<int>(picture.texts.size()) - 1;
        break;
      default:
        continue;
    }
    picture.items.push_back(item);
  }
  return picture;
}

void BM_QPainterFromMemory(benchmark::State& state) {
  PlotModel plot;
  FillPicture(plot);
  const Picture picture = Primitives(plot);
  QImage image = Canvas();
  for (auto _ : state) {
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    double angle = 0;
    for (const Item& item : picture.items) {
      const auto& p = item.points;
      switch (item.kind) {
        case Item::kPen: {
          QPen pen(item.colour, 0, item.style);
          pen.setCosmetic(true);
          painter.setPen(pen);
          painter.setBrush(item.colour);
          break;
        }
        case Item::kFont:
          painter.setFont(picture.fonts[item.index].first);
          angle = picture.fonts[item.index].second;
          break;
        case Item::kText:
          painter.save();
          painter.translate(p[0]);
          painter.rotate(-angle);
          painter.drawText(QPoint(0, 0), picture.texts[item.index]);
          painter.restore();
          break;
        case Item::kLine:
          painter.drawLine(p[0], p[1]);
          break;
        case Item::kEllipse:
          painter.setBrush(Qt::NoBrush);
          painter.drawEllipse(QRect(p[0], p[1]));
          painter.setBrush(painter.pen().color());
          break;
        case Item::kArc:
          painter.drawArc(QRect(p[0], p[1]), 10 * 16, 190 * 16);
          break;
        case Item::kPolygon:
          painter.drawPolygon(p.data(), 4);
          break;
      }
    }
  }
  state.counters["primitives"] = static_cast<double>(picture.items.size());
}
BENCHMARK(BM_QPainterFromMemory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vrk1

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
