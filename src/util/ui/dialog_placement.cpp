#include "util/ui/dialog_placement.h"

#include <QEvent>
#include <QVariantMap>
#include <QWidget>
#include <algorithm>

namespace vrk1 {

namespace {

int Percent(int value) {
  return value == 0 ? 100 : value;
}

// The sizes users gave dialogs, kept with the main window (it lives for the run) by the
// dialogs' object names, so that a dialog made anew for each use opens as it was left.
constexpr const char* kRememberedSizes = "vrk1RememberedDialogSizes";
// The size PlaceDialog (or the dialog's own fit to its content) gave the dialog.
constexpr const char* kPlacedSize = "vrk1PlacedSize";

// Watches a dialog: when it is hidden at another size than it was placed at, the user
// changed it, and the main window remembers that size.
class SizeKeeper : public QObject {
 public:
  SizeKeeper(QWidget& dialog, QWidget* mainWindow) : QObject(&dialog), mainWindow_(mainWindow) {
    setObjectName("vrk1SizeKeeper");
    dialog.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && mainWindow_) {
      auto* dialog = static_cast<QWidget*>(watched);
      if (dialog->size() != dialog->property(kPlacedSize).toSize()) RememberDialogSize(*dialog);
    }
    return false;
  }

 private:
  void RememberDialogSize(const QWidget& dialog) {
    QVariantMap sizes = mainWindow_->property(kRememberedSizes).toMap();
    sizes.insert(dialog.objectName(), dialog.size());
    mainWindow_->setProperty(kRememberedSizes, sizes);
  }

  QWidget* mainWindow_;
};

}  // namespace

QSize RememberedDialogSize(const QWidget* mainWindow, const QString& dialogName) {
  if (!mainWindow || dialogName.isEmpty()) return {};
  return mainWindow->property(kRememberedSizes).toMap().value(dialogName).toSize();
}

void MarkPlacedSize(QWidget& dialog) {
  dialog.setProperty(kPlacedSize, dialog.size());
}

void PlaceDialog(QWidget& dialog, const QWidget* mainWindow, DialogScale scale) {
  QFont font = mainWindow ? mainWindow->font() : dialog.font();
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * Percent(scale.elementsPercent) / 100.0);
  }
  dialog.setFont(font);
  const QSize remembered = RememberedDialogSize(mainWindow, dialog.objectName());
  if (remembered.isValid()) {
    dialog.resize(remembered.expandedTo(dialog.minimumSizeHint()));
  } else {
    dialog.adjustSize();
    const int factor = Percent(scale.windowPercent);
    const QSize size = dialog.size() * factor / 100;
    dialog.resize(size.expandedTo(dialog.minimumSizeHint()));
  }
  MarkPlacedSize(dialog);
  if (!mainWindow) return;
  if (!dialog.findChild<SizeKeeper*>("vrk1SizeKeeper", Qt::FindDirectChildrenOnly)) {
    new SizeKeeper(dialog, const_cast<QWidget*>(mainWindow));
  }
  const QRect main = mainWindow->frameGeometry();
  const int left = std::max(main.left(), main.center().x() - dialog.width() / 2);
  const int top = std::max(main.top(), main.center().y() + 20 - dialog.height() / 2);
  dialog.move(left, top);
}

OutsidePlacement PlaceOutside(const QRect& screen, const QRect& windowFrame,
                              const QSize& dialogFrame) {
  const int w = dialogFrame.width(), h = dialogFrame.height();
  // Left edge of a dialog below the window, kept on the screen.
  const int belowX = std::clamp(windowFrame.left(), screen.left(),
                                std::max(screen.left(), screen.right() + 1 - w));
  if (windowFrame.bottom() + 1 + h <= screen.bottom() + 1) {
    return {{belowX, windowFrame.bottom() + 1}, std::nullopt};
  }
  const int besideY =
      std::clamp(windowFrame.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - h));
  if (windowFrame.right() + 1 + w <= screen.right() + 1) {
    return {{windowFrame.right() + 1, besideY}, std::nullopt};
  }
  if (windowFrame.left() - w >= screen.left())
    return {{windowFrame.left() - w, besideY}, std::nullopt};
  QRect smaller = windowFrame;
  smaller.setBottom(std::max(windowFrame.top(), screen.bottom() - h));
  return {{belowX, smaller.bottom() + 1}, smaller};
}

}  // namespace vrk1
