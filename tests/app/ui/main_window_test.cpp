/*
 * Drives the main window Thh through its menu items, keyboard and closing on top of
 * MainWindowFixture's fresh program folder and scripted prompts. MainWindowTest starts the window
 * with an empty command line, and each modal dialog is answered by a handler queued with WhenModal
 * before the item that opens it is triggered. Results are read back from the program state, the
 * settings, the prompt backend's recorded messages and events, and the widgets themselves. NextRun
 * builds a second, separately started window over the same program and start folders, so a test
 * can check what one run leaves for the next.
 */
#include "app/ui/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/program_state.h"
#include "app/shell.h"
#include "app/ui/main_window_fixture.h"
#include "graphics/drawing_layer.h"
#include "graphics/ui/plot_area.h"
#include "support/modal.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

using vrk1::testing::WhenModal;

class MainWindowTest : public vrk1::testing::MainWindowFixture {
 protected:
  // Every test here begins with a started window, so its menus and settings are in their state
  // after start.
  MainWindowTest() { EXPECT_EQ(window.FormCreate(ParseCommandLine({})), std::nullopt); }

  // The next run of the program: a new window over the same program folder, started.
  struct NextRun {
    // Shares the test's prompt backend, so answers queued on it and the messages and events it
    // records span both runs.
    explicit NextRun(MainWindowTest& test)
        : state(Over(test.state)), prompts{test.backend, state.flags, settings.numbers} {
      EXPECT_EQ(window.FormCreate(ParseCommandLine({})), std::nullopt);
    }
    // Only the two folders carry over, so whatever the next run shows beyond them comes from what
    // the first run left in the program folder.
    static ProgramState Over(const ProgramState& before) {
      ProgramState next;
      next.ProgramFolder = before.ProgramFolder;
      next.StartFolder = before.StartFolder;
      return next;
    }
    // Declared in dependency order: prompts needs state and settings, shell needs all three, and
    // window needs shell.
    ProgramState state;
    Settings settings;
    Prompts prompts;
    Shell shell{state, settings, prompts, {}};
    Thh window{state, settings, prompts, shell};
  };
};

TEST_F(MainWindowTest, MenuItemsCarryGermanCaptionsAndShortcuts) {
  struct Case {
    const char* name;
    const char* caption;
    const char* shortcut;
  };
  // Captions mark their mnemonic with &, and an empty shortcut text means the item has none.
  const Case cases[] = {
      {"mi_fileNew", "&Neu...", "Ctrl+N"},
      {"mi_fileOpen", "Ö&ffnen...", "Ctrl+O"},
      {"mi_FileSave", "&Speichern...", "Ctrl+S"},
      {"mi_fileprint", "&Drucken...", "Ctrl+P"},
      {"mi_fileexit", "&Beenden", ""},
      {"mi_EditSelectVrkTyp", "Auswahl Werkstoff+T&yp", ""},
      {"mi_EditEditVrk", "Werkstoff &Ändern", ""},
      {"mi_viewZugDruckSmith", "Z&ug-Druck Smith", ""},  // one mnemonic of two parts
      {"mi_cadHaighTorsion", "T&orsion Haigh", ""},
      {"ViewRmd", "Rm = f (d)", ""},
      {"mi_dbReIndex", "&Re-Index", ""},
      {"mi_docudeleteChange", "Letzte Änderung &löschen", ""},
      {"mi_Document3", "D&okument 3", ""},
      {"mi_olePrintoutExcel", "Printout -> Excel", ""},
      {"mi_helplanguageKorea", "&Korea", ""},
      {"mi_helpemail", "&E-Mail an KORVANE", ""},
      {"mi_HelpAbout", "&VRK1", ""},
  };
  for (const Case& c : cases) {
    QAction* action = Item(c.name);
    // A missing item has already failed inside Item; skipping it keeps the loop from using a null
    // pointer.
    if (!action) continue;
    EXPECT_EQ(action->text(), QString::fromUtf8(c.caption)) << c.name;
    EXPECT_EQ(action->shortcut().toString(), c.shortcut) << c.name;
  }
  const std::pair<const char*, const char*> menus[] = {
      {"mi_file", "&Datei"}, {"mi_Edit", "&Bearbeiten"},          {"mi_View", "&Ansicht"},
      {"mi_CAD", "&CAD"},    {"mi_database", "Datenban&k"},       {"mi_documentation", "D&okument"},
      {"mi_Help", "&Hilfe"}, {"mi_helplanguage", "Menü &Sprache"}};
  // Each top menu and the language submenu must exist and carry its German title.
  for (const auto& [name, caption] : menus) {
    ASSERT_TRUE(window.Menu().menus.contains(name)) << name;
    EXPECT_EQ(window.Menu().menus[name]->title(), QString::fromUtf8(caption));
  }
}

TEST_F(MainWindowTest, OnlyBuiltCommandsAreEnabled) {
  const QStringList enabled = {
      "mi_fileOpen", "mi_FileSave", "mi_FileSaveAs", "mi_fileprint", "mi_fileBericht",
      "mi_filePrinterSetup", "mi_fileexit", "mi_fileConfig", "mi_EditText", "mi_helpwww",
      "mi_helpemail", "mi_HelpAbout", "mi_editspannung", "mi_editDicke", "mi_editWellennachweis",
      "mi_helpErrorMessages", "mi_DocumentSetup", "mi_HelpHilfebild", "mi_helphistory",
      // the Help menu's languages and the Documentation menu
      "mi_helplanguageDeutsch", "mi_helplanguageEnglish", "mi_helplanguageFrancais",
      "mi_helplanguageKorea", "mi_docdrawinginfo", "mi_docuShowChanges1", "mi_docuPrintChanges",
      "mi_docuNewChange", "mi_docuModifyChanges", "mi_docudeleteChange", "mi_Document1",
      "mi_Document2", "mi_Document3", "mi_Document4", "mi_Document5",
      // the View menu's diagrams
      "mi_ViewQuick", "mi_viewspannungsDehnungsDiag", "ViewRmd", "mi_viewred", "mi_viewSmith",
      "mi_viewZugDruckSmith", "mi_viewBiegungSmith", "mi_viewTorsionSmith", "mi_viewHaigh",
      "mi_viewZugDruckHaigh", "mi_viewBiegungHaigh", "mi_viewTorsionHaigh", "mi_viewBauteilHaigh",
      // the CAD menu's diagrams
      "mi_cadQuick", "mi_cadSpannungsDehnungsDiag", "mi_cadrmd", "mi_cadred", "mi_cadSmith",
      "mi_cadSmithZugDruck", "mi_cadSmithBiegung", "mi_cadSmithTorsion", "mi_cadHaigh",
      "mi_cadHaighZugDruck", "mi_cadHaighBiegung", "mi_cadHaighTorsion", "mi_cadBauteilHaigh",
      "mi_cadDiagrammwerte"};
  // Every visible item is enabled exactly when its name is in the list, so a command enabled in
  // the window must also be named there.
  for (QAction* action : window.Menu().actions) {
    if (action->isSeparator() || !action->isVisible()) continue;  // hidden: no recent files
    EXPECT_EQ(action->isEnabled(), enabled.contains(action->objectName()))
        << action->objectName().toStdString();
  }
  // Export and import are offered once "Start Excel" handed the project over.
  EXPECT_TRUE(Item("mi_oleStartExcel")->isVisible());
  EXPECT_FALSE(Item("mi_oleExportExcel")->isVisible());
  EXPECT_FALSE(Item("mi_oleImportExcel")->isVisible());
  EXPECT_TRUE(Item("mi_helplanguageDeutsch")->isVisible());
}

// The prompts' help buttons reach the help of the program's folder; Help "History" shows
// the version history in the text viewer.
TEST_F(MainWindowTest, HelpButtonsShowTheHelpFolderAndHistoryShowsTheVersions) {
  // The help file in the program folder's help directory pairs topic 1210 with its text line.
  std::filesystem::create_directories(folder.Path() / "help");
  std::ofstream(folder / "help/korvane.hlp") << "1210\nWarnungen lesen\n";
  // The prompt's help button looks up the current help number, so it is set before asking.
  state.flags.CurrentHelpNumber = 1210;
  const size_t before = backend.Messages().size();  // the start-up's own messages
  // The first answer presses help and the second answers the question, so AskText still returns
  // true with the value x.
  backend.Queue(ScriptedAnswer::Help(PromptOutcome::HelpText));
  backend.Queue(ScriptedAnswer::Text("x"));
  std::string value;
  EXPECT_TRUE(prompts.AskText("Frage", 5, value));
  ASSERT_EQ(backend.Messages().size(), before + 1);
  // The help text arrives as one message, the looked-up line with a trailing space.
  EXPECT_EQ(backend.Messages().back(), "Warnungen lesen ");
  settings.tempFolder = folder.String();  // the viewer's copy stays in this test's folder
  QString shown;
  WhenModal([&shown](QWidget* viewer) {
    shown = viewer->findChild<QPlainTextEdit*>()->toPlainText();
    viewer->close();
  });
  // The history viewer is closed by the handler and adds no message, so the count stays one above
  // the start.
  window.mi_helphistoryClick();
  EXPECT_TRUE(shown.contains("Versionsgeschichte")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("8.2"));
  EXPECT_EQ(backend.Messages().size(), before + 1);
}

TEST_F(MainWindowTest, F1ShowsTheMainWindowsHelp) {
  // F1 reads its help from the source tree's data/help folder, set here as the maker folder.
  settings.makerFolder = std::string(VRK1_SOURCE_DIR) + "/data/help";
  const size_t before = backend.Messages().size();
  QTest::keyClick(&window, Qt::Key_F1);
  ASSERT_EQ(backend.Messages().size(), before + 1);
  // rfind at position 0 only tests for a prefix: the message must begin with the main window's
  // heading.
  EXPECT_EQ(backend.Messages().back().rfind("Hauptfenster: ", 0), 0u);
  // The prompt's caption names the number of the help text shown.
  EXPECT_EQ(backend.Events().back().caption, "HILFETEXT Nr.9700");
}

TEST_F(MainWindowTest, EmptyWindowSaysWhatToDoFirstUntilADiagramIsDrawn) {
  settings.backgroundColour = 0;  // black, as the shipped configuration has it
  // Pushes the black background to the area before anything is rendered.
  window.ApplySettings();
  window.Area().resize(800, 600);
  // Light pixels on the black area: the hint's text.
  const auto lit = [this] {
    const QImage image = window.Area().RenderImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += qGray(image.pixel(x, y)) > 128;
    }
    return count;
  };
  const int withHint = lit();
  // The picture with the hint is saved to the picture folder for viewing.
  window.Area().RenderImage().save(QString(VRK1_PICTURE_DIR) + "/erster_start.png");
  // More than 500 lit pixels means the hint is drawn.
  EXPECT_GT(withHint, 500);
  // With an empty hint the area must be fully dark, so the lit pixels were the hint's.
  window.Area().SetEmptyHint({});
  EXPECT_EQ(lit(), 0);
  // The hint is put back so drawing the diagram is what has to remove it.
  window.RefreshStartHint();
  state.material.base.re = 400;
  // Material data is set so ShowDiagram has values to draw from.
  state.material.fatigue = {"", 480, 280, 200, 260, 150, 300, 390, 250, ""};
  window.ShowDiagram(DiagramKind::SmithTension);
  // With a picture the hint is gone: the area looks the same with and without one.
  const QImage drawn = window.Area().RenderImage();
  window.Area().SetEmptyHint({});
  EXPECT_EQ(window.Area().RenderImage(), drawn);
}

TEST_F(MainWindowTest, TextViewerAndAusdruckOpenWhereTheyWereLeftInTheNextRun) {
  settings.tempFolder = folder.String();  // the viewer's copy stays in this test's folder
  window.show();
  QRect viewerLeft, ausdruckLeft;
  WhenModal([&](QWidget* viewer) {
    // Moves the viewer 40 right and 30 down and sizes it 610 by 430, so its place differs from
    // where it opened.
    viewer->setGeometry(viewer->x() + 40, viewer->y() + 30, 610, 430);
    viewerLeft = viewer->geometry();
    viewer->close();
  });
  window.mi_helphistoryClick();
  WhenModal([&](QWidget* dialog) {
    // The dialog from File Print is made 90 wider and 50 taller and moved 25 right and 15 down
    // before Cancel.
    dialog->resize(dialog->width() + 90, dialog->height() + 50);
    dialog->move(dialog->x() + 25, dialog->y() + 15);
    ausdruckLeft = QRect(dialog->pos(), dialog->size());
    static_cast<QDialog*>(dialog)->reject();
  });
  Item("mi_fileprint")->trigger();
  // The close must go through; the next run then has to find both places as they were left.
  EXPECT_TRUE(window.close());

  // The second run starts over the same program folder with state of its own.
  NextRun next(*this);
  // Its own settings get the same temporary folder, keeping the viewer's copy here too.
  next.settings.tempFolder = folder.String();
  next.window.show();
  QRect viewerPlaced, ausdruckPlaced;
  WhenModal([&](QWidget* viewer) {
    viewerPlaced = viewer->geometry();
    viewer->close();
  });
  next.window.mi_helphistoryClick();
  WhenModal([&](QWidget* dialog) {
    ausdruckPlaced = QRect(dialog->pos(), dialog->size());
    static_cast<QDialog*>(dialog)->reject();
  });
  next.window.Menu().Action("mi_fileprint")->trigger();
  // Both windows come back exactly where the first run left them, position and size.
  EXPECT_EQ(viewerPlaced, viewerLeft);
  EXPECT_EQ(ausdruckPlaced, ausdruckLeft);
}

// The picture chooser stands beside or below the picture, never on it: on a screen the
// window fills, the window makes room below itself while the chooser is open.
TEST_F(MainWindowTest, HelpPictureChooserStandsOutsideThePicture) {
  std::filesystem::create_directories(folder.Path() / "help");
  // A picture list with one entry and a one-line plot file give the chooser something to offer.
  std::ofstream(folder / "help/vrk1.dbh") << "\"bild\",\"Ein Bild\"\n";
  std::ofstream(folder / "help/bild.plt") << "SP1;PU0,0;PD4000,3000;";
  window.show();
  // Frame geometry before the chooser opens, to check the window is restored afterwards.
  const QRect before = window.frameGeometry();
  QRect chooser, area;
  WhenModal([&](QWidget* form) {
    chooser = form->frameGeometry();
    // The area is measured while the chooser is open, after any room the window has made.
    area = QRect(window.Area().mapToGlobal(QPoint(0, 0)), window.Area().size());
    form->close();
  });
  window.mi_HelpHilfebildClick();
  ASSERT_TRUE(chooser.isValid());
  EXPECT_FALSE(chooser.intersects(area))
      << chooser.x() << "," << chooser.y() << " " << chooser.width() << "x" << chooser.height()
      << " over " << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
  EXPECT_EQ(window.frameGeometry(), before);  // the room is given back
}

TEST_F(MainWindowTest, TitleWithoutProject) {
  EXPECT_EQ(window.windowTitle(), "VRK1  -  Werkstoffdatenbank");
}

TEST_F(MainWindowTest, TitlesAreTheCaptionsWithoutTheApplicationName) {
  state.ProjectName = "welle";
  window.RefreshCaption();
  // The project name is shown with a .vrk ending after the fixed title and a spaced dash.
  EXPECT_EQ(window.windowTitle(), "VRK1  -  Werkstoffdatenbank  -  welle.vrk");
  // Qt appends a set display name to every window title; none is set.
  EXPECT_NE(QGuiApplication::applicationDisplayName(), window.windowTitle());
  EXPECT_FALSE(QGuiApplication::applicationDisplayName().contains("Werkstoffdatenbank"));
}

TEST_F(MainWindowTest, QtsOwnDialogsAreGermanWithoutAConfiguredLanguage) {
  // Language 0 means none is configured.
  ASSERT_EQ(settings.Language, 0);
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
  // The file dialogs' dates too ("Dez", not "Dec"), whatever the environment's locale.
  const QDate december(2026, 12, 13);
  // startsWith leaves room for a trailing dot after the abbreviation.
  EXPECT_TRUE(QLocale().toString(december, "MMM").startsWith("Dez"));
  // Language 2 switches the locale to English, and 3 below to French.
  window.SetLanguage(2);
  EXPECT_EQ(QLocale().toString(december, "MMM"), "Dec");
  window.SetLanguage(3);
  EXPECT_TRUE(QLocale().toString(december, "MMM").startsWith(QString::fromUtf8("déc")));
}

TEST_F(MainWindowTest, DocumentWithNothingSetSaysWhatToSetAndWhere) {
  // Document 1 holds the default program and no file, which the item treats as not set.
  ASSERT_EQ(settings.documents[0].program, "xdg-open");
  ASSERT_EQ(settings.documents[0].file, "");
  const size_t before = backend.Messages().size();  // start-up may have said something
  Item("mi_Document1")->trigger();
  ASSERT_EQ(backend.Messages().size(), before + 1);
  // The expected message is compared in its Cp1252 form, the form the prompts receive.
  EXPECT_EQ(backend.Messages().back(),
            Utf8ToCp1252("Dokument 1 ist nicht eingestellt: bitte unter \"Dokument\", "
                         "\"Dokument Setup\" das Programm und die Datei für Dokument 1 "
                         "eintragen."));
  // The unset document also aborts the command.
  EXPECT_TRUE(state.flags.AbortFlag);
}

TEST_F(MainWindowTest, PlacesOfDialogsTheCadDeviceAndTheSaveAsFolderLastAcrossRuns) {
  window.show();
  QRect given;
  // The text-lines dialog from Edit Text is made 120 wider and 40 taller, moved 30 right and 20
  // down, then closed with OK.
  WhenModal([&](QWidget* dialog) {
    dialog->resize(dialog->width() + 120, dialog->height() + 40);
    dialog->move(dialog->x() + 30, dialog->y() + 20);
    given = QRect(dialog->pos(), dialog->size());
    dialog->findChild<QPushButton*>("Button_ok")->click();
  });
  Item("mi_EditText")->trigger();
  // A chosen CAD device is set so the next run can be checked for it.
  window.Drawing().SetChosenDevice(6);
  std::filesystem::create_directory(folder / "projekte");
  // Save As gets a name in a new projekte folder; that folder is what must be remembered.
  backend.Queue(ScriptedAnswer::File(folder / "projekte/probe"));
  Item("mi_FileSaveAs")->trigger();
  EXPECT_TRUE(window.close());
  // The window's memory file in the program folder, which has to exist once the window is closed.
  const std::string memory = folder / "vrk1-fenster.ini";
  ASSERT_TRUE(std::filesystem::exists(memory));

  NextRun next(*this);
  next.window.show();
  EXPECT_EQ(next.window.Drawing().ChosenDevice(), 6);
  EXPECT_EQ(next.state.SaveAsFolder, folder / "projekte");
  QRect placed;
  WhenModal([&](QWidget* dialog) {
    placed = QRect(dialog->pos(), dialog->size());
    dialog->findChild<QPushButton*>("Button_cancel")->click();
  });
  next.window.Menu().Action("mi_EditText")->trigger();
  EXPECT_EQ(placed, given);
  // The next run's Save As is cancelled, but the chooser's event still shows the folder it opened
  // in.
  backend.Queue(ScriptedAnswer::Cancel());
  next.window.Menu().Action("mi_FileSaveAs")->trigger();
  EXPECT_EQ(backend.Events().back().folder, folder / "projekte");
}

TEST_F(MainWindowTest, ComposedCaptionsUnderlineOneLetterInEveryLanguage) {
  // Each language marks one letter of the composed caption: Z&ug in German, &Tension in English
  // and (&U) in Korean.
  const std::pair<int, const char*> cases[] = {{1, "Z&ug-Druck Smith"},
                                               {2, "&Tension/Compression Smith Diagram"},
                                               {8, "인장/압축(&U) 스미스 선도"}};
  for (const auto& [language, caption] : cases) {
    window.SetLanguage(language);
    EXPECT_EQ(Item("mi_viewZugDruckSmith")->text(), QString::fromUtf8(caption)) << language;
  }
}

TEST_F(MainWindowTest, TextLinesAreEditedInOemAndMarkTheDataChanged) {
  // Text lines are stored through Oem and appear in the dialog as UTF-8.
  state.TextLines[0] = Oem("Welle Ø 40");
  state.flags.AbortFlag = true;  // a command starts with a cleared flag
  WhenModal([](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "VRK1  -  Werkstoffdatenbank");
    auto* first = dialog->findChild<QLineEdit*>("Edit_bemerk1");
    EXPECT_EQ(first->text(), QString::fromUtf8("Welle Ø 40"));
    // Each text line edit takes at most 65 characters.
    EXPECT_EQ(first->maxLength(), 65);
    dialog->findChild<QLineEdit*>("Edit_bemerk2")->setText(QString::fromUtf8("Maße in mm"));
    dialog->findChild<QPushButton*>("Button_ok")->click();
  });
  Item("mi_EditText")->trigger();
  EXPECT_EQ(state.TextLines[1], Oem("Maße in mm"));
  EXPECT_TRUE(state.DataChanged);
  // The accepted dialog leaves the abort flag cleared, although the test set it.
  EXPECT_FALSE(state.flags.AbortFlag);
}

TEST_F(MainWindowTest, CancelledTextLinesSetAbortAndKeepTheLines) {
  state.TextLines[2] = "alt";
  WhenModal([](QWidget* dialog) {
    dialog->findChild<QLineEdit*>("Edit_bemerk3")->setText("neu");
    dialog->findChild<QPushButton*>("Button_cancel")->click();
  });
  Item("mi_EditText")->trigger();
  // Cancel leaves the stored lines alone, sets the abort flag and does not mark the data changed.
  EXPECT_EQ(state.TextLines[2], "alt");
  EXPECT_TRUE(state.flags.AbortFlag);
  EXPECT_FALSE(state.DataChanged);
}

TEST_F(MainWindowTest, ClosingWithUnsavedInputAndNoProjectAsksAndNoKeepsItOpen) {
  window.show();
  state.DataChanged = true;
  // Button 1 of the discard question refuses, so close returns false and the window stays visible.
  backend.Queue(ScriptedAnswer::Button(1));
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(backend.Events().back().text, "Bisherige Eingaben verwerfen ?");
  backend.Queue(ScriptedAnswer::Cancel());  // Escape keeps it open too
  EXPECT_FALSE(window.close());
  // Button 0 agrees to discard, so the close goes through.
  backend.Queue(ScriptedAnswer::Button(0));
  EXPECT_TRUE(window.close());
}

TEST_F(MainWindowTest, RecentFilesAppearAboveExitAndShortenLongPaths) {
  EXPECT_FALSE(Item("mi_file1")->isVisible());
  EXPECT_FALSE(Item("mi_fileExitSeparator")->isVisible());
  // Long enough to be shortened: the caption keeps the leading slash and the file name with /.../
  // between them.
  const std::string longPath = "/home/konstrukteur/projekte/getriebe/wellen/antrieb.vrk";
  // The latest addition becomes entry 1, so the long path is listed first and the short one
  // second.
  shell.Projects().Recent().Add("/p/kurz.vrk");
  shell.Projects().Recent().Add(longPath);
  // The recent file items and their separator are refreshed here, not when a path is added.
  window.RefreshCaption();
  EXPECT_TRUE(Item("mi_fileExitSeparator")->isVisible());
  EXPECT_EQ(Item("mi_file1")->text(), "&1 /.../antrieb.vrk");
  // Keys of the F1 family belong to the help: the entries are reached by their number.
  EXPECT_TRUE(Item("mi_file1")->shortcut().isEmpty());
  EXPECT_EQ(Item("mi_file2")->text(), "&2 /p/kurz.vrk");
  EXPECT_FALSE(Item("mi_file3")->isVisible());
}

TEST_F(MainWindowTest, SaveAsWritesTheProjectAndOpenReadsItBack) {
  state.DataFolder = folder.String();
  state.TextLines[0] = "Antriebswelle";
  state.stress.meanStress = 150;
  state.DataChanged = true;
  // The answer has no ending; saving adds .vrk, as the check on probe.vrk shows.
  backend.Queue(ScriptedAnswer::File(folder / "probe"));
  Item("mi_FileSaveAs")->trigger();
  EXPECT_TRUE(std::filesystem::exists(folder / "probe.vrk"));
  // Saving clears DataChanged, names the project in the title and puts the file at the top of the
  // recent list.
  EXPECT_FALSE(state.DataChanged);
  EXPECT_EQ(window.windowTitle(), "VRK1  -  Werkstoffdatenbank  -  probe.vrk");
  EXPECT_EQ(shell.Projects().Recent().Entry(1), folder / "probe.vrk");

  // The values are cleared so that only opening the file can bring them back.
  state.TextLines[0].clear();
  state.stress.meanStress = 0;
  backend.Queue(ScriptedAnswer::File(folder / "probe.vrk"));
  Item("mi_fileOpen")->trigger();
  EXPECT_EQ(state.TextLines[0], "Antriebswelle");
  EXPECT_EQ(state.stress.meanStress, 150);
}

TEST_F(MainWindowTest, ChosenRecentFileThatVanishedIsRemovedWithAMessage) {
  const std::string gone = folder / "weg.vrk";
  shell.Projects().Recent().Add(gone);
  window.RefreshCaption();
  // Choosing a file that no longer exists gives a not-found message, empties its slot and hides
  // the item.
  Item("mi_file1")->trigger();
  EXPECT_EQ(backend.Messages().back(), "File " + gone + " not found !");
  EXPECT_EQ(shell.Projects().Recent().Entry(1), "");
  EXPECT_FALSE(Item("mi_file1")->isVisible());
}

TEST_F(MainWindowTest, RefreshViewShowsTheRemarksCountDisabled) {
  // With no remarks the count is 0 and the item is disabled.
  window.RefreshView();
  EXPECT_EQ(Item("mi_viewErrorMessages")->text(), "&Fehlermeldungen (0)");
  EXPECT_FALSE(Item("mi_viewErrorMessages")->isEnabled());
}

TEST_F(MainWindowTest, DocumentSetupStoresTheEntriesAndMarksTheDataChanged) {
  // Queues a handler that types into the first program edit and then presses the named button.
  const auto enterProgram = [](const char* program, const char* button) {
    WhenModal([=](QWidget* dialog) {
      dialog->findChild<QLineEdit*>("Edit_prog1")->setText(program);
      dialog->findChild<QPushButton*>(button)->click();
    });
  };
  enterProgram("okular", "Button_ok");
  Item("mi_DocumentSetup")->trigger();
  // OK writes the dialog's entries into settings.documents, marks the data changed and leaves the
  // abort flag clear.
  EXPECT_EQ(settings.documents[0].program, "okular");
  EXPECT_TRUE(state.DataChanged);
  EXPECT_FALSE(state.flags.AbortFlag);

  // Reset so the cancelled run can show it leaves DataChanged false.
  state.DataChanged = false;
  enterProgram("gimp", "Button_cancel");
  Item("mi_DocumentSetup")->trigger();
  EXPECT_EQ(settings.documents[0].program, "okular");
  EXPECT_FALSE(state.DataChanged);
  EXPECT_TRUE(state.flags.AbortFlag);
}

TEST_F(MainWindowTest, PlotAreaSizeEnteredInTheConfigurationIsShownAtOnce) {
  // The settings hold the last pixel index, so 639 by 479 give an area of 640 by 480.
  settings.plotWidth = 639;
  settings.plotHeight = 479;
  window.InitPlotArea();
  window.show();
  QCoreApplication::processEvents();
  ASSERT_EQ(window.Area().size(), QSize(640, 480));
  // Entered sizes count in pixels; the settings hold the last pixel index.
  const auto enterSize = [](QWidget* dialog, const char* width, const char* height) {
    for (auto [name, value] : {std::pair{"Edit_x", width}, std::pair{"Edit_y", height}}) {
      auto* edit = dialog->findChild<QLineEdit*>(name);
      edit->setText(value);
      // setText alone does not emit editingFinished, so it is emitted by hand; the dialog resizes
      // the area on that signal.
      emit edit->editingFinished();
    }
    QCoreApplication::processEvents();
  };
  QSize shown;
  WhenModal([&](QWidget* dialog) {
    enterSize(dialog, "401", "301");
    shown = window.Area().size();
    dialog->findChild<QPushButton*>("Button_cancel")->click();
  });
  Item("mi_fileConfig")->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(shown, QSize(401, 301));
  EXPECT_EQ(window.Area().size(), QSize(640, 480));  // Cancel takes the size back
  EXPECT_EQ(settings.plotWidth, 639);

  WhenModal([&](QWidget* dialog) {
    enterSize(dialog, "501", "321");
    shown = window.Area().size();
    dialog->findChild<QPushButton*>("Button_ok")->click();
  });
  Item("mi_fileConfig")->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(shown, QSize(501, 321));
  EXPECT_EQ(window.Area().size(), QSize(501, 321));
  // OK keeps the entered size and stores one less in each setting: 501 by 321 become 500 and 320.
  EXPECT_EQ(settings.plotWidth, 500);
  EXPECT_EQ(settings.plotHeight, 320);
}

}  // namespace
}  // namespace vrk1
