#include "util/ui/help_key.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vrk1 {
namespace {

constexpr const char* kHelpTopicProperty = "vrk1HelpTopic";

// A help button a user could press now: "Button_help", "Button_helptext", "Button_helpchem".
bool IsUsableHelpButton(const QAbstractButton* button) {
  return button->objectName().startsWith(QLatin1String("Button_help")) &&
         !button->objectName().startsWith(QLatin1String("Button_helppicture")) &&
         button->isVisible() && button->isEnabled();
}

QAbstractButton* HelpButtonBelow(QWidget* widget) {
  for (QAbstractButton* button : widget->findChildren<QAbstractButton*>()) {
    if (IsUsableHelpButton(button)) return button;
  }
  return nullptr;
}

}  // namespace

void SetHelpTopic(QWidget* window, int topic) {
  window->setProperty(kHelpTopicProperty, topic);
}

HelpKey::HelpKey(std::function<void(int)> show, std::function<int()> fallbackTopic, QObject* parent)
    : QObject(parent), show_(std::move(show)), fallbackTopic_(std::move(fallbackTopic)) {}

bool HelpKey::ShowHelpFor(QWidget* window, QWidget* focus) {
  if (!window) return false;
  // From the focus outwards: the help button of the page the user works on comes first.
  for (QWidget* w = focus && window->isAncestorOf(focus) ? focus : window; w;
       w = w == window ? nullptr : w->parentWidget()) {
    if (QAbstractButton* button = HelpButtonBelow(w)) {
      button->click();
      return true;
    }
  }
  const QVariant named = window->property(kHelpTopicProperty);
  const int topic = named.isValid() ? named.toInt() : fallbackTopic_ ? fallbackTopic_() : 0;
  if (topic <= 0 || !show_) return false;
  show_(topic);
  return true;
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || key->isAutoRepeat()) {
    return QObject::eventFilter(watched, event);
  }
  // Every key press passes the application's filter once for each widget it is sent to;
  // only the first, at the widget with the focus, counts.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget != QApplication::focusWidget()) {
    if (widget && !QApplication::focusWidget() && widget->isWindow()) {
      return ShowHelpFor(widget, nullptr);
    }
    return false;
  }
  QWidget* window = QApplication::activeModalWidget();
  if (!window) window = widget->window();
  return ShowHelpFor(window, widget);
}

}  // namespace vrk1
