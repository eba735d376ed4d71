#include "util/ui/dialog_placement.h"

#include <QWidget>
#include <algorithm>

namespace vrk1 {

namespace {
int Percent(int value) { return value == 0 ? 100 : value; }
}  // namespace

void PlaceDialog(QWidget& dialog, const QWidget* mainWindow, DialogScale scale) {
  QFont font = mainWindow ? mainWindow->font() : dialog.font();
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * Percent(scale.elementsPercent) / 100.0);
  }
  dialog.setFont(font);
  dialog.adjustSize();
  const int factor = Percent(scale.windowPercent);
  const QSize size = dialog.size() * factor / 100;
  dialog.resize(size.expandedTo(dialog.minimumSizeHint()));
  if (!mainWindow) return;
  const QRect main = mainWindow->frameGeometry();
  const int left = std::max(main.left(), main.center().x() - dialog.width() / 2);
  const int top = std::max(main.top(), main.center().y() + 20 - dialog.height() / 2);
  dialog.move(left, top);
}

}  // namespace vrk1
