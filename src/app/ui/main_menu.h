#pragma once
// The main menu: every item with its component name (the action's object name), its
// German caption and its shortcut. Every item starts disabled; connecting a command to
// it enables it, so items whose commands are not built yet stay visible but disabled.
#include <QHash>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;

namespace vrk1 {

struct MainMenu {
  QHash<QString, QAction*> actions;  // by component name
  QHash<QString, QMenu*> menus;      // by component name
  QAction* Action(const QString& name) const { return actions.value(name); }
};

MainMenu BuildMainMenu(QMainWindow& window);

}  // namespace vrk1
