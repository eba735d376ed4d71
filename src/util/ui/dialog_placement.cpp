#include "util/ui/dialog_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QVariantMap>
#include <QWidget>
#include <algorithm>

namespace vrk1 {

namespace {

int Percent(int value) {
  return value == 0 ? 100 : value;
}

// The places users gave dialogs, kept with the main window (it lives for the run) by the
// dialogs' memory names, so that a dialog made anew for each use opens as it was left.
constexpr const char* kRememberedPlaces = "vrk1RememberedDialogPlaces";
// The settings file that keeps them across runs ("" while there is none).
constexpr const char* kPlacesFile = "vrk1WindowPlacesFile";
constexpr const char* kPlacesGroup = "Fenster";
// On the dialog: the geometry PlaceDialog (or the dialog's own fit to its content) gave it,
// its memory name, and whether the geometry was a remembered one.
constexpr const char* kPlacedGeometry = "vrk1PlacedGeometry";
constexpr const char* kMemoryName = "vrk1MemoryName";
constexpr const char* kFromMemory = "vrk1PlacedAsRemembered";

QRect PlaceOf(const QWidget& dialog) {
  return QRect(dialog.pos(), dialog.size());
}

// Watches a dialog: when it is hidden at another size or place than it was given, the user
// changed it, and the main window remembers that geometry.
class PlaceKeeper : public QObject {
 public:
  PlaceKeeper(QWidget& dialog, QWidget* mainWindow) : QObject(&dialog), mainWindow_(mainWindow) {
    setObjectName("vrk1PlaceKeeper");
    dialog.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && mainWindow_) {
      auto* dialog = static_cast<QWidget*>(watched);
      if (PlaceOf(*dialog) != dialog->property(kPlacedGeometry).toRect()) Remember(*dialog);
    }
    return false;
  }

 private:
  void Remember(const QWidget& dialog) {
    const QString name = dialog.property(kMemoryName).toString();
    if (name.isEmpty()) return;
    QVariantMap places = mainWindow_->property(kRememberedPlaces).toMap();
    places.insert(name, PlaceOf(dialog));
    mainWindow_->setProperty(kRememberedPlaces, places);
    const QString file = mainWindow_->property(kPlacesFile).toString();
    if (file.isEmpty()) return;
    // QSettings writes through a temporary file renamed into place.
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(kPlacesGroup);
    settings.setValue(name, PlaceOf(dialog));
  }

  QWidget* mainWindow_;
};

// A remembered place moved back onto the screen the main window is on, should the screen
// have shrunk since; a dialog larger than the screen starts at its top left.
QRect OnScreen(QRect place, const QWidget* mainWindow) {
  const QScreen* screen =
      mainWindow && mainWindow->screen() ? mainWindow->screen() : QGuiApplication::primaryScreen();
  if (!screen) return place;
  const QRect room = screen->availableGeometry();
  place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() - place.width() + 1)));
  place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() - place.height() + 1)));
  return place;
}

}  // namespace

bool PlacedAsRemembered(const QWidget& dialog) {
  return dialog.property(kFromMemory).toBool();
}

void MarkPlacedSize(QWidget& dialog) {
  dialog.setProperty(kPlacedGeometry, PlaceOf(dialog));
}

void KeepWindowPlaces(QWidget* mainWindow, const QString& path) {
  mainWindow->setProperty(kPlacesFile, path);
  QSettings settings(path, QSettings::IniFormat);
  settings.beginGroup(kPlacesGroup);
  QVariantMap places = mainWindow->property(kRememberedPlaces).toMap();
  for (const QString& name : settings.childKeys()) {
    const QRect place = settings.value(name).toRect();
    if (place.isValid()) places.insert(name, place);
  }
  mainWindow->setProperty(kRememberedPlaces, places);
}

void PlaceDialog(QWidget& dialog, const QWidget* mainWindow, DialogScale scale,
                 const QString& memoryName) {
  QFont font = mainWindow ? mainWindow->font() : dialog.font();
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * Percent(scale.elementsPercent) / 100.0);
  }
  dialog.setFont(font);
  const QString name = memoryName.isEmpty() ? dialog.objectName() : memoryName;
  dialog.setProperty(kMemoryName, name);
  const QRect remembered =
      mainWindow && !name.isEmpty()
          ? mainWindow->property(kRememberedPlaces).toMap().value(name).toRect()
          : QRect();
  dialog.setProperty(kFromMemory, remembered.isValid());
  if (remembered.isValid()) {
    const QRect place = OnScreen(remembered, mainWindow);
    dialog.resize(place.size().expandedTo(dialog.minimumSizeHint()));
    dialog.move(place.topLeft());
  } else {
    dialog.adjustSize();
    const int factor = Percent(scale.windowPercent);
    const QSize size = dialog.size() * factor / 100;
    dialog.resize(size.expandedTo(dialog.minimumSizeHint()));
  }
  if (mainWindow && !remembered.isValid()) {
    const QRect main = mainWindow->frameGeometry();
    const int left = std::max(main.left(), main.center().x() - dialog.width() / 2);
    const int top = std::max(main.top(), main.center().y() + 20 - dialog.height() / 2);
    dialog.move(left, top);
  }
  MarkPlacedSize(dialog);
  if (!mainWindow) return;
  if (!dialog.findChild<PlaceKeeper*>("vrk1PlaceKeeper", Qt::FindDirectChildrenOnly)) {
    new PlaceKeeper(dialog, const_cast<QWidget*>(mainWindow));
  }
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
