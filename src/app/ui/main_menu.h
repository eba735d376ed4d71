#pragma once
// The main menu: every item with its component name (the action's object name), its
// German caption and its shortcut. Every item starts disabled; connecting a command to
// it enables it, so items whose commands are not built yet stay visible but disabled.
#include <QHash>
#include <QString>
#include <source_location>

class QAction;
class QMainWindow;
class QMenu;

namespace vrk1 {

struct MainMenu {
  QHash<QString, QAction*> actions;  // by component name
  QHash<QString, QMenu*> menus;      // by component name
  QAction* unknownItem = nullptr;    // in no menu: what a misspelt name is given

  // The item of a component name. A name the table lacks is a programming slip: it is
  // logged with the caller's file and line, and the caller gets the unknown item, which
  // nobody sees, instead of a null it would dereference.
  QAction* Action(const QString& name,
                  std::source_location caller = std::source_location::current()) const;
};

MainMenu BuildMainMenu(QMainWindow& window);

}  // namespace vrk1
