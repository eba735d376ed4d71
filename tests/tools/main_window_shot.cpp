// Test tool: shows the main window with one menu open and saves a picture of the screen,
// so that a developer can look at the menu as users see it.
//   vrk1-mainwindow-shot OUT.png [MENU_NAME | config:TAB | form:TAB | change | drawinginfo]
//                        [LANGUAGE]
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <iostream>

#include "app/program_state.h"
#include "app/shell.h"
#include "app/ui/config_dialog.h"
#include "app/ui/main_window.h"
#include "help/ui/change_entry_dialog.h"
#include "help/ui/drawing_info_dialog.h"
#include "material/ui/material_form.h"
#include "util/code_pages.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

// Chooses one view from the second argument and saves it to OUT.png. A "config:" or "form:" prefix
// with a tab index selects a dialog tab. The words "change" and "drawinginfo" select a dialog, and
// any other text is looked up as a menu name, with mi_Edit as the default. Returns 0 when the
// picture is saved, 1 when saving or window setup fails, and 2 for wrong usage or an unknown menu.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: vrk1-mainwindow-shot OUT.png [MENU_NAME]\n";
    return 2;
  }
  QApplication app(argc, argv);
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QString menuName = argc > 2 ? QString::fromLocal8Bit(argv[2]) : "mi_Edit";

  vrk1::ProgramState state;
  vrk1::Settings settings;
  vrk1::ScriptedPromptBackend backend;
  vrk1::Prompts prompts(backend, state.flags, settings.numbers);
  vrk1::Shell shell(state, settings, prompts, {});
  vrk1::Thh window(state, settings, prompts, shell);
  // A true result from FormCreate ends the tool with 1 before anything is shown; it is given an
  // empty command line.
  if (window.FormCreate(vrk1::ParseCommandLine({}))) return 1;
  // The optional language argument is read with toInt, so text that is not a number gives language
  // 0.
  if (argc > 3) window.SetLanguage(QString::fromLocal8Bit(argv[3]).toInt());
  window.setGeometry(0, 0, 800, 600);
  window.show();
  if (menuName.startsWith("config:")) {
    vrk1::Tconfig dialog(&window, settings, vrk1::ConfigurationPlace{"/tmp"}, prompts, "/tmp");
    // The text after the seven characters of "config:" is the tab index, applied to the first
    // QTabWidget found in the dialog.
    dialog.findChild<QTabWidget*>()->setCurrentIndex(menuName.mid(7).toInt());
    dialog.show();
    return dialog.grab().save(out) ? 0 : 1;
  }
  if (menuName.startsWith("form:")) {
    // The form is filled from a fixed example material, so its tabs show values rather than empty
    // fields.
    vrk1::CurrentMaterial& m = state.material;
    m.base = {"VER-03",
              vrk1::Oem("C45E"),
              "1.1191",
              3,
              700,
              490,
              210000,
              14,
              35,
              0.3,
              7.85,
              vrk1::Oem("EN ISO 683-1, d <= 16 mm"),
              vrk1::Oem("vergütet (+QT)")};
    m.group = {3, vrk1::Oem("Vergütungsstahl")};
    m.fatigue = {"VER-03", 590, 345, 280, 350, 210, 450, 560, 335, ""};
    m.chem.minPct[0] = 0.42;
    m.chem.maxPct[0] = 0.5;
    m.comp.designation[3] = "Ck45";
    // The last argument supplies the group list the form offers, here a single entry already in
    // OEM bytes.
    vrk1::TForm_vrk1mat form(&window, m, settings, prompts,
                             [] { return std::vector<std::string>{" 3 Verg\x81tungsstahl"}; });
    // FormShow runs before the tab is picked and the form shown; mid(5) drops the "form:" prefix
    // to leave the index.
    form.FormShow();
    form.findChild<QTabWidget*>()->setCurrentIndex(menuName.mid(5).toInt());
    form.show();
    return form.grab().save(out) ? 0 : 1;
  }
  if (menuName == "change") {
    const vrk1::ChangeEntry entry{vrk1::Oem("Bohrung Ø 12"), "02.12.2026", "MK",
                                  vrk1::Oem("Bohrung von Ø 10 auf Ø 12 geändert")};
    vrk1::TForm_EinAend dialog(&window, entry, 3, "13.12.2026", {});
    dialog.show();
    return dialog.grab().save(out) ? 0 : 1;
  }
  if (menuName == "drawinginfo") {
    vrk1::DrawingInfo drawing;
    drawing.replaces = "Z-100";
    drawing.approvals[0] = {"01.12.2026", "Meier"};
    drawing.approvals[1] = {"02.12.2026", vrk1::Oem("Jürgens")};
    drawing.texts[0] = {20, 15, 3.5, 0, vrk1::Oem("Maßstab 1:2")};
    drawing.texts[1] = {20, 10, 2.5, 90, "Blatt 1 von 2"};
    drawing.DrawingTextCount = 2;
    vrk1::TForm_zeichInfo dialog(&window, drawing, "Freigabe", "13.12.2026", settings.numbers, {});
    dialog.show();
    return dialog.grab().save(out) ? 0 : 1;
  }
  // menus maps names to the main window's menus, and value() gives nullptr for an unknown name,
  // which ends the tool with 2.
  QMenu* menu = window.Menu().menus.value(menuName);
  if (!menu) {
    std::cerr << "no menu " << menuName.toStdString() << "\n";
    return 2;
  }
  int code = 0;
  // The menu is opened and captured from timers that fire inside app.exec(), after the window is
  // shown. The menu opens after 200 ms through the menu bar, and the popup gets 300 ms more to
  // appear.
  QTimer::singleShot(200, [&] {
    window.menuBar()->setActiveAction(menu->menuAction());
    QTimer::singleShot(300, [&] {
      // The offscreen screen holds no pixels of its own: paint the window and the open
      // popup where they stand.
      QImage picture(window.frameGeometry().size().expandedTo(QSize(800, 700)),
                     QImage::Format_ARGB32);
      // The canvas is at least 800 by 700, so a popup hanging below the 600-pixel window still
      // fits; uncovered parts stay dark grey.
      picture.fill(Qt::darkGray);
      QPainter painter(&picture);
      painter.drawPixmap(window.geometry().topLeft(), window.grab());
      // The popup is painted only if it really opened; otherwise the picture holds just the
      // window.
      if (menu->isVisible()) painter.drawPixmap(menu->geometry().topLeft(), menu->grab());
      painter.end();
      // code is captured by reference and returned once app.quit() lets exec return.
      code = picture.save(out) ? 0 : 1;
      app.quit();
    });
  });
  app.exec();
  return code;
}
